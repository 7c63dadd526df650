/*
 * Connects four standard edits to one field each through a TqrFieldDataLink. The link calls
 * ShowField to fill the control, and the control's change signal writes the user's entry back
 * through the link. Because entries are written while the user types, ShowField can run in the
 * middle of typing, so the text controls touch their text only when it differs.
 */
#include "controls/qrDBControls.h"

#include "DataSource.h"

namespace
{

// Turns an emptied text into an invalid QVariant, which stands for NULL here; FieldText does the
// reverse for showing.
QVariant TextValue(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString FieldText(const TField* field)
{
    return field == nullptr || field->IsNull() ? QString() : field->AsString();
}

} // namespace

// ---- TqrDBEdit

TqrDBEdit::TqrDBEdit(QWidget* parent)
    : QLineEdit(parent)
    , link_(new TqrFieldDataLink(this, [this] { ShowField(); }))
{
    // textEdited comes from the user's typing and not from setText, so ShowField causes no write
    // here.
    connect(this, &QLineEdit::textEdited, this, &TqrDBEdit::WriteText);
}

void TqrDBEdit::Bind(TDataSource* source, const QString& fieldName)
{
    link_->SetDataField(fieldName);
    link_->SetDataSource(source);
}

void TqrDBEdit::ShowField()
{
    const TField* field = link_->Field();
    setReadOnly(!link_->CanModify());
    // Setting the length sets the text again, which would move the caret while the user types.
    const int maxLength = field != nullptr && field->Size() > 0 ? field->Size() : 32767;
    if (maxLength != this->maxLength())
        setMaxLength(maxLength);
    const QString text = FieldText(field);
    // After a keystroke the field usually holds the text already shown, and setting it again would
    // move the caret to the end.
    if (text != this->text())
        setText(text);
}

void TqrDBEdit::WriteText(const QString& text)
{
    link_->Write(TextValue(text));
}

// ---- TqrDBMemo

TqrDBMemo::TqrDBMemo(QWidget* parent)
    : TqrMemo(parent)
    , link_(new TqrFieldDataLink(this, [this] { ShowField(); }))
{
    connect(this, &QPlainTextEdit::textChanged, this, &TqrDBMemo::WriteText);
}

void TqrDBMemo::Bind(TDataSource* source, const QString& fieldName)
{
    link_->SetDataField(fieldName);
    link_->SetDataSource(source);
}

void TqrDBMemo::ShowField()
{
    setReadOnly(!link_->CanModify());
    const QString text = FieldText(link_->Field());
    // setPlainText would reset the caret and the undo history, so an equal text is left alone.
    if (text != toPlainText())
        setPlainText(text);
}

void TqrDBMemo::WriteText()
{
    // Filling the memo from the field also says its text changed; the link ignores that.
    link_->Write(TextValue(toPlainText()));
}

// ---- TqrDBComboBox

TqrDBComboBox::TqrDBComboBox(QWidget* parent)
    : QComboBox(parent)
    , link_(new TqrFieldDataLink(this, [this] { ShowField(); }))
{
    connect(this, &QComboBox::activated, this, &TqrDBComboBox::WritePicked);
    connect(this, &QComboBox::editTextChanged, this, &TqrDBComboBox::WriteTyped);
}

void TqrDBComboBox::Bind(TDataSource* source, const QString& fieldName)
{
    link_->SetDataField(fieldName);
    link_->SetDataSource(source);
}

// Looks for the value among the items' data first, then for its text among the captions without
// regard to case. A value found in neither gives -1, and an editable box then shows it as plain
// text.
void TqrDBComboBox::ShowField()
{
    const TField* field = link_->Field();
    setEnabled(field == nullptr || link_->CanModify());
    int index = -1;
    if (field != nullptr && !field->IsNull()) {
        index = findData(field->Value());
        if (index < 0)
            index = findText(field->AsString(), Qt::MatchFixedString);
    }
    setCurrentIndex(index);
    if (isEditable() && index < 0)
        setEditText(FieldText(field));
}

void TqrDBComboBox::WritePicked(int index)
{
    const QVariant data = itemData(index);
    // An item without data is written as its caption, or as NULL if the caption is empty.
    link_->Write(data.isValid() ? data : TextValue(itemText(index)));
}

void TqrDBComboBox::WriteTyped(const QString& text)
{
    if (!isEditable())
        return;
    // A typed text that names an item stands for that item's value, as picking the item does.
    const int index = findText(text, Qt::MatchFixedString);
    // With an item "High" whose data is 2, typing "high" writes 2, while "hig" is written as text
    // on the way there.
    if (index >= 0)
        WritePicked(index);
    else
        link_->Write(TextValue(text));
}

// ---- TqrDBCheckBox

TqrDBCheckBox::TqrDBCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , link_(new TqrFieldDataLink(this, [this] { ShowField(); }))
{
    // toggled also fires when ShowField changes the box, so this relies on the link ignoring
    // writes while it fills the control. Otherwise going from a checked row to a NULL one would
    // write false into it.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) { link_->Write(checked); });
}

void TqrDBCheckBox::Bind(TDataSource* source, const QString& fieldName)
{
    link_->SetDataField(fieldName);
    link_->SetDataSource(source);
}

void TqrDBCheckBox::ShowField()
{
    const TField* field = link_->Field();
    setEnabled(field == nullptr || link_->CanModify());
    setChecked(field != nullptr && !field->IsNull() && field->AsBoolean());
}
