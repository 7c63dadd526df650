/*
 * Drives a scheduler control as a calendar page, turning requests for a date or view kind into the
 * control's view and selection and keeping the captions, loaded events and navigation actions in
 * step. GoToDate, GoBy and SetViewKind all lead to ShowView, which switches the control and then
 * runs SchedulerSelectionChanged to load the visible dates through the bridge and rebuild the
 * captions. Changes begun in the control arrive by its signals at the same handlers, and
 * showingView_ keeps the two directions apart. The bridge must exist before the first ShowView and
 * must be detached from the control before it is destroyed.
 */
#include "page/CalendarFrm.h"

#include "Clock.h"
#include "DateNavigator.h"
#include "DayChangeNotifier.h"
#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "Scheduler.h"
#include "SchedulerView.h"
#include "calendars/Calendar.h"
#include "calendars/CalendarArithmetic.h"
#include "calendars/CalendarMgr.h"
#include "categories/SelectCategoriesFrm.h"
#include "contacts/SelectContactsFrm.h"
#include "dialogs/CalendarGotoDateFrm.h"
#include "dialogs/qrDialogs.h"
#include "forms/qrInterfaceScheme.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrOfficeTheme.h"
#include "groups/SelectFoldersFrm.h"
#include "page/CalendarTaskPaneFram.h"
#include "page/KoCalendarUtils.h"
#include "page/KoCxSchedulerStorage.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/InfoObjectBase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Pixels between the caption text and the left pair of labels, and also the margin kept at the
// right end of the band.
constexpr int CaptionLabelGap = 8;
// Minutes per row of the time ruler. CreateActions pairs these by index with its names and texts,
// and ApplyCalendarOptions accepts no other value from the file.
constexpr int TimeScales[] = {60, 30, 15, 10, 6, 5};

// Maps the page's kind to the control's; CalendarKindOf is the reverse, so a new kind needs a case
// in both. A value outside the six asserts and then gives Month.
SchedulerViewKind SchedulerKindOf(TCalendarViewKind kind)
{
    switch (kind) {
    case cvkDay:
        return SchedulerViewKind::Day;
    case cvkWeek:
        return SchedulerViewKind::Week;
    case cvkMonth:
        return SchedulerViewKind::Month;
    case cvkWorkWeek:
        return SchedulerViewKind::WorkWeek;
    case cvkYear:
        return SchedulerViewKind::Year;
    case cvkTimeGrid:
        return SchedulerViewKind::TimeGrid;
    }
    QR_ASSERT(false);
    return SchedulerViewKind::Month;
}

TCalendarViewKind CalendarKindOf(SchedulerViewKind kind)
{
    switch (kind) {
    case SchedulerViewKind::Day:
        return cvkDay;
    case SchedulerViewKind::Week:
        return cvkWeek;
    case SchedulerViewKind::Month:
        return cvkMonth;
    case SchedulerViewKind::WorkWeek:
        return cvkWorkWeek;
    case SchedulerViewKind::Year:
        return cvkYear;
    case SchedulerViewKind::TimeGrid:
        return cvkTimeGrid;
    }
    return cvkMonth;
}

// A time is a fraction of a day, so 8:30 is 0.354166... and times 1440 gives 510. It is rounded
// because the fraction is seldom exact in binary, and cutting it off could give 509.
int MinuteOfDay(TDateTime time)
{
    return static_cast<int>(qRound64(TDateUtils::TimeOf(time) * MinutesPerDay));
}

TDateTime Today()
{
    return TDateUtils::FromQDate(Clock::Current().Today());
}

} // namespace

// The order of the steps matters: the menus take the actions made just before them, and the first
// ShowView needs the bridge, the hooks and the options in place.
TCalendarForm::TCalendarForm(QWidget* owner)
    : TWorkPageBaseForm(owner)
    , schdlrMain(new Scheduler(this))
    , lblWeekYearMonthDayInfo(new QLabel(CaptionPanel()))
    , lblWeekNumDayNumInfo(new QLabel(CaptionPanel()))
    , lblGregorianDateRangeInfo(new QLabel(CaptionPanel()))
    , lblSpareCalendarDateRangeInfo(new QLabel(CaptionPanel()))
{
    setObjectName(QStringLiteral("CalendarForm"));
    schdlrMain->setObjectName(QStringLiteral("schdlrMain"));
    ContentLayout()->addWidget(schdlrMain);
    schdlrMain->Navigator()->SetRowCount(2);
    for (auto [label, name] : {std::pair {lblWeekYearMonthDayInfo, "lblWeekYearMonthDayInfo"},
             {lblWeekNumDayNumInfo, "lblWeekNumDayNumInfo"},
             {lblGregorianDateRangeInfo, "lblGregorianDateRangeInfo"},
             {lblSpareCalendarDateRangeInfo, "lblSpareCalendarDateRangeInfo"}}) {
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
        label->setFont(QFont());
    }
    lblGregorianDateRangeInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSpareCalendarDateRangeInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Two lines of date texts beside the page caption.
    CaptionPanel()->setFixedHeight(2 * lblWeekNumDayNumInfo->fontMetrics().height() + 8);

    CreateActions();
    CreateMenus();
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TCalendarForm::OptionsChanged);
    ApplyInterfaceScheme();
    schdlrMain->setFont(TOptions::GetInstance()->GetFont(TFontKey::CalendarFont).Font);
    ApplyCalendarOptions();
    SetCaption(TKoRSStore::GetInstance()->GetCalendar());
    // ShowView ends in bridge_->LoadRange, so the bridge has to be made before it. The signals are
    // connected in between, so that later changes in the control reach the page.
    MakeBridge();
    ConnectScheduler();
    // Starts on today in the kind last written to the file options. The null time lets ShowView
    // choose the selected half hour in a day-like kind.
    ShowView(TKoCalendarUtils::FileOptions().CalendarViewKind, 0, NullDate, Today());
    connect(&DayChangeNotifier::Instance(), &DayChangeNotifier::DayChanged, this, &TCalendarForm::DayChanged);
}

TCalendarForm::~TCalendarForm()
{
    // The manager is asked for with false and may be absent by now, hence the test before the
    // listener is taken off.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TCalendarForm::OptionsChanged);
    // The control is a child widget and is destroyed by the base class after the members, bridge_
    // among them. Without this it would outlive the storage it points to.
    schdlrMain->SetStorage(nullptr);
    // The control box frees the pane, which saves its layout while the file is still open.
    schdlrMain->SetControlBoxWidget(nullptr);
    taskPane_ = nullptr;
}

// The storage belongs to the bridge and the control just points to it. A caller replacing a bridge
// must first set the control's storage to nullptr, as ReloadStorage does.
void TCalendarForm::MakeBridge()
{
    bridge_ = std::make_unique<TKoCxSchedulerStorage>();
    schdlrMain->SetStorage(&bridge_->Storage());
}

void TCalendarForm::CreateActions()
{
    // Makes an action owned by the page and adds it to the page as well, so that it belongs to the
    // widget and not just to the menus. The handler may be a member function or a lambda.
    const auto make = [this](const char* name, const char* text, auto handler) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
        return action;
    };
    actNewEvent = make("actNewEvent", "New &Event", &TCalendarForm::NewEvent);
    actNewWholeDayEvent = make("actNewWholeDayEvent", "New &All Day Event", &TCalendarForm::NewWholeDayEvent);
    actNewRecurrenceEvent
        = make("actNewRecurrenceEvent", "New &Recurring Event", &TCalendarForm::NewRecurrenceEvent);
    actNewTask = make("actNewTask", "New &Task", &TCalendarForm::NewTask);
    actNewDiary = make("actNewDiary", "New &Diary Entry", &TCalendarForm::NewDiary);
    actToday = make("actToday", "&Go to Today", &TCalendarForm::GoToToday);
    actGotoDate = make("actGotoDate", "G&o to Date...", &TCalendarForm::ShowGoToDateDialog);
    actGotoThisDay = make("actGotoThisDay", "Go to Thi&s Day",
        [this] { ShowView(cvkDay, 0, NullDate, TDateUtils::DateOf(GetSelectionStart())); });
    actEventOpen = make("actEventOpen", "&Edit", [this] { OpenSelected(&TCalendarForm::OpenEvent); });
    actEventOpenSeries
        = make("actEventOpenSeries", "Edit &Series", [this] { OpenSelected(&TCalendarForm::OpenSeries); });
    actEventOpenThisOccurence = make("actEventOpenThisOccurence", "Edit This &Occurrence",
        [this] { OpenSelected(&TCalendarForm::OpenOccurrence); });
    actEventDelete = make("actEventDelete", "&Delete", &TCalendarForm::DeleteSelectedEvents);
    // The action itself is passed along so that a failure can name the command. The lambda's
    // answer decides whether the changed record is saved.
    actEventAttachFile = make("actEventAttachFile", "Add &Attachment...", [this] {
        ChangeMenuEvent(*actEventAttachFile,
            [](TInfoObject& record) { return record.AddAttachment(&TDialogFactory::ChooseFileToAttach); });
    });
    actEventAddLinkToFile = make("actEventAddLinkToFile", "Add &File Link...", [this] {
        ChangeMenuEvent(*actEventAddLinkToFile, [](TInfoObject& record) {
            return record.AddAttachmentLink(&TDialogFactory::ChooseFileToAttach);
        });
    });
    actEventContacts = make("actEventContacts", "&Related Contacts...", [this] {
        ChangeMenuEvent(*actEventContacts,
            [this](TInfoObject& record) { return TSelectContactsForm::Execute(record, this); });
    });
    actEventFolders = make("actEventFolders", "Owning &Groups...", [this] {
        ChangeMenuEvent(*actEventFolders,
            [this](TInfoObject& record) { return TSelectFoldersForm::Execute(record, this); });
    });
    actEventCategories = make("actEventCategories", "Belong to Categories...", [this] {
        ChangeMenuEvent(*actEventCategories,
            [this](TInfoObject& record) { return TSelectCategoriesForm::Execute(record, this); });
    });
    actEventCategories->setVisible(false);
    // The six steps share GoBy, with days as the first argument and months as the second; a week
    // is seven days.
    actGotoPreviousDay = make("actGotoPreviousDay", "&Previous Day", [this] { GoBy(-1, 0); });
    actGotoNextDay = make("actGotoNextDay", "&Next Day", [this] { GoBy(1, 0); });
    actGotoPreviousWeek = make("actGotoPreviousWeek", "Previous &Week", [this] { GoBy(-7, 0); });
    actGotoNextWeek = make("actGotoNextWeek", "Next Wee&k", [this] { GoBy(7, 0); });
    actGotoPreviousMonth = make("actGotoPreviousMonth", "Previous &Month", [this] { GoBy(0, -1); });
    actGotoNextMonth = make("actGotoNextMonth", "Next Mont&h", [this] { GoBy(0, 1); });
    // These names and texts run parallel to TimeScales. Adding a scale means extending the three
    // arrays in the same place and raising the loop's bound of 6.
    const char* scaleNames[] = {"act60Min", "act30Min", "act15Min", "act10Min", "act6Min", "act5Min"};
    const char* scaleTexts[]
        = {"6&0 Minutes", "&30 Minutes", "&15 Minutes", "10 &Minutes", "&6 Minutes", "&5 Minutes"};
    for (int i = 0; i < 6; ++i) {
        const int minutes = TimeScales[i];
        // The minutes are captured by value, so each action keeps its own scale after the loop has
        // moved on.
        QAction* action = make(scaleNames[i], scaleTexts[i], [this, minutes] { SetTimeScale(minutes); });
        action->setCheckable(true);
        action->setData(minutes);
        timeScaleActions.append(action);
    }
    UpdateEditorActions();
}

// Must run after CreateActions, as the action pointers have no value before it. The label,
// importance and attachment submenus are left empty here.
void TCalendarForm::CreateMenus()
{
    pmContent = new QMenu(this);
    pmContent->setObjectName(QStringLiteral("pmContent"));
    pmContent->addActions({actNewEvent, actNewWholeDayEvent, actNewRecurrenceEvent, actNewTask, actNewDiary});
    pmContent->addSeparator();
    pmContent->addActions({actToday, actGotoDate, actGotoThisDay});
    pmContent->addSeparator();
    pmContent->addActions({actGotoPreviousDay, actGotoNextDay, actGotoPreviousWeek, actGotoNextWeek,
        actGotoPreviousMonth, actGotoNextMonth});

    pmEvent = new QMenu(this);
    pmEvent->setObjectName(QStringLiteral("pmEvent"));
    pmEvent->addActions({actEventOpen, actEventOpenSeries, actEventOpenThisOccurence, actEventDelete});
    pmEvent->addSeparator();
    siLabel = pmEvent->addMenu(QStringLiteral("&Label"));
    siLabel->setObjectName(QStringLiteral("siLabel"));
    siPriority = pmEvent->addMenu(QStringLiteral("&Importance"));
    siPriority->setObjectName(QStringLiteral("siPriority"));
    pmEvent->addSeparator();
    pmEvent->addActions({actEventAttachFile, actEventAddLinkToFile});
    siViewAttachment = pmEvent->addMenu(QStringLiteral("&View Attachment"));
    siViewAttachment->setObjectName(QStringLiteral("siViewAttachment"));
    pmEvent->addSeparator();
    pmEvent->addActions({actEventContacts, actEventFolders, actEventCategories});

    pmTimeRuler = new QMenu(this);
    pmTimeRuler->setObjectName(QStringLiteral("pmTimeRuler"));
    pmTimeRuler->addActions(timeScaleActions);
}

// Hooks answer the control's questions and carry its edits to the page, while the three signals
// report what has already changed. Both call back into this page, which owns the control.
void TCalendarForm::ConnectScheduler()
{
    SchedulerHooks& hooks = schdlrMain->Hooks();
    hooks.openEvent = [this](SchedulerEvent* event) { OpenRequested(event); };
    hooks.beforeEditing = [this](SchedulerEvent* event) { return BeforeEditing(event); };
    hooks.captionEdited
        = [this](SchedulerEvent* event, const QString& caption) { CaptionEdited(event, caption); };
    // Moving and resizing are allowed or refused by the same check, but their results are saved by
    // separate handlers, as a drag also has a drop position.
    hooks.beforeDrag = [this](SchedulerEvent* event) { return BeforeDragOrResize(event); };
    hooks.beforeResize = [this](SchedulerEvent* event) { return BeforeDragOrResize(event); };
    hooks.dragged = [this](SchedulerEvent* event, const SchedulerProposal& proposal,
                        const SchedulerHitInfo& drop) { Dragged(event, proposal, drop); };
    hooks.resized
        = [this](SchedulerEvent* event, const SchedulerProposal& proposal) { Resized(event, proposal); };
    // The list the control passes is ignored: DeleteSelectedEvents takes the selection itself, so
    // the key in the control and the menu command delete by the same path.
    hooks.deleteRequested = [this](const std::vector<SchedulerEvent*>&) { DeleteSelectedEvents(); };
    hooks.moreEvents = [this](const QDate& date) { return MoreEvents(date); };
    // Asked for every day cell painted: the settings it depends on are read when they change, not from
    // the settings file each time.
    hooks.dayText = [this](const QDate& date, bool addMonthName, bool addFestival, bool monthNameOnFirstDay) {
        // There may be no calendar manager or no spare calendar. Both cases pass a null arithmetic
        // on to GetSpareCalendarDayText.
        const TCalendarMgr* calendars = TCalendarMgr::GetInstance(false);
        const TCalendar* spare = calendars != nullptr ? calendars->GetSpareCalendar() : nullptr;
        return TKoCalendarUtils::GetSpareCalendarDayText(spare != nullptr ? spare->GetArithmetic() : nullptr,
            TKoCalendarUtils::FileOptions().CalendarViewKind, showLunarOption_, TDateUtils::FromQDate(date),
            addMonthName, addFestival, monthNameOnFirstDay);
    };
    hooks.eventImages = [this](const SchedulerEvent& event) { return EventImages(event); };
    connect(schdlrMain, &Scheduler::SelectionChanged, this, &TCalendarForm::SchedulerSelectionChanged);
    connect(schdlrMain, &Scheduler::ViewChanged, this, &TCalendarForm::SchedulerViewChanged);
    connect(schdlrMain, &Scheduler::ContextMenuRequested, this, &TCalendarForm::ContextMenuRequested);
}

void TCalendarForm::showEvent(QShowEvent* event)
{
    TWorkPageBaseForm::showEvent(event);
    if (!firstShowDone_) {
        // Set before the work below, so that another show event arriving during it does not make a
        // second task pane.
        firstShowDone_ = true;
        // Shows the current kind again at the current selection. The pane does not exist yet, so
        // the refresh at the end of ShowView passes it by.
        SetViewKind(viewKind_);
        CreateTaskPane();
    }
}

void TCalendarForm::CreateTaskPane()
{
    // The pane gets a function instead of two dates, so it can ask for the visible range whenever
    // it needs it and does not keep an outdated one.
    taskPane_ = new TCalendarTaskPaneFrame(
        schdlrMain, this, [this](TDateTime& first, TDateTime& last) { GetVisibleDateRange(first, last); });
    schdlrMain->SetControlBoxWidget(taskPane_);
    UpdateTaskPaneVisibility();
}

void TCalendarForm::RefreshTaskPane()
{
    if (taskPane_ != nullptr)
        taskPane_->RefreshFilter();
}

// Runs after selection changes, which are frequent. A filter that does not depend on the shown
// dates would give the same tasks, so it is not rebuilt.
void TCalendarForm::RefreshTaskPaneOfShownDates()
{
    if (taskPane_ != nullptr && taskPane_->DependsOnShownDates())
        taskPane_->RefreshFilter();
}

void TCalendarForm::UpdateTaskPaneVisibility()
{
    if (taskPane_ != nullptr)
        taskPane_->setVisible(TKoCalendarUtils::FileOptions().ShowCalendarTaskPane);
}

bool TCalendarForm::TaskPaneHasFocus() const
{
    return taskPane_ != nullptr && taskPane_->HasFocus();
}

TTaskViewDataSet* TCalendarForm::GetTaskPaneDataSet() const
{
    return taskPane_ != nullptr ? taskPane_->DataSet() : nullptr;
}

bool TCalendarForm::event(QEvent* event)
{
    if (event->type() == InterfaceSchemeChangedEvent)
        ApplyInterfaceScheme();
    return TWorkPageBaseForm::event(event);
}

void TCalendarForm::ApplyInterfaceScheme()
{
    // Starts from the application's palette each time and not from the control's own, so that the
    // Button colour of an XP scheme does not linger after a change to another scheme.
    QPalette palette = QApplication::palette();
    if (IsXPInterfaceScheme(TOptions::GetInstance()->GetInterfaceScheme())) {
        palette.setColor(QPalette::Button, TqrOfficeColors::GetSectionGradientStart());
        palette.setColor(QPalette::Mid, TqrOfficeColors::GetFrameColor());
    } else {
        palette.setColor(QPalette::Mid, palette.color(QPalette::Dark));
    }
    schdlrMain->setPalette(palette);
    schdlrMain->update();
}

void TCalendarForm::resizeEvent(QResizeEvent* event)
{
    TWorkPageBaseForm::resizeEvent(event);
    PlaceCaptionLabels();
}

void TCalendarForm::ApplyCalendarOptions()
{
    const TOptions& options = *TOptions::GetInstance();
    // Kept in a member for the dayText hook, which runs for each painted day cell. A change of
    // this option shows there after this method has run again.
    showLunarOption_ = options.GetShowLunarOption();
    const TGeneralFileOptions& fileOptions = TKoCalendarUtils::FileOptions();
    // Taken from the control's present options, so that fields not set below keep their values.
    SchedulerOptions schedulerOptions = schdlrMain->Options();
    schedulerOptions.firstDayOfWeek = options.GetFirstDayOfWeek();
    // A plain cast, so the numbers stored in the options must agree with those of FirstWeekOfYear.
    schedulerOptions.firstWeekOfYear = static_cast<FirstWeekOfYear>(options.GetFirstWeekOfYear());
    // The option's bit 0 is dropped and each other bit moves one place down to fit the control's
    // mask: 62 (binary 111110) becomes 31 (binary 11111).
    schedulerOptions.workDays = options.GetWorkdays() >> 1;
    schedulerOptions.workStartMinute = MinuteOfDay(options.GetWorkStart());
    schedulerOptions.workFinishMinute = MinuteOfDay(options.GetWorkFinish());
    schedulerOptions.dayViewWorkTimeOnly = fileOptions.DayViewWorkTimeOnly;
    // A scale from the file that is not in TimeScales falls back to 30: a stored 15 is kept, while
    // a stored 20 becomes 30.
    schedulerOptions.timeScaleMinutes
        = std::find(std::begin(TimeScales), std::end(TimeScales), fileOptions.DayViewTimeScale)
            != std::end(TimeScales)
        ? fileOptions.DayViewTimeScale
        : 30;
    schedulerOptions.compressWeekend = fileOptions.MonthViewCompressWeekEnd;
    schedulerOptions.yearViewAllDayEventsOnly = fileOptions.YearViewAllDayEventsOnly;
    schedulerOptions.timeGridWorkTimeOnly = fileOptions.TimeGridViewWorkTimeOnly;
    schdlrMain->SetOptions(schedulerOptions);
}

// The flags can arrive combined, so each is tested on its own. The labels hold finished texts,
// which is why they are built again when a calendar option changes.
void TCalendarForm::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & ocfCalendar) {
        ApplyCalendarOptions();
        UpdateDayCaptions();
        TDateTime first = 0;
        TDateTime last = 0;
        GetVisibleDateRange(first, last);
        UpdateDateRangeCaptions(first, last);
    }
    if (flags & ocfFonts)
        schdlrMain->setFont(TOptions::GetInstance()->GetFont(TFontKey::CalendarFont).Font);
}

void TCalendarForm::LanguageChanged()
{
    TWorkPageBaseForm::LanguageChanged();
    SetCaption(TKoRSStore::GetInstance()->GetCalendar());
    UpdateDayCaptions();
    TDateTime first = 0;
    TDateTime last = 0;
    GetVisibleDateRange(first, last);
    UpdateDateRangeCaptions(first, last);
    // The language can change before the page was first shown, when there is no pane yet.
    if (taskPane_ != nullptr)
        taskPane_->LanguageChanged();
}

void TCalendarForm::SetCaption(const QString& text)
{
    TWorkPageBaseForm::SetCaption(text);
    // The left labels begin where the caption text ends, so a new caption moves them.
    PlaceCaptionLabels();
}

// Places the labels by hand, the left pair after the caption up to the middle and the right pair
// in the right half. With a band 800 wide and a caption text of 92, the left pair starts at 100
// and is 300 wide, and the right pair starts at 400 and is 392 wide.
void TCalendarForm::PlaceCaptionLabels()
{
    const QLabel* band = CaptionPanel();
    const int lineHeight = lblWeekNumDayNumInfo->fontMetrics().height() + 2;
    const int left = GetCaptionTextWidth() + CaptionLabelGap;
    const int top = (band->height() - 2 * lineHeight) / 2;
    // A caption reaching past the middle would make this negative; the labels then get no width
    // instead.
    const int leftWidth = std::max(0, band->width() / 2 - left);
    lblWeekYearMonthDayInfo->setGeometry(left, top, leftWidth, lineHeight);
    lblWeekNumDayNumInfo->setGeometry(left, top + lineHeight, leftWidth, lineHeight);
    const int rightWidth = band->width() / 2 - CaptionLabelGap;
    const int right = band->width() - CaptionLabelGap - rightWidth;
    // isVisibleTo is used because isVisible is false for both states while the page itself is
    // hidden. Without a spare line the remaining label is centred vertically.
    if (lblSpareCalendarDateRangeInfo->isVisibleTo(CaptionPanel())) {
        lblGregorianDateRangeInfo->setGeometry(right, top, rightWidth, lineHeight);
        lblSpareCalendarDateRangeInfo->setGeometry(right, top + lineHeight, rightWidth, lineHeight);
    } else {
        lblGregorianDateRangeInfo->setGeometry(
            right, (band->height() - lineHeight) / 2, rightWidth, lineHeight);
    }
}

void TCalendarForm::Reload()
{
    // An import writes past the bridge, whose cache of series would keep the new records out.
    ReloadStorage();
    RefreshTaskPane();
}

void TCalendarForm::FocusContent()
{
    if (schdlrMain->ActiveView() != nullptr)
        schdlrMain->ActiveView()->setFocus();
}

// The common path for changing the kind or date. A null time asks for a default selection; a time
// with positive minutes asks for that span. In kinds that are not day-like both are ignored and
// the control's own selection stands.
void TCalendarForm::ShowView(TCalendarViewKind kind, qint64 minutes, TDateTime time, TDateTime date)
{
    const QDate day = TDateUtils::ToQDate(date);
    // While this is set, SchedulerViewChanged and SchedulerSelectionChanged do nothing. They would
    // otherwise act on a half-finished state, with the new view shown but viewKind_ still the old
    // one.
    showingView_ = true;
    schdlrMain->BeginUpdate();
    try {
        schdlrMain->ShowView(SchedulerKindOf(kind), day);
        if (TKoCalendarUtils::IsDayLike(kind)) {
            // Read back from the control after the switch, since the day it selects need not be
            // the one asked for.
            const TDateTime start = schdlrMain->SelectionStart();
            if (TDateUtils::IsNullDate(time) && TDateUtils::SameDate(start, Today())) {
                // After half past eleven the next half hour lies on the next day: the day's last
                // half hour is taken instead, so that the view stays on today.
                const TDateTime nextHalfHour = TDateUtils::GetNextHalfHour();
                const TDateTime lastHalfHour = TDateUtils::AddMinutes(TDateUtils::DateOf(start) + 1, -30);
                const TDateTime next = TDateUtils::CompareDateTime(nextHalfHour, lastHalfHour) < 0
                    ? nextHalfHour
                    : lastHalfHour;
                schdlrMain->Select(next, TDateUtils::AddMinutes(next, 30));
            } else if (!TDateUtils::IsNullDate(time) && minutes > 0 && TDateUtils::SameDate(start, date)) {
                // Only the time of day is taken from time, and the day comes from the control's
                // selection: 9:00 with 90 minutes selects 9:00 to 10:30. If the control selected
                // another day than the one asked for, its selection is left alone.
                const TDateTime from = TDateUtils::CombineDateAndTime(start, time);
                schdlrMain->Select(from, TDateUtils::AddMinutes(from, minutes));
            }
        }
        // Inside the try because it saves the file and calls listeners; an exception from either
        // must still clear the flag and end the update.
        SetViewKindValue(kind);
    } catch (...) {
        showingView_ = false;
        schdlrMain->EndUpdate();
        throw;
    }
    // Cleared before EndUpdate, so that a signal the control sends from there is handled and not
    // dropped.
    showingView_ = false;
    schdlrMain->EndUpdate();
    // Makes up for the selection signals ignored above: it loads the events of the new dates and
    // sets the captions once, with viewKind_ already up to date.
    SchedulerSelectionChanged();
}

// Between two day-like kinds the selected span is carried over, so 9:00 to 10:30 arrives as 90
// minutes from 9:00. Otherwise just the day is kept.
void TCalendarForm::SetViewKind(TCalendarViewKind kind)
{
    const TDateTime start = GetSelectionStart();
    if (TKoCalendarUtils::IsDayLike(viewKind_) && TKoCalendarUtils::IsDayLike(kind))
        ShowView(kind, TDateUtils::MinutesBetween(schdlrMain->SelectionFinish(), start), start,
            TDateUtils::DateOf(start));
    else
        ShowView(kind, 0, NullDate, TDateUtils::DateOf(start));
}

void TCalendarForm::GoToToday()
{
    ShowView(viewKind_, 0, NullDate, Today());
}

void TCalendarForm::DayChanged(QDate previous)
{
    // The page that showed today follows it; a day the user went to stays.
    if (TDateUtils::ToQDate(GetSelectionStart()) == previous)
        GoToToday();
    else
        schdlrMain->update();
    // Refreshed whatever the filter depends on, unlike RefreshTaskPaneOfShownDates: the current
    // date has changed even where the shown dates have not.
    RefreshTaskPane();
}

void TCalendarForm::GoToDate(TDateTime date)
{
    ShowView(viewKind_, 0, NullDate, date);
}

// Moves from the selected day, not from the first shown one. addMonths shortens to the end of a
// shorter month: 31 January plus one month gives 28 or 29 February, and one month back from there
// gives 28 or 29 January, not the 31st.
void TCalendarForm::GoBy(int days, int months)
{
    const QDate start = TDateUtils::ToQDate(GetSelectionStart());
    GoToDate(TDateUtils::FromQDate(start.addDays(days).addMonths(months)));
}

TDateTime TCalendarForm::GetSelectionStart() const
{
    return schdlrMain->SelectionStart();
}

void TCalendarForm::ShowGoToDateDialog()
{
    // The dialog takes both values as its starting point and returns the choice in them. When it
    // answers false nothing is shown anew.
    TDateTime date = TDateUtils::DateOf(GetSelectionStart());
    TCalendarViewKind kind = viewKind_;
    if (TCalendarGotoDateForm::Execute(date, kind, this))
        ShowView(kind, 0, NullDate, date);
}

void TCalendarForm::ReloadStorage()
{
    schdlrMain->BeginUpdate();
    // The control must let go of the old storage before the bridge that owns it is destroyed in
    // the next step.
    schdlrMain->SetStorage(nullptr);
    bridge_.reset();
    MakeBridge();
    schdlrMain->EndUpdate();
    // Leads through ShowView to LoadRange on the new bridge, at the same kind and selection as
    // before.
    SetViewKind(viewKind_);
}

// Both ends are dates and both are included. The kind comes from viewKind_, so that has to be set
// before the range is asked for; in the year kind a first shown date in 2024 gives 1 January to 31
// December 2024.
void TCalendarForm::GetVisibleDateRange(TDateTime& first, TDateTime& last) const
{
    const QDate shownFirst = schdlrMain->FirstShownDate();
    if (viewKind_ == cvkYear) {
        first = TDateUtils::EncodeDate(shownFirst.year(), 1, 1);
        last = TDateUtils::EncodeDate(shownFirst.year(), 12, 31);
        return;
    }
    first = TDateUtils::FromQDate(shownFirst);
    last = TDateUtils::FromQDate(schdlrMain->LastShownDate());
}

// Together the three tests give the steps of each kind: day and time grid move by day, week and
// month, week and work week by week, month by month, and year by none of them.
bool TCalendarForm::CanGoByDay() const
{
    return viewKind_ == cvkDay || viewKind_ == cvkTimeGrid;
}

bool TCalendarForm::CanGoByWeek() const
{
    return viewKind_ != cvkMonth && viewKind_ != cvkYear;
}

bool TCalendarForm::CanGoByMonth() const
{
    return viewKind_ == cvkDay || viewKind_ == cvkMonth || viewKind_ == cvkTimeGrid;
}

// The page keeps the bare pointer and does not own it, so a listener must be removed before it is
// destroyed. Removing one that is not in the list does nothing.
void TCalendarForm::AddViewKindListener(ICalendarViewKindListener* listener)
{
    QR_ASSERT(listener != nullptr && !listeners_.contains(listener));
    listeners_.append(listener);
}

void TCalendarForm::RemoveViewKindListener(ICalendarViewKindListener* listener)
{
    listeners_.removeOne(listener);
}

void TCalendarForm::SetViewKindValue(TCalendarViewKind kind)
{
    viewKind_ = kind;
    // The dayText hook reads the kind from the file options, so they must follow viewKind_ before
    // the control paints. The file is saved just when the kind differs, which spares a write when
    // going from day to day.
    TGeneralFileOptions& fileOptions = TKoCalendarUtils::FileOptions();
    if (fileOptions.CalendarViewKind != kind) {
        fileOptions.CalendarViewKind = kind;
        TFileOptions::GetInstance()->Save();
    }
    TOptionsNotificationMgr::GetInstance()->Notify(ocfCalendarViewKind);
    // This walks the list itself, not a copy, so a listener must not add or remove listeners while
    // it is being called.
    for (ICalendarViewKindListener* listener : std::as_const(listeners_))
        listener->CalendarViewKindChanged(kind);
    UpdateNavigationActions();
}

void TCalendarForm::UpdateNavigationActions()
{
    actGotoPreviousDay->setVisible(CanGoByDay());
    actGotoNextDay->setVisible(CanGoByDay());
    actGotoPreviousWeek->setVisible(CanGoByWeek());
    actGotoNextWeek->setVisible(CanGoByWeek());
    actGotoPreviousMonth->setVisible(CanGoByMonth());
    actGotoNextMonth->setVisible(CanGoByMonth());
}

void TCalendarForm::SchedulerViewChanged(SchedulerViewKind kind)
{
    // The page's own view changes set the kind themselves; this follows the control's (the date
    // navigator, the more-events mark).
    if (!showingView_)
        SetViewKindValue(CalendarKindOf(kind));
}

void TCalendarForm::SchedulerSelectionChanged()
{
    // ShowView calls this again once it is done, so nothing is lost by leaving here.
    if (showingView_)
        return;
    TDateTime first = 0;
    TDateTime last = 0;
    GetVisibleDateRange(first, last);
    // The control shows what its storage holds, so a move to other dates needs their events loaded
    // first. This also runs when the selection moves within the same range.
    bridge_->LoadRange(first, last);
    UpdateDateRangeCaptions(first, last);
    UpdateDayCaptions();
    RefreshTaskPaneOfShownDates();
}

void TCalendarForm::UpdateDayCaptions()
{
    const TDateTime day = TDateUtils::DateOf(GetSelectionStart());
    lblWeekYearMonthDayInfo->setText(TKoCalendarUtils::GetDateTextWithSpareCalendar(day));
    lblWeekNumDayNumInfo->setText(TKoCalendarUtils::GetWeekAndDayText(day));
}

void TCalendarForm::UpdateDateRangeCaptions(TDateTime first, TDateTime last)
{
    const TCalendarMgr* calendars = TCalendarMgr::GetInstance(false);
    const TCalendar* main = calendars != nullptr ? calendars->GetMainCalendar() : nullptr;
    // Shared by both calendars, so their texts have the same form: one date when the range is a
    // single day, otherwise two dates joined by the translated format.
    const auto rangeText = [first, last](const TCalendarArithmetic& arithmetic) {
        if (TDateUtils::SameDate(first, last))
            return arithmetic.FormatDate(first);
        return Format(TKoRSStore::GetInstance()->GetDateRangeFmt(),
            {arithmetic.FormatDate(first), arithmetic.FormatDate(last)});
    };
    lblGregorianDateRangeInfo->setText(main != nullptr ? rangeText(*main->GetArithmetic()) : QString());
    const TCalendarArithmetic* spare = TKoCalendarUtils::SpareArithmetic();
    // The spare calendar is shown only if it covers both ends; a range that it covers in part
    // would leave one date it cannot express.
    const bool showSpare = spare != nullptr && spare->IsDateInRange(first) && spare->IsDateInRange(last);
    // Has to be set before PlaceCaptionLabels, which reads it to choose between one line and two.
    lblSpareCalendarDateRangeInfo->setVisible(showSpare);
    lblSpareCalendarDateRangeInfo->setText(
        showSpare ? spare->AppendCalendarName(rangeText(*spare)) : QString());
    PlaceCaptionLabels();
}

void TCalendarForm::SetTimeScale(int minutes)
{
    // Written to the options as well as to the control, because ApplyCalendarOptions reads the
    // scale from there and would otherwise bring back the old one at the next change of options.
    TKoCalendarUtils::FileOptions().DayViewTimeScale = minutes;
    SchedulerOptions options = schdlrMain->Options();
    options.timeScaleMinutes = minutes;
    schdlrMain->SetOptions(options);
}
