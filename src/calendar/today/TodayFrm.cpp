/*
 * Lays out the Today page: events and tasks side by side in a splitter, below a caption band with
 * two date lines. The member today_ feeds the date labels, the range both frames load and the
 * dates of a new task; Reload takes it anew from the clock before refreshing them. Page links post
 * an event to the main window, while the New commands share one template that opens the editor
 * with an optional preset. The events' share of the width lives in the options, written when the
 * splitter is dragged and read back on resize.
 */
#include "today/TodayFrm.h"

#include "Clock.h"
#include "DayChangeNotifier.h"
#include "Exception.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "events/Task.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrOfficeTheme.h"
#include "forms/qrUIUtils.h"
#include "holidays/HolidayModule.h"
#include "main/MainFrm.h"
#include "page/CalendarNewItems.h"
#include "page/KoCalendarUtils.h"
#include "qrFormat.h"
#include "records/InfoTypeMgr.h"
#include "recurrence/RecurrenceInfo.h"
#include "secrets/Note.h"
#include "today/DateRangeEventViewDataSet.h"
#include "today/DateRangeTaskViewDataSet.h"
#include "today/TodayEventViewFram.h"
#include "today/TodayLink.h"
#include "today/TodayListView.h"
#include "today/TodayTaskViewFram.h"
#include "today/TodayWelcomePanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

namespace
{

constexpr int kTodayInfoLabelGap = 8;
constexpr int kTodayLinkGap = 8;
// One day: 24 * 60 minutes.
constexpr qint64 kTodayAllDayRemindMinutes = 1440;

TDateTime TodayOfClock()
{
    return TDateUtils::FromQDate(Clock::Current().Today());
}

// Opens the editor on a new record of the class in its type's default group, preset by init.
template <class T> void NewTodayRecord(const std::function<void(T&)>& init = {})
{
    const TInfoClass& infoClass = T::ClassType();
    if (!TEditInfoBaseForm::HasEditFormClass(infoClass))
        return;
    // The preset is captured by value, so the callback holds its own copy and doesn't depend on
    // the caller's function object. An empty one leaves the new record as the editor made it.
    TEditInfoBaseForm::NewRecord(qApp->activeWindow(), infoClass,
        TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoClass.GetInfoTypeID()),
        [init](TInfoObject& record) {
            auto* typed = dynamic_cast<T*>(&record);
            // The editor hands over the base type; a record of another class here would mean that
            // ClassType and T don't belong together.
            QR_ASSERT(typed != nullptr);
            if (init)
                init(*typed);
        });
}

void PostTodayShowWorkPage(TWorkPageKind kind, int infoTypeID)
{
    // Posted, not sent: the main window handles it from the event loop, after the link's click
    // handler has returned. Qt takes ownership of the event and deletes it. Without a main window
    // the click does nothing.
    if (QWidget* mainWindow = TUIUtils::MainForm())
        QCoreApplication::postEvent(mainWindow, new TShowWorkPageEvent(kind, infoTypeID));
}

} // namespace

TTodayForm::TTodayForm(QWidget* owner)
    : TWorkPageBaseForm(owner)
    , lblWeekYearMonthDayInfo(new QLabel(CaptionPanel()))
    , lblWeekNumDayNumInfo(new QLabel(CaptionPanel()))
    , spltrTask(new QSplitter(Qt::Horizontal, this))
    , pnlEvent(new QWidget(spltrTask))
    , pnlTask(new QWidget(spltrTask))
    , lblCalendar(new TTodayLink(QStringLiteral("Calendar"), pnlEvent))
    , lblEvents(new TTodayLink(QStringLiteral("Events"), pnlEvent))
    , lblNewEvent(new TTodayLink(QStringLiteral("&New Event"), pnlEvent))
    , lblTasks(new TTodayLink(QStringLiteral("Tasks"), pnlTask))
    , lblNewTask(new TTodayLink(QStringLiteral("New Tas&k"), pnlTask))
    , today_(TodayOfClock())
    , eventFrame_(new TTodayEventViewFrame(pnlEvent))
    , taskFrame_(new TTodayTaskViewFrame(pnlTask))
{
    setObjectName(QStringLiteral("TodayForm"));
    spltrTask->setObjectName(QStringLiteral("spltrTask"));
    // Both panels joined the splitter by being created as its children, so there is no addWidget
    // for them. Collapsing is off so that a drag can't shrink either one to nothing.
    spltrTask->setChildrenCollapsible(false);
    pnlEvent->setObjectName(QStringLiteral("pnlEvent"));
    pnlTask->setObjectName(QStringLiteral("pnlTask"));
    for (auto [link, name] : {std::pair {lblCalendar, "lblCalendar"}, {lblEvents, "lblEvents"},
             {lblNewEvent, "lblNewEvent"}, {lblTasks, "lblTasks"}, {lblNewTask, "lblNewTask"}})
        link->setObjectName(QLatin1String(name));
    for (auto [label, name] : {std::pair {lblWeekYearMonthDayInfo, "lblWeekYearMonthDayInfo"},
             {lblWeekNumDayNumInfo, "lblWeekNumDayNumInfo"}}) {
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
        label->setFont(QApplication::font("QMenu"));
    }
    // Two lines of date texts beside the page caption.
    CaptionPanel()->setFixedHeight(2 * lblWeekNumDayNumInfo->fontMetrics().height() + 8);

    auto* eventLayout = new QVBoxLayout(pnlEvent);
    eventLayout->setContentsMargins(0, 0, 0, 0);
    eventLayout->setSpacing(0);
    eventLayout->addWidget(SectionCaption(pnlEvent, {lblCalendar, lblEvents}, lblNewEvent));
    eventLayout->addWidget(eventFrame_, 1);
    auto* taskLayout = new QVBoxLayout(pnlTask);
    taskLayout->setContentsMargins(0, 0, 0, 0);
    taskLayout->setSpacing(0);
    taskLayout->addWidget(SectionCaption(pnlTask, {lblTasks}, lblNewTask));
    taskLayout->addWidget(taskFrame_, 1);

    // The panel exists only in this case, which is why the other methods test pnlWelcome for null
    // before using it.
    if (TOptions::GetInstance()->GetFirstTimeToUse()) {
        pnlWelcome = new TTodayWelcomePanel(this);
        connect(pnlWelcome, &TTodayWelcomePanel::ImportHolidaysClicked, this, &TTodayForm::ImportHolidays);
        ContentLayout()->addWidget(pnlWelcome);
    }
    // The stretch factor gives the splitter the height that the welcome panel leaves over.
    ContentLayout()->addWidget(spltrTask, 1);

    connect(lblNewEvent, &TTodayLink::clicked, this, &TTodayForm::NewEvent);
    connect(lblNewTask, &TTodayLink::clicked, this, &TTodayForm::NewTask);
    connect(lblEvents, &TTodayLink::clicked, this,
        [] { PostTodayShowWorkPage(wpkInfo, TEvent::ClassType().GetInfoTypeID()); });
    connect(lblTasks, &TTodayLink::clicked, this,
        [] { PostTodayShowWorkPage(wpkInfo, TTask::ClassType().GetInfoTypeID()); });
    connect(lblCalendar, &TTodayLink::clicked, this, [] { PostTodayShowWorkPage(wpkCalendar, NullInteger); });
    connect(spltrTask, &QSplitter::splitterMoved, this, &TTodayForm::SplitterMoved);
    // A link to an editor the record type does not have yet stays hidden.
    lblNewEvent->setVisible(TEditInfoBaseForm::HasEditFormClass(TEvent::ClassType()));
    lblNewTask->setVisible(TEditInfoBaseForm::HasEditFormClass(TTask::ClassType()));

    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TTodayForm::OptionsChanged);
    // Goes through Reload, not ReloadFrames, because today_ has to move on to the new day first.
    connect(&DayChangeNotifier::Instance(), &DayChangeNotifier::DayChanged, this, &TTodayForm::Reload);
    ApplySplitterColour();
    SetCaption(TKoRSStore::GetInstance()->GetKoToday());
    UpdateInfoLabels();
    ReloadFrames();
}

TTodayForm::~TTodayForm()
{
    // Qt cuts the signal connections by itself when the form goes, but this listener has to be
    // removed by hand.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TTodayForm::OptionsChanged);
}

QWidget* TTodayForm::SectionCaption(QWidget* panel, const QList<TTodayLink*>& left, TTodayLink* right)
{
    auto* caption = new QFrame(panel);
    caption->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(caption);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(kTodayLinkGap);
    // Adding the links to the layout makes them children of the caption frame, whichever panel
    // they were created on. The stretch after them pushes the right-hand link to the far edge.
    for (TTodayLink* link : left)
        layout->addWidget(link);
    layout->addStretch(1);
    layout->addWidget(right);
    return caption;
}

void TTodayForm::LanguageChanged()
{
    TWorkPageBaseForm::LanguageChanged();
    if (pnlWelcome != nullptr)
        pnlWelcome->LanguageChanged();
    SetCaption(TKoRSStore::GetInstance()->GetKoToday());
    UpdateInfoLabels();
}

void TTodayForm::SetCaption(const QString& text)
{
    TWorkPageBaseForm::SetCaption(text);
    // The date labels start where the caption text ends, so a new text moves them.
    PlaceInfoLabels();
}

void TTodayForm::UpdateInfoLabels()
{
    lblWeekYearMonthDayInfo->setText(TKoCalendarUtils::GetDateTextWithSpareCalendar(today_));
    lblWeekNumDayNumInfo->setText(TKoCalendarUtils::GetWeekAndDayText(today_));
    PlaceInfoLabels();
}

void TTodayForm::PlaceInfoLabels()
{
    const QLabel* band = CaptionPanel();
    const int lineHeight = lblWeekNumDayNumInfo->fontMetrics().height() + 2;
    const int left = GetCaptionTextWidth() + kTodayInfoLabelGap;
    const int top = (band->height() - 2 * lineHeight) / 2;
    // A caption 100 wide in a band of 400 puts left at 108 and leaves 400 - 108 - 8 = 284. The
    // lower limit of 0 covers a band narrower than its caption.
    const int width = std::max(0, band->width() - left - kTodayInfoLabelGap);
    lblWeekYearMonthDayInfo->setGeometry(left, top, width, lineHeight);
    lblWeekNumDayNumInfo->setGeometry(left, top + lineHeight, width, lineHeight);
}

void TTodayForm::Reload()
{
    // Has to come first, as the labels and the frames' range are both worked out from today_.
    today_ = TodayOfClock();
    UpdateInfoLabels();
    ReloadFrames();
}

TDateTime TTodayForm::LastDay() const
{
    // The last day is inclusive, hence the - 1: with 7 days from 5 May it is 5 + 7 - 1 = 11 May. A
    // setting of 0 or less counts as 1 and gives today alone.
    return today_ + std::max(1, TKoCalendarUtils::FileOptions().ShowDaysInToday) - 1;
}

void TTodayForm::ReloadFrames()
{
    // Worked out once, so that both frames cover the same days.
    const TDateTime lastDay = LastDay();
    eventFrame_->Reload(today_, lastDay);
    taskFrame_->Reload(today_, lastDay);
}

void TTodayForm::GetPrintSource(TPrintPurpose, TEventOrTask choice, TPrintSource& source)
{
    // Only these two choices have a data set here; past the events branch, the rest of the method
    // takes tasks for granted.
    QR_ASSERT(choice == TEventOrTask::Events || choice == TEventOrTask::Tasks);
    const TDateTime lastDay = LastDay();
    const QString days = PrintDateRangeText(today_, lastDay);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (choice == TEventOrTask::Events) {
        source.InfoTypeID = TEvent::ClassType().GetInfoTypeID();
        source.Title = Format(texts.GetTodayEventsReportTitleFmt(), {days});
        // Opens a data set of its own and hands it over to the source, so printing doesn't share
        // the one that the frame replaces on each Reload. The range is the same as on the page.
        source.UsePrintDataSet(TDateRangeEventViewDataSet::Open(today_, lastDay));
        source.UseDefaultGridSetting(TEvent::ClassType());
        return;
    }
    source.InfoTypeID = TTask::ClassType().GetInfoTypeID();
    source.Title = Format(texts.GetTodayTasksReportTitleFmt(), {days});
    source.UsePrintDataSet(TDateRangeTaskViewDataSet::Open(TodayTaskOptionsOfFile(), today_, lastDay));
    source.UseDefaultGridSetting(TTask::ClassType());
}

void TTodayForm::FocusContent()
{
    eventFrame_->List()->setFocus();
}

void TTodayForm::OptionsChanged(TOptionsChangedFlags flags)
{
    // The flags are bits and several may arrive together, so each is tested by itself.
    if (flags & ocfCalendar)
        UpdateInfoLabels();
    if (flags & ocfTodayPage)
        ReloadFrames();
}

bool TTodayForm::event(QEvent* event)
{
    if (event->type() == InterfaceSchemeChangedEvent) {
        // The colour is written into the style sheet as a fixed name, so a change of scheme shows
        // only once the sheet is built again.
        ApplySplitterColour();
        if (pnlWelcome != nullptr)
            pnlWelcome->SyncScheme();
    }
    // The base gets the event in any case, the scheme change included.
    return TWorkPageBaseForm::event(event);
}

void TTodayForm::ApplySplitterColour()
{
    spltrTask->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }")
                                 .arg(TqrOfficeColors::GetSplitterColor().name()));
}

void TTodayForm::resizeEvent(QResizeEvent* event)
{
    TWorkPageBaseForm::resizeEvent(event);
    // Both the labels' width and the splitter's division depend on the new size, and neither
    // follows it without these calls.
    PlaceInfoLabels();
    ApplyWidthSplit();
}

void TTodayForm::ApplyWidthSplit()
{
    const int width = spltrTask->width();
    // The option holds a fraction, not a number up to 100: a width of 1000 at 0.6 gives the events
    // 600 and, with a handle of 4, the tasks 396.
    const int eventWidth
        = static_cast<int>(std::trunc(width * TOptions::GetInstance()->GetTodayEventWidthPercent()));
    // Setting sizes from code doesn't emit splitterMoved, so a resize leaves the stored share as
    // the user last set it.
    spltrTask->setSizes({eventWidth, std::max(0, width - eventWidth - spltrTask->handleWidth())});
}

void TTodayForm::SplitterMoved()
{
    const int width = spltrTask->width();
    // Stores the same fraction that ApplyWidthSplit reads: 600 of 1000 is kept as 0.6. The test on
    // width prevents a division by zero.
    if (width > 0)
        TOptions::GetInstance()->SetTodayEventWidthPercent(static_cast<double>(pnlEvent->width()) / width);
}

void TTodayForm::ImportHolidays()
{
    // A false result ends it here, with the page and the welcome panel left as they were.
    if (!RunImportHolidays(TUIUtils::MainForm()))
        return;
    Reload();
    if (pnlWelcome != nullptr)
        pnlWelcome->UpdateHolidayRow();
}

void TTodayForm::NewEvent()
{
    NewTodayRecord<TEvent>();
}

void TTodayForm::NewWholeDayEvent()
{
    NewTodayRecord<TEvent>([](TEvent& event) {
        // Runs on the new record inside the editor's callback, so the values are preset before the
        // user sees them.
        event.SetWholeDayFlag(true);
        event.SetRemindBeforeMinutes(kTodayAllDayRemindMinutes);
    });
}

void TTodayForm::NewRecurrenceEvent()
{
    NewTodayRecord<TEvent>([](TEvent& event) {
        // The recurrence takes its length and start from the times the new record already has, so
        // those must be set before this preset runs.
        TRecurrenceInfo::SetDefaults(event.GetRecurrenceInfo(),
            TDateUtils::MinutesBetween(event.GetEndTime(), event.GetStartTime()), event.GetStartTime());
        // Comes last, so that the flag is worked out with the recurrence already in place.
        event.UpdateWholeDayFlag();
    });
}

void TTodayForm::NewTask()
{
    TNewItemContext context;
    // The selection is today as a single day, its end being the next midnight: 5 May 00:00 to 6
    // May 00:00.
    context.SelectionStart = today_;
    context.SelectionFinish = today_ + 1;
    context.Today = today_;
    // The context is captured by value because it is a local of this method.
    NewTodayRecord<TTask>([context](TTask& task) { InitNewTask(task, context); });
}

void TTodayForm::NewDiary()
{
    NewTodayRecord<TDiary>();
}
