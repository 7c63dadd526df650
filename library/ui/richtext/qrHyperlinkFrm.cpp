/*
 * Lets the user edit a link's text and target in two fields that start with the values passed in;
 * Text and Target read back whatever the fields hold afterwards.
 */
#include "richtext/qrHyperlinkFrm.h"

#include "forms/qrFormParts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace
{

constexpr int FieldWidth = 320;

} // namespace

// Focus goes to the field more likely to need input: the text when it is empty, otherwise the
// target.
TqrHyperlinkForm::TqrHyperlinkForm(QWidget* owner, const QString& text, const QString& target)
    : TqrBaseForm(owner)
    , edtText(new QLineEdit(text, this))
    , edtTarget(new QLineEdit(target, this))
{
    setObjectName(QStringLiteral("TqrHyperlinkForm"));
    setWindowTitle(QStringLiteral("Hyperlink"));
    edtText->setObjectName(QStringLiteral("edtText"));
    edtTarget->setObjectName(QStringLiteral("edtTarget"));
    edtTarget->setMinimumWidth(FieldWidth);
    edtTarget->setPlaceholderText(QStringLiteral("https://"));
    auto* layout = new QFormLayout(this);
    AddLabelledRow(layout, "lblText", QStringLiteral("&Text:"), edtText);
    AddLabelledRow(layout, "lblTarget", QStringLiteral("&Link target:"), edtTarget);
    layout->addRow(CreateOkCancelButtons(this));
    (text.isEmpty() ? edtText : edtTarget)->setFocus();
}

QString TqrHyperlinkForm::Text() const
{
    return edtText->text();
}

QString TqrHyperlinkForm::Target() const
{
    // Blanks around a pasted address are dropped, so a field of spaces counts as empty; Text keeps
    // its blanks.
    return edtTarget->text().trimmed();
}
