/*
 * Sets up the event list's grid columns and supplies what search, import, export and the commands
 * on the focused event need. The start and the end are stored as one moment each but offered for
 * import and export as separate date and time parts, so the column checks leave the stored fields
 * out and the field lists add the parts. One reference date, taken from the open data set or else
 * the clock, feeds the grid handler, the details pane and the editing of an occurrence. The
 * registration at the end ties the page and its helpers to the event class.
 */
#include "lists/EventViewFrm.h"

#include "Clock.h"
#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridCardView.h"
#include "KoMultiLang.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "forms/qrUIUtils.h"
#include "lists/EventAllFieldsFram.h"
#include "lists/EventTimeTexts.h"
#include "lists/EventViewController.h"
#include "lists/EventViewDataSet.h"
#include "lists/EventViewEventHandler.h"
#include "lists/EventViewFilterFram.h"
#include "notes/NoteColumns.h"
#include "qrFind.h"

namespace
{

const QString kListStartTime = QStringLiteral("C_StartTime");
const QString kListEndTime = QStringLiteral("C_EndTime");

TGridColumn ListColumnOf(const char* suffix, const QString& fieldName, const char* caption, int width)
{
    TGridColumn column;
    column.Name = QStringLiteral("grdListMainView") + QLatin1String(suffix);
    column.FieldName = fieldName;
    column.Caption = QLatin1String(caption);
    column.Width = width;
    return column;
}

// Date, Time and Days Left share the start field, and both end columns share the end field, so a
// field name does not identify a column here; code that needs one of them must go by the name
// suffix.
TGridColumns EventListColumns()
{
    TGridColumns columns = TNoteColumns::LeadingListColumns(TEvent::ClassType());
    TGridColumn date = ListColumnOf("StartDate", kListStartTime, "Date", 90);
    date.DisplayText = [](const QVariant& value) {
        // A row without a start is passed on as NullDate, so DateText alone settles what such a
        // row shows.
        return TEventTimeTexts::DateText(value.isValid() ? value.toDouble() : NullDate);
    };
    TGridColumn endDate = ListColumnOf("EndDate", kListEndTime, "End Date", 90);
    // Hidden at first but still part of the grid, because the export looks up the width of the end
    // columns by suffix.
    endDate.Visible = false;
    TGridColumn endTime = ListColumnOf("EndTime", kListEndTime, "End Time", 80);
    endTime.Visible = false;
    TGridColumn color = ListColumnOf("C_Color", QStringLiteral("C_Color"), "Color", 60);
    color.Visible = false;
    for (const TGridColumn& column : {date, ListColumnOf("StartTime", kListStartTime, "Time", 150),
             ListColumnOf("DaysLeft", kListStartTime, "Days Left", 80),
             ListColumnOf("C_Content", QStringLiteral("C_Content"), "Subject", 280),
             ListColumnOf("C_Place", QStringLiteral("C_Place"), "Location", 160), endDate, endTime, color})
        columns.push_back(column);
    return columns;
}

// The fields kept as they are stored: what search and import fill in besides the times.
bool IsEventValueField(const QString& fieldName)
{
    return fieldName == QStringLiteral("C_Content") || fieldName == QStringLiteral("C_Place");
}

} // namespace

TEventViewForm::TEventViewForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
{
    setObjectName(QStringLiteral("EventViewForm"));
    // The page is set up before anything else, as the lines below work on its grid and details
    // pane.
    InitializePage(EventListColumns(),
        [](QWidget* parent) -> TInfoCommentFrame* { return new TInfoRichViewEditCommentFrame(parent); });
    Grid()->SetSortFields({{kListStartTime, TGridSortOrder::Ascending}});
    Grid()->CardView()->SetCardWidth(300);
    // Captures the page rather than a date: the handler and the details pane ask again at each
    // use, and so follow a data set opened later.
    const auto referenceDate = [this] { return GetReferenceDate(); };
    eventHandler_ = std::make_unique<TEventViewEventHandler>(Grid());
    eventHandler_->SetReferenceDateFunc(referenceDate);
    // The cast gives null when the pane is missing or of another class, and the pane is then left
    // as it is.
    if (auto* details = qobject_cast<TEventAllFieldsFrame*>(DetailsFrame()))
        details->SetReferenceDateFunc(referenceDate);
}

// Defined here, where the handler's class is complete, as the unique_ptr needs that to delete it.
// Members go before the base class part, so the handler is destroyed while the base page still
// exists.
TEventViewForm::~TEventViewForm() = default;

const TInfoClass& TEventViewForm::InfoClassType()
{
    return TEvent::ClassType();
}

TDateTime TEventViewForm::GetReferenceDate() const
{
    // The cast also gives null when no data set is open, which leads to the clock below.
    if (const auto* dataSet = dynamic_cast<const TEventViewDataSet*>(GetDataSet()))
        return dataSet->GetReferenceDate();
    return TDateUtils::FromQDateTime(Clock::Current().Now());
}

// ---- fields of search, import and export

void TEventViewForm::GetFindFields(TFindFieldKind kind, TFindFieldInfoDynArray& infos)
{
    TInfoViewBaseForm::GetFindFields(kind, infos);
    // The base's fields stand for every kind of search; the two moments are added for date
    // searches only.
    if (kind != TFindFieldKind::Date)
        return;
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    TFindUtils::AddFieldInfo(infos, texts.GetEventStartTime(), kListStartTime);
    TFindUtils::AddFieldInfo(infos, texts.GetEventEndTime(), kListEndTime);
}

void TEventViewForm::GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs)
{
    TInfoViewBaseForm::GetImportableFields(pairs);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    // The base fills the list first, since its pairs are then appended behind the four parts.
    // These names are not grid fields: each stands for half of a stored moment.
    pairs = TFieldNameDisplayNamePairDynArray {{QStringLiteral("StartTime_Date"),
                                                   texts.GetEventStartTime_Date()},
                {QStringLiteral("StartTime_Time"), texts.GetEventStartTime_Time()},
                {QStringLiteral("EndTime_Date"), texts.GetEventEndTime_Date()},
                {QStringLiteral("EndTime_Time"), texts.GetEventEndTime_Time()}}
        + pairs;
}

int TEventViewForm::ColumnWidthOf(const QString& suffix) const
{
    // An unknown suffix gives a width of 0 instead of reading a column at a negative index.
    const int column = ColumnOfSuffix(suffix);
    return column >= 0 ? Grid()->ColumnWidth(column) : 0;
}

void TEventViewForm::GetExportableFields(const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos)
{
    TInfoViewBaseForm::GetExportableFields(setting, infos);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    // Whole-number parts, as the printed widths were always counted.
    const auto dateWidth = [this](const char* suffix) {
        const int width = ColumnWidthOf(QLatin1String(suffix));
        // A quarter is added and the fraction dropped: a 90 wide column gives 90 + 22 = 112.
        return width + width / 4;
    };
    const auto timeWidth = [this](const char* suffix) {
        const int width = ColumnWidthOf(QLatin1String(suffix));
        // The half and the sixth are rounded down separately: 155 gives 155 + 77 + 25 = 257, while
        // a single step of 155 * 5 / 3 would give 258. Joining the divisions would therefore
        // change some widths.
        return width + width / 2 + width / 6;
    };
    const QString view = QStringLiteral("grdListMainView");
    infos = TExportableFieldInfoDynArray {{QStringLiteral("StartTime_Date"), texts.GetEventStartTime_Date(),
                                              view + QStringLiteral("StartDate"), dateWidth("StartDate")},
                {QStringLiteral("StartTime_Time"), texts.GetEventStartTime_Time(),
                    view + QStringLiteral("StartTime"), timeWidth("StartTime")},
                {QStringLiteral("EndTime_Date"), texts.GetEventEndTime_Date(),
                    view + QStringLiteral("EndDate"), dateWidth("EndDate")},
                {QStringLiteral("EndTime_Time"), texts.GetEventEndTime_Time(),
                    view + QStringLiteral("EndTime"), timeWidth("EndTime")}}
        + infos;
}

bool TEventViewForm::IsFindColumn(int column) const
{
    // Compares the field rather than the column, so the date, time and days-left columns are all
    // refused here.
    return IsEventValueField(Grid()->Columns().at(column).FieldName);
}

bool TEventViewForm::IsImportableColumn(int column) const
{
    return IsEventValueField(Grid()->Columns().at(column).FieldName);
}

bool TEventViewForm::IsExportableColumn(int column) const
{
    const QString& field = Grid()->Columns().at(column).FieldName;
    // The start and end are refused before the base is asked, because GetExportableFields adds
    // them as parts; letting them through would list them twice. This also keeps Days Left out, as
    // it sits on the start field.
    return field != kListStartTime && field != kListEndTime && TInfoViewBaseForm::IsExportableColumn(column);
}

// ---- the focused event

TInfoObject* TEventViewForm::GetFocusedObject() const
{
    const TInfoObject* row = GetCurrentObject();
    // The event is loaded by its ID below, so an empty page, an object without a row and a new
    // record all end here.
    if (row == nullptr || !row->HasRow() || row->IsNew())
        return nullptr;
    // The page owns the loaded event and the caller gets a bare pointer it must not delete. The
    // member is mutable because this const method replaces it.
    focusedEvent_ = TDomainObject::Create<TEvent>(row->GetID(), true);
    return focusedEvent_.get();
}

const TEvent* TEventViewForm::FocusedEvent() const
{
    // Gives the row's own object, not a freshly loaded one as GetFocusedObject does, so asking
    // whether it recurs loads nothing here. Null without a selection or when the object is no
    // event.
    return HasSelection() ? dynamic_cast<const TEvent*>(GetCurrentObject()) : nullptr;
}

bool TEventViewForm::IsRecurringSelected() const
{
    const TEvent* event = FocusedEvent();
    return event != nullptr && event->IsRecurring();
}

bool TEventViewForm::CanEditRecurring() const
{
    return CanEdit() && IsRecurringSelected();
}

void TEventViewForm::EditSeries()
{
    // Only the ID is passed on, so the stored event is what gets edited, whichever occurrence the
    // row shows. Without a focused event nothing happens.
    if (const TEvent* event = FocusedEvent())
        TEditInfoBaseForm::EditRecord(TUIUtils::MainForm(), InfoClass(), event->GetID(), NullInteger);
}

void TEventViewForm::EditOccurrence()
{
    if (const TEvent* event = FocusedEvent())
        TEventViewController::OpenOccurrence(event->GetID(), GetReferenceDate());
}

void RegisterEventViews()
{
    RegisterViewFormClass<TEventViewForm>();
    RegisterEventViewDataSet();
    RegisterEventHandlerClass(EventHandlerClassOf<TEventViewEventHandler>(), TEvent::ClassType());
    RegisterDetailsFrame<TEventAllFieldsFrame>(TEvent::ClassType());
    RegisterEventViewFilter();
    RegisterEventViewController();
}
