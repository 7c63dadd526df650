/*
 * Asks for the size of a new table with two spin boxes; RowCount and ColCount read them directly,
 * so the form must still exist when they are called.
 */
#include "richtext/qrTableSizeFrm.h"

#include "forms/qrFormParts.h"
#include "qrMultiLang.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

TqrTableSizeForm::TqrTableSizeForm(QWidget* owner)
    : QDialog(owner)
    , edtRowCount(CreateSpinEdit(this, "edtRowCount", MinCount, MaxCount, DefaultCount))
    , edtColCount(CreateSpinEdit(this, "edtColCount", MinCount, MaxCount, DefaultCount))
{
    setObjectName(QStringLiteral("TqrTableSizeForm"));
    setWindowTitle(QStringLiteral("New Table"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QFormLayout(this);
    AddLabelledRow(layout, "lblRowCount", QStringLiteral("Number of rows:"), edtRowCount);
    AddLabelledRow(layout, "lblColCount", QStringLiteral("Number of columns:"), edtColCount);
    layout->addRow(CreateOkCancelButtons(this));

    // Comes last, so that the title, labels and buttons are in place when the form is translated.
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
