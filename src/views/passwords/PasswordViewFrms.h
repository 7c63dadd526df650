#pragma once

#include "lists/InfoViewBaseFrm.h"

struct TPasswordTypeFields;

// The base of the list pages whose secrets are masked: the password column shows stars while the open
// file's "Hide Password" is on, and the page repaints when the main window toggles it.
class TPasswordObjectViewBaseForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    ~TPasswordObjectViewBaseForm() override;

protected:
    explicit TPasswordObjectViewBaseForm(QWidget* owner);
    // The type's columns, sorted by its first field; called once from the page's constructor.
    void InitializePasswordPage(const TPasswordTypeFields& recordType);

private:
    void PasswordDisplayChanged(TOptionsChangedFlags flags);
};

class TPasswordViewForm : public TPasswordObjectViewBaseForm
{
    Q_OBJECT

public:
    explicit TPasswordViewForm(QWidget* owner = nullptr);
    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }
};

// Registration codes are listed in plain text, so this page does not mask.
class TSoftRegCodeViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TSoftRegCodeViewForm(QWidget* owner = nullptr);
    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }
};

// E-mail accounts in a banded view: the address, then the incoming and the outgoing server.
class TEmailAccountViewForm : public TPasswordObjectViewBaseForm
{
    Q_OBJECT

public:
    explicit TEmailAccountViewForm(QWidget* owner = nullptr);
    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }

private:
    // The icon column stays the first one, wherever the user drags the columns.
    void KeepIconBandFirst();
};

class TFTPAccountViewForm : public TPasswordObjectViewBaseForm
{
    Q_OBJECT

public:
    explicit TFTPAccountViewForm(QWidget* owner = nullptr);
    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }
};

class TFavoriteURLViewForm : public TPasswordObjectViewBaseForm
{
    Q_OBJECT

public:
    explicit TFavoriteURLViewForm(QWidget* owner = nullptr);
    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }
};

// Files the five list pages and their details panes for their record classes.
void RegisterPasswordViews();
