#pragma once

#include "details/InfoAllFieldsFram.h"

// The details pane of a record type with secrets: its fields plus importance and times, the secret
// rows shown as stars while the open file's "Hide Password" is on.
class TPasswordObjectAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    ~TPasswordObjectAllFieldsFrame() override;

protected:
    explicit TPasswordObjectAllFieldsFrame(QWidget* owner);

private:
    void PasswordDisplayChanged(TOptionsChangedFlags flags);
};

class TPasswordAllFieldsFrame : public TPasswordObjectAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TPasswordAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};

// Registration codes in plain text.
class TSoftRegCodeAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TSoftRegCodeAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};

// The rows grouped under "General", "Incoming Server" and "Outgoing Server".
class TEmailAccountAllFieldsFrame : public TPasswordObjectAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TEmailAccountAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};

class TFTPAccountAllFieldsFrame : public TPasswordObjectAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TFTPAccountAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};

class TFavoriteURLAllFieldsFrame : public TPasswordObjectAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TFavoriteURLAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};
