#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <vector>

class TContact;
class TDataSource;
class TqrDBEdit;

// The column groups that one edit of the contact editor switches between.
enum class TContactSwitchKind : int { BusinessPhone = 0, HomePhone, Fax, Mobile, Email, WebPage, IM };

// One entry of a switch: the value its combo item carries, the column it edits and its design caption.
struct TContactSwitchEntry {
    int Value;
    const char* FieldName;
    const char* Caption;
};

class TContactSwitchEntries
{
public:
    // Every entry of the kind in value order, PHS included.
    static const std::vector<TContactSwitchEntry>& Of(TContactSwitchKind kind);
    // The column of an entry; a value the kind does not have is an assertion failure.
    static QString FieldOf(TContactSwitchKind kind, int value);
    // The entry an editor opens on for the contact: the filled column where the first is empty.
    static int InitialValue(TContactSwitchKind kind, const TContact& contact, bool phsOffered);
};

// A type combo and an edit beside it: the edit is bound to the column of the chosen entry.
class TContactSwitchableEdit : public QObject
{
    Q_OBJECT

public:
    TContactSwitchableEdit(TContactSwitchKind kind, QWidget* parent, const QString& name);

    TContactSwitchKind Kind() const { return kind_; }
    QComboBox* TypeCombo() const { return cboType_; }
    TqrDBEdit* Edit() const { return edit_; }
    // Lists the entries; PHS only when offered; IM entries titled by the data file's options.
    void FillItems(bool phsOffered, const QStringList& imTitles = {});
    void SetDataSource(TDataSource* source) { source_ = source; }
    // Chooses the entry carrying the value and binds the edit to its column.
    void ChooseValue(int value);
    int ChosenValue() const;

private:
    void Rebind();

    TContactSwitchKind kind_;
    QComboBox* cboType_;
    TqrDBEdit* edit_;
    TDataSource* source_ = nullptr;
};
