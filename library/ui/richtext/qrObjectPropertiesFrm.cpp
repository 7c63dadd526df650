/*
 * Edits a picture's width, height and vertical alignment, starting from a QTextImageFormat and
 * writing back to one in Apply. While the aspect box is checked, a change in either spin box goes
 * through KeepAspect, which sets the other from the natural size; adjusting_ keeps that second
 * change from bouncing back.
 */
#include "richtext/qrObjectPropertiesFrm.h"

#include "forms/qrFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTextImageFormat>

#include <iterator>

namespace
{

// Same order as the entries of cbVAlign, whose index selects from this array in Apply.
const QTextCharFormat::VerticalAlignment Alignments[] = {QTextCharFormat::AlignBaseline,
    QTextCharFormat::AlignMiddle, QTextCharFormat::AlignTop, QTextCharFormat::AlignBottom};

// An alignment outside the array, such as AlignNormal, gives 0 and shows as Baseline.
int AlignmentIndex(QTextCharFormat::VerticalAlignment alignment)
{
    for (int i = 0; i < int(std::size(Alignments)); ++i)
        if (Alignments[i] == alignment)
            return i;
    return 0;
}

// A format without a size reports 0, so the natural size steps in. The floor of 1 covers an
// unknown natural size, which is -1 in a default QSize.
int Dimension(double stored, int natural)
{
    return stored > 0 ? qRound(stored) : std::max(1, natural);
}

} // namespace

TqrObjectPropertiesForm::TqrObjectPropertiesForm(
    QWidget* owner, const QTextImageFormat& format, QSize naturalSize)
    : TqrBaseForm(owner)
    , naturalSize_(naturalSize)
    , edtWidth(CreateSpinEdit(this, "edtWidth", 1, MaxPixels, Dimension(format.width(), naturalSize.width())))
    , edtHeight(
          CreateSpinEdit(this, "edtHeight", 1, MaxPixels, Dimension(format.height(), naturalSize.height())))
    , cbKeepAspect(new QCheckBox(QStringLiteral("&Keep aspect ratio"), this))
    , cbVAlign(CreateChoice(this, "cbVAlign",
          {QStringLiteral("Baseline"), QStringLiteral("Middle"), QStringLiteral("Top"),
              QStringLiteral("Bottom")}))
{
    setObjectName(QStringLiteral("TqrObjectPropertiesForm"));
    setWindowTitle(QStringLiteral("Object Properties"));
    cbKeepAspect->setObjectName(QStringLiteral("cbKeepAspect"));
    cbKeepAspect->setChecked(!naturalSize.isEmpty());
    cbKeepAspect->setEnabled(!naturalSize.isEmpty());
    cbVAlign->setCurrentIndex(AlignmentIndex(format.verticalAlignment()));
    // Connected after the boxes have their first values, so a stored size that is out of
    // proportion stays until the user edits it.
    connect(edtWidth, &QSpinBox::valueChanged, this, [this] { KeepAspect(true); });
    connect(edtHeight, &QSpinBox::valueChanged, this, [this] { KeepAspect(false); });

    auto* layout = new QFormLayout(this);
    AddLabelledRow(layout, "lblWidth", QStringLiteral("&Width (pixels):"), edtWidth);
    AddLabelledRow(layout, "lblHeight", QStringLiteral("&Height (pixels):"), edtHeight);
    layout->addRow(cbKeepAspect);
    AddLabelledRow(layout, "lblVAlign", QStringLiteral("&Vertical alignment:"), cbVAlign);
    layout->addRow(CreateOkCancelButtons(this));
}

void TqrObjectPropertiesForm::KeepAspect(bool widthChanged)
{
    if (adjusting_ || !cbKeepAspect->isChecked() || naturalSize_.isEmpty())
        return;
    // With a natural size of 300 x 200, width 100 gives height 66.67, rounded to 67. Without the
    // flag, the height's signal would compute 67 * 1.5 = 100.5 and turn the width into 101.
    adjusting_ = true;
    if (widthChanged)
        edtHeight->setValue(
            std::max(1, qRound(edtWidth->value() * double(naturalSize_.height()) / naturalSize_.width())));
    else
        edtWidth->setValue(
            std::max(1, qRound(edtHeight->value() * double(naturalSize_.width()) / naturalSize_.height())));
    adjusting_ = false;
}

void TqrObjectPropertiesForm::Apply(QTextImageFormat& format) const
{
    format.setWidth(edtWidth->value());
    format.setHeight(edtHeight->value());
    format.setVerticalAlignment(Alignments[cbVAlign->currentIndex()]);
}
