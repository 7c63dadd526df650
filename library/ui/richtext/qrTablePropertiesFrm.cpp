/*
 * Shows the settings of a table format in a form and writes them back on request. The constructor
 * reads the format once and keeps no reference to it. Apply copies the current field values into
 * whichever format the caller passes, so edits in the window change no format until it is called.
 */
#include "richtext/qrTablePropertiesFrm.h"

#include "forms/qrFormParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTextTableFormat>

#include <iterator>

namespace
{

// The order must match the entries of cbAlignment, because the list's index is used directly as
// the index here.
const Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

int AlignmentIndex(Qt::Alignment alignment)
{
    for (int i = 0; i < int(std::size(Alignments)); ++i)
        if (alignment & Alignments[i])
            return i;
    return 0;
}

int WidthPercent(const QTextLength& width)
{
    // Only a percentage fits the field, rounded to a whole number (49.6 shows as 50); other kinds
    // of length show as 0.
    return width.type() == QTextLength::PercentageLength ? qRound(width.rawValue()) : 0;
}

} // namespace

TqrTablePropertiesForm::TqrTablePropertiesForm(QWidget* owner, const QTextTableFormat& format)
    : TqrBaseForm(owner)
    , edtBorderWidth(CreateSpinEdit(this, "edtBorderWidth", 0, MaxBorder, qRound(format.border())))
    , edtCellPadding(CreateSpinEdit(this, "edtCellPadding", 0, MaxSpacing, qRound(format.cellPadding())))
    , edtCellSpacing(CreateSpinEdit(this, "edtCellSpacing", 0, MaxSpacing, qRound(format.cellSpacing())))
    , edtWidth(CreateSpinEdit(this, "edtWidth", 0, 100, WidthPercent(format.width())))
    , cbAlignment(CreateChoice(
          this, "cbAlignment", {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}))
{
    setObjectName(QStringLiteral("TqrTablePropertiesForm"));
    setWindowTitle(QStringLiteral("Table Properties"));
    cbAlignment->setCurrentIndex(AlignmentIndex(format.alignment()));
    auto* layout = new QFormLayout(this);
    AddLabelledRow(layout, "lblBorderWidth", QStringLiteral("&Border width (pixels):"), edtBorderWidth);
    AddLabelledRow(layout, "lblCellPadding", QStringLiteral("Cell &padding (pixels):"), edtCellPadding);
    AddLabelledRow(layout, "lblCellSpacing", QStringLiteral("Cell &spacing (pixels):"), edtCellSpacing);
    AddLabelledRow(layout, "lblWidth", QStringLiteral("&Width (% of the page, 0 for automatic):"), edtWidth);
    AddLabelledRow(layout, "lblAlignment", QStringLiteral("&Alignment:"), cbAlignment);
    layout->addRow(CreateOkCancelButtons(this));
}

void TqrTablePropertiesForm::Apply(QTextTableFormat& format) const
{
    format.setBorder(edtBorderWidth->value());
    format.setCellPadding(edtCellPadding->value());
    format.setCellSpacing(edtCellSpacing->value());
    // A value of 40 gives 40 percent; 0 gives a default QTextLength, whose type is variable, so
    // the content sets the width.
    format.setWidth(edtWidth->value() > 0 ? QTextLength(QTextLength::PercentageLength, edtWidth->value())
                                          : QTextLength());
    format.setAlignment(Alignments[cbAlignment->currentIndex()]);
}
