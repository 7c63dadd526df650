/*
 * Shows a paragraph format in combo boxes and spin boxes and writes the settings back in Apply.
 * The arrays tie combo indexes to Qt values in both directions: the index functions search them
 * when the form opens, and Apply looks up the current choice in them. Both directions depend on
 * the arrays having the same order as the combo entries.
 */
#include "richtext/qrParagraphFrm.h"

#include "forms/qrFormParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTextBlockFormat>

#include <iterator>

namespace
{

// AlignAbsolute keeps left and right as physical sides; without it Qt swaps them in right-to-left
// paragraphs.
const Qt::Alignment Alignments[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
    Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignJustify};
// Line heights in percent of the single line: single, one and a half, double.
const int LineHeights[] = {100, 150, 200};

// AlignAbsolute is masked out on both sides of the comparison, so AlignLeft with or without it
// gives index 0. No match also gives 0, Left.
int AlignmentIndex(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
    for (int i = 0; i < int(std::size(Alignments)); ++i)
        if ((Alignments[i] & ~Qt::AlignAbsolute) == horizontal)
            return i;
    return 0;
}

// Only proportional heights can match: 150 percent gives index 1, while a fixed height or a
// percentage outside the array, such as 115, gives 0, Single.
int LineHeightIndex(const QTextBlockFormat& format)
{
    if (format.lineHeightType() != QTextBlockFormat::ProportionalHeight)
        return 0;
    const int height = int(format.lineHeight());
    for (int i = 0; i < int(std::size(LineHeights)); ++i)
        if (LineHeights[i] == height)
            return i;
    return 0;
}

} // namespace

// Margins are stored as real numbers and lose their fraction here: 12.7 shows as 12. The
// first-line indent alone may go below zero, which makes a hanging indent.
TqrParagraphForm::TqrParagraphForm(QWidget* owner, const QTextBlockFormat& format)
    : TqrBaseForm(owner)
    , cbAlignment(CreateChoice(this, "cbAlignment",
          {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"),
              QStringLiteral("Justify")}))
    , edtLeftIndent(CreateSpinEdit(this, "edtLeftIndent", 0, MaxPixels, int(format.leftMargin())))
    , edtRightIndent(CreateSpinEdit(this, "edtRightIndent", 0, MaxPixels, int(format.rightMargin())))
    , edtFirstIndent(CreateSpinEdit(this, "edtFirstIndent", -MaxPixels, MaxPixels, int(format.textIndent())))
    , edtSpaceBefore(CreateSpinEdit(this, "edtSpaceBefore", 0, MaxPixels, int(format.topMargin())))
    , edtSpaceAfter(CreateSpinEdit(this, "edtSpaceAfter", 0, MaxPixels, int(format.bottomMargin())))
    , cbLineSpacing(CreateChoice(this, "cbLineSpacing",
          {QStringLiteral("Single"), QStringLiteral("1.5 lines"), QStringLiteral("Double")}))
{
    setObjectName(QStringLiteral("TqrParagraphForm"));
    setWindowTitle(QStringLiteral("Paragraph"));
    cbAlignment->setCurrentIndex(AlignmentIndex(format.alignment()));
    cbLineSpacing->setCurrentIndex(LineHeightIndex(format));
    auto* layout = new QFormLayout(this);
    AddLabelledRow(layout, "lblAlignment", QStringLiteral("&Alignment:"), cbAlignment);
    AddLabelledRow(layout, "lblLeftIndent", QStringLiteral("&Left indent (pixels):"), edtLeftIndent);
    AddLabelledRow(layout, "lblRightIndent", QStringLiteral("&Right indent (pixels):"), edtRightIndent);
    AddLabelledRow(layout, "lblFirstIndent", QStringLiteral("&First line (pixels):"), edtFirstIndent);
    AddLabelledRow(layout, "lblSpaceBefore", QStringLiteral("Space &before (pixels):"), edtSpaceBefore);
    AddLabelledRow(layout, "lblSpaceAfter", QStringLiteral("Space a&fter (pixels):"), edtSpaceAfter);
    AddLabelledRow(layout, "lblLineSpacing", QStringLiteral("Line &spacing:"), cbLineSpacing);
    layout->addRow(CreateOkCancelButtons(this));
}

void TqrParagraphForm::Apply(QTextBlockFormat& format) const
{
    format.setAlignment(Alignments[cbAlignment->currentIndex()]);
    format.setLeftMargin(edtLeftIndent->value());
    format.setRightMargin(edtRightIndent->value());
    format.setTextIndent(edtFirstIndent->value());
    format.setTopMargin(edtSpaceBefore->value());
    format.setBottomMargin(edtSpaceAfter->value());
    // Single spacing is the default, so it leaves no property behind.
    if (cbLineSpacing->currentIndex() == 0) {
        // Both properties go together; a format without them has no proportional height, so
        // LineHeightIndex reads it as Single the next time.
        format.clearProperty(QTextFormat::LineHeight);
        format.clearProperty(QTextFormat::LineHeightType);
    } else {
        format.setLineHeight(
            LineHeights[cbLineSpacing->currentIndex()], QTextBlockFormat::ProportionalHeight);
    }
}
