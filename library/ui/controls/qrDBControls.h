#pragma once

#include "controls/qrFieldDataLink.h"
#include "controls/qrMemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// The data-aware edits of the record editors. Each shows one field of a data source's current row
// and writes what the user enters into it as it is entered (so a caption can follow a name while it is
// typed); a row that cannot be modified makes the control read-only.

// A one-line text field; NULL shows as empty and an emptied text writes NULL.
class TqrDBEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding READ DataBinding)

public:
    explicit TqrDBEdit(QWidget* parent = nullptr);
    TqrFieldDataLink* DataBinding() const { return link_; }
    void Bind(TDataSource* source, const QString& fieldName);

private:
    void ShowField();
    void WriteText(const QString& text);

    TqrFieldDataLink* link_;
};

// A memo field as plain text; NULL shows as empty and an emptied text writes NULL.
class TqrDBMemo : public TqrMemo
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding READ DataBinding)

public:
    explicit TqrDBMemo(QWidget* parent = nullptr);
    TqrFieldDataLink* DataBinding() const { return link_; }
    void Bind(TDataSource* source, const QString& fieldName);

private:
    void ShowField();
    void WriteText();

    TqrFieldDataLink* link_;
};

// A field chosen from the items: an item's data is the value it stands for, an item without data
// stands for its text. An editable box also writes the text typed in; a value no item has shows as
// text in an editable box and as no selection otherwise.
class TqrDBComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding READ DataBinding)

public:
    explicit TqrDBComboBox(QWidget* parent = nullptr);
    TqrFieldDataLink* DataBinding() const { return link_; }
    void Bind(TDataSource* source, const QString& fieldName);

private:
    void ShowField();
    void WritePicked(int index);
    void WriteTyped(const QString& text);

    TqrFieldDataLink* link_;
};

// A Boolean field; NULL shows unchecked.
class TqrDBCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding READ DataBinding)

public:
    explicit TqrDBCheckBox(QWidget* parent = nullptr);
    TqrFieldDataLink* DataBinding() const { return link_; }
    void Bind(TDataSource* source, const QString& fieldName);

private:
    void ShowField();

    TqrFieldDataLink* link_;
};
