/*
 * Asks for the size of a new table with two spin boxes above an OK and a Cancel button. The
 * constructor builds the whole dialog, and both spin boxes come from one helper, so they share
 * range and default. The counts stay readable after Cancel as well, so a caller has to go by the
 * dialog's result before it uses RowCount and ColCount.
 */
#include "qrTableSizeFrm.h"

#include "qrMultiLang.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace
{

QSpinBox* CountEditor(QWidget* parent, const char* name)
{
    auto* editor = new QSpinBox(parent);
    editor->setObjectName(QLatin1String(name));
    // The range comes before the value because a spin box clamps a value to its current range,
    // which starts as 0 to 99.
    editor->setRange(TqrTableSizeForm::MinCount, TqrTableSizeForm::MaxCount);
    editor->setValue(TqrTableSizeForm::DefaultCount);
    return editor;
}

} // namespace

TqrTableSizeForm::TqrTableSizeForm(QWidget* owner)
    : QDialog(owner)
    , edtRowCount(CountEditor(this, "edtRowCount"))
    , edtColCount(CountEditor(this, "edtColCount"))
{
    setObjectName(QStringLiteral("TqrTableSizeForm"));
    setWindowTitle(QStringLiteral("New Table"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QFormLayout(this);
    auto* rowLabel = new QLabel(QStringLiteral("Number of rows:"), this);
    rowLabel->setObjectName(QStringLiteral("lblRowCount"));
    rowLabel->setBuddy(edtRowCount);
    auto* colLabel = new QLabel(QStringLiteral("Number of columns:"), this);
    colLabel->setObjectName(QStringLiteral("lblColCount"));
    colLabel->setBuddy(edtColCount);
    layout->addRow(rowLabel, edtRowCount);
    layout->addRow(colLabel, edtColCount);

    auto* buttons = new QDialogButtonBox(this);
    // The captions come from the string store, so the roles, not standard buttons, tie a click to
    // accepted or rejected.
    QPushButton* ok
        = buttons->addButton(TqrRSStore::GetInstance()->GetMsgDlgOK(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton* cancel
        = buttons->addButton(TqrRSStore::GetInstance()->GetMsgDlgCancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);

    // Translation comes last, when the labels, buttons and object names exist.
    TqrMultiLang::GetInstance()->TranslateForm(this, false);
}

int TqrTableSizeForm::RowCount() const
{
    return edtRowCount->value();
}

int TqrTableSizeForm::ColCount() const
{
    return edtColCount->value();
}
