/*
 * Places a record type's all-fields pane below a box that chooses which range of fields it shows.
 * The constructor looks up the pane by record class, builds it, fills the box and selects the full
 * range, which reaches the pane through the box's signal. Refilling the box keeps the selection
 * and stays silent.
 */
#include "editors/EditInfoAllFieldsFram.h"

#include "Exception.h"
#include "details/InfoAllFieldsFram.h"
#include "records/InfoObjectBase.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

TEditInfoAllFieldsFrame::TEditInfoAllFieldsFrame(QWidget* host, TInfoObject& record)
    : TqrBaseFrame(host)
    , cboFieldRangeTypes(new QComboBox(this))
{
    setObjectName(QStringLiteral("EditInfoAllFieldsFrame"));
    cboFieldRangeTypes->setObjectName(QStringLiteral("cboFieldRangeTypes"));
    const TInfoDetailsFrame::TFactory factory
        = TInfoDetailsFrame::FindAllFieldsFrameClass(record.GetInfoClass());
    QR_ASSERT(factory);
    // The cast is unchecked: a factory registered as an all-fields pane must produce a
    // TInfoAllFieldsFrame.
    detailsFrame_ = static_cast<TInfoAllFieldsFrame*>(factory(this));
    detailsFrame_->grdAllFields->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cboFieldRangeTypes);
    layout->addWidget(detailsFrame_, 1);
    QLayout* hostLayout = host->layout();
    if (hostLayout == nullptr) {
        hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
    }
    hostLayout->addWidget(this);

    // Connected before the selection below, so that choosing All also sets the pane's range.
    connect(cboFieldRangeTypes, &QComboBox::currentIndexChanged, this,
        &TEditInfoAllFieldsFrame::FieldRangeChosen);
    FillFieldRangeItems();
    cboFieldRangeTypes->setCurrentIndex(cboFieldRangeTypes->findData(static_cast<int>(TInfoFieldRange::All)));
    SetRecord(&record);
    // A child added to a host that is already visible stays hidden until it is shown.
    show();
}

void TEditInfoAllFieldsFrame::SetRecord(TInfoObject* record)
{
    detailsFrame_->SetRecord(record);
    detailsFrame_->UpdateRows();
}

// Restores the selection by position, so the ranges must keep their order between languages. On
// the first fill the remembered index is -1; putting it back undoes Qt's automatic choice of the
// first item, so the constructor's selection is a real change and sends its signal even if All is
// item 0.
void TEditInfoAllFieldsFrame::FillFieldRangeItems()
{
    const QSignalBlocker quiet(cboFieldRangeTypes);
    const int selected = cboFieldRangeTypes->currentIndex();
    detailsFrame_->FillFieldRangeItems(*cboFieldRangeTypes);
    cboFieldRangeTypes->setCurrentIndex(selected);
}

void TEditInfoAllFieldsFrame::FieldRangeChosen(int index)
{
    // An index of -1 means no selection and has no range to read.
    if (index >= 0)
        detailsFrame_->SetFieldRange(
            static_cast<TInfoFieldRange>(cboFieldRangeTypes->itemData(index).toInt()));
}

void TEditInfoAllFieldsFrame::LanguageChanged()
{
    FillFieldRangeItems();
}
