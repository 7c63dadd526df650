/*
 * Shows a record's fields as grid rows fed through dsInfo, and hides rows according to the current
 * field range. A derived pane supplies the rows through SetRows, which also settles the caption
 * width for its record class; SetRecord then binds the data, and UpdateRows decides what is
 * visible. The caption width exists twice: rowHeaderWidth_ is the wanted width, while the grid may
 * show less in a narrow pane. The applyingWidth_ flag separates widths set by this code from those
 * dragged by the user, and only the latter are stored.
 */
#include "details/InfoAllFieldsFram.h"

#include "DataSource.h"
#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "KoUtils.h"
#include "Options.h"
#include "editors/PriorityItems.h"
#include "forms/qrInterfaceScheme.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrOfficeTheme.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{

const QString kPriorityField = QStringLiteral("C_Priority");

bool IsPriorityField(const QString& fieldName)
{
    return fieldName.compare(kPriorityField, Qt::CaseInsensitive) == 0;
}

// A column the record does not have counts as empty, just like a null or an empty text.
bool IsEmptyValue(const TField* field)
{
    return field == nullptr || field->IsNull() || field->AsString().isEmpty();
}

} // namespace

TInfoAllFieldsFrame::TInfoAllFieldsFrame(QWidget* owner)
    : TInfoDetailsFrame(owner)
    , grdAllFields(new TVerticalGrid(this))
    , dsInfo(new TDataSource(this))
{
    setObjectName(QStringLiteral("InfoAllFieldsFrame"));
    grdAllFields->setObjectName(QStringLiteral("grdAllFields"));
    dsInfo->setObjectName(QStringLiteral("dsInfo"));
    grdAllFields->SetDataSource(dsInfo);
    grdAllFields->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grdAllFields->setTabKeyNavigation(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdAllFields);

    // The destructor removes this listener again; left registered, it would be called on a
    // destroyed frame.
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TInfoAllFieldsFrame::OptionsChanged);
    ApplyInterfaceScheme();
    ApplyFont();
    connect(
        grdAllFields->header(), &QHeaderView::sectionResized, this, &TInfoAllFieldsFrame::KeepRowHeaderWidth);
    // The grid's viewport is the room the captions share with the values; on a first show it is sized after
    // this frame.
    grdAllFields->viewport()->installEventFilter(this);
}

TInfoAllFieldsFrame::~TInfoAllFieldsFrame()
{
    // With false the manager may come back as null, and then there is no list to leave.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TInfoAllFieldsFrame::OptionsChanged);
}

QString TInfoAllFieldsFrame::RowName(const QString& fieldName)
{
    return QStringLiteral("grdAllFields") + fieldName;
}

// Calls InfoClass through ApplyRowHeaderWidth, and that is pure virtual in the base. It must
// therefore run from the constructor of the class that overrides InfoClass or later, never from
// this class's own constructor.
void TInfoAllFieldsFrame::SetRows(std::vector<TVerticalGridCategory> categories)
{
    for (TVerticalGridCategory& category : categories) {
        for (TGridColumn& row : category.Rows) {
            // The rows are changed before they are moved into the grid; afterwards the local
            // vector no longer holds them.
            if (row.Name.compare(RowName(kPriorityField), Qt::CaseInsensitive) == 0)
                TPriorityItems::ShowPriorities(row);
        }
    }
    grdAllFields->SetCategories(std::move(categories));
    // The record type is known once the rows are: its stored width applies from here on.
    ApplyRowHeaderWidth();
    UpdateRows();
}

void TInfoAllFieldsFrame::SetRecord(TInfoObject* record)
{
    // Only the binding changes here. Which rows show depends on the new record's values, so
    // UpdateRows has to follow.
    if (record == nullptr)
        dsInfo->SetDataSet(nullptr);
    else
        record->BindDataSource(*dsInfo);
}

void TInfoAllFieldsFrame::SetFieldRange(TInfoFieldRange range)
{
    if (range == fieldRange_)
        return;
    fieldRange_ = range;
    UpdateRows();
}

bool TInfoAllFieldsFrame::IsRowVisible(const TGridColumn& row, const TField* field) const
{
    switch (fieldRange_) {
    case TInfoFieldRange::All:
        return true;
    case TInfoFieldRange::Filled:
        // A priority field normally holds a value, so being non-empty says little. It counts as
        // filled only when it differs from Normal, which keeps records of ordinary priority from
        // showing the row.
        if (IsPriorityField(row.FieldName))
            return field != nullptr && !field->IsNull() && field->AsInteger() != TPriorityUtils::Normal;
        return !IsEmptyValue(field);
    case TInfoFieldRange::Empty:
        return IsEmptyValue(field);
    }
    QR_ASSERT(false);
    return false;
}

void TInfoAllFieldsFrame::UpdateRows()
{
    // Without an open data set there are no values to judge by, so the rows keep their present
    // visibility.
    const TDataSet* dataSet = dsInfo->DataSet();
    if (dataSet == nullptr || !dataSet->Active())
        return;
    // Painting is held back until all rows are set, so the grid does not redraw for each of them.
    // No return may be added between the two calls, or the grid would stay frozen.
    grdAllFields->setUpdatesEnabled(false);
    for (const TVerticalGridCategory& category : grdAllFields->Model()->Categories()) {
        bool anyVisible = false;
        for (const TGridColumn& row : category.Rows) {
            const bool visible = IsRowVisible(row, dataSet->FindField(row.FieldName));
            grdAllFields->SetRowVisible(row.Name, visible);
            anyVisible = anyVisible || visible;
        }
        grdAllFields->SetCategoryVisible(category.Name, anyVisible);
    }
    grdAllFields->setUpdatesEnabled(true);
}

void TInfoAllFieldsFrame::FillFieldRangeItems(QComboBox& items) const
{
    const TKoRSStore* texts = TKoRSStore::GetInstance();
    // Clearing the box and adding the first item both change its current index. With signals
    // blocked, a connected handler does not mistake that for a choice by the user. The first item
    // ends up current, so the caller has to select the range in use.
    const QSignalBlocker quiet(items);
    items.clear();
    items.addItem(texts->GetInfoAllFields(), static_cast<int>(TInfoFieldRange::All));
    items.addItem(texts->GetInfoFilledFields(), static_cast<int>(TInfoFieldRange::Filled));
    items.addItem(texts->GetInfoEmptyFields(), static_cast<int>(TInfoFieldRange::Empty));
}

void TInfoAllFieldsFrame::SetPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
    grdAllFields->setContextMenuPolicy(menu != nullptr ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // The old connection is dropped first. Otherwise a second call with a menu would connect
    // twice, and one right click would ask for the menu twice.
    disconnect(grdAllFields, &QWidget::customContextMenuRequested, this, &TInfoAllFieldsFrame::ShowPopupMenu);
    if (menu != nullptr)
        connect(
            grdAllFields, &QWidget::customContextMenuRequested, this, &TInfoAllFieldsFrame::ShowPopupMenu);
}

void TInfoAllFieldsFrame::ShowPopupMenu(const QPoint& position)
{
    // The pointer turns null by itself when the menu is destroyed. A scroll area reports the
    // position relative to its viewport, so the viewport has to do the mapping.
    if (popupMenu_)
        popupMenu_->popup(grdAllFields->viewport()->mapToGlobal(position));
}

void TInfoAllFieldsFrame::LanguageChanged()
{
    // The priority row names its values when drawn, so a repaint shows the new language.
    grdAllFields->viewport()->update();
}

void TInfoAllFieldsFrame::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & ocfFonts)
        ApplyFont();
}

bool TInfoAllFieldsFrame::event(QEvent* event)
{
    if (event->type() == InterfaceSchemeChangedEvent)
        ApplyInterfaceScheme();
    // The base class still gets the event after the new look is applied.
    return TInfoDetailsFrame::event(event);
}

void TInfoAllFieldsFrame::ApplyInterfaceScheme()
{
    grdAllFields->SetCategoryGradient(
        TqrOfficeColors::GetSectionGradientStart(), TqrOfficeColors::GetSectionGradientStop());
    grdAllFields->SetNativeStyle(!IsXPInterfaceScheme(TOptions::GetInstance()->GetInterfaceScheme()));
}

void TInfoAllFieldsFrame::ApplyFont()
{
    // Category rows draw bold in the same face.
    grdAllFields->setFont(TOptions::GetInstance()->GetRecordDetailsFont().Font);
}

void TInfoAllFieldsFrame::ApplyRowHeaderWidth()
{
    // A stored width below the grid's minimum counts as not set, and the captions are measured
    // instead. If they need 420 pixels, the wanted width becomes 300; in a viewport 500 wide,
    // FitRowHeaderWidth then shows 250.
    const int stored = TFileOptions::GetInstance()->GetGeneralOptions().GetViewVerticalGridRowHeaderWidth(
        InfoClass().ClassName());
    // Resizing the column emits sectionResized, which reaches KeepRowHeaderWidth. Without the
    // flag, a merely fitted width would be stored as if the user had set it.
    applyingWidth_ = true;
    if (stored >= grdAllFields->MinimumRowHeaderWidth()) {
        rowHeaderWidth_ = stored;
    } else {
        // Until the user sets one, the captions fit, within reason.
        constexpr int kMaxFittedWidth = 300;
        grdAllFields->resizeColumnToContents(TVerticalGridModel::CaptionColumn);
        rowHeaderWidth_ = std::min(grdAllFields->RowHeaderWidth(), kMaxFittedWidth);
    }
    applyingWidth_ = false;
    FitRowHeaderWidth();
}

void TInfoAllFieldsFrame::FitRowHeaderWidth()
{
    // The width is 0 until SetRows has run, and resizes that come before then are ignored.
    if (rowHeaderWidth_ <= 0)
        return;
    applyingWidth_ = true;
    // The wanted width itself is not touched, so it returns when there is room again. A width of
    // 200 shows as 150 in a viewport 300 wide and as 200 once the viewport reaches 400.
    grdAllFields->SetRowHeaderWidth(std::min(rowHeaderWidth_, grdAllFields->viewport()->width() / 2));
    applyingWidth_ = false;
}

bool TInfoAllFieldsFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdAllFields->viewport() && event->type() == QEvent::Resize)
        FitRowHeaderWidth();
    return TInfoDetailsFrame::eventFilter(watched, event);
}

// Takes over a resize only if it concerns the caption column, does not come from this class and
// happens when the grid has rows. The new width becomes the wanted one and goes into the open
// file's options under the record class's name.
void TInfoAllFieldsFrame::KeepRowHeaderWidth(int column)
{
    // Kept as the user sets it, so the next pane of the type in this file opens alike.
    if (column != TVerticalGridModel::CaptionColumn || applyingWidth_
        || grdAllFields->Model()->Categories().empty())
        return;
    rowHeaderWidth_ = grdAllFields->RowHeaderWidth();
    TFileOptions::GetInstance()->GetGeneralOptions().SetViewVerticalGridRowHeaderWidth(
        InfoClass().ClassName(), rowHeaderWidth_);
}
