/*
 * Builds the navigation pane for the calendar and today pages: an outer frame that switches the
 * work page, holding an inner frame with new-item links and view options. A link click is
 * forwarded to whichever page the outer frame's listener shows at that moment. The option controls
 * are a view of the file options: a user's change is written there and announced through the
 * notification manager, and announced changes refill the controls. The mode given at construction
 * decides which option panel is used. The Today page's class is supplied at registration and kept
 * in one shared slot, so it must be registered before that page is shown.
 */
#include "page/CalendarsNavigatorFram.h"

#include "AppInfo.h"
#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "controls/qrWrapCheckBox.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "events/Task.h"
#include "main/NavigatorFactory.h"
#include "main/OptionsOpener.h"
#include "main/WorkPageBaseFrm.h"
#include "page/CalendarFrm.h"
#include "page/KoCalendarUtils.h"
#include "qrFormat.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The object name is what tells the bars apart, as both frames build theirs here. The parent owns
// the returned bar.
QWidget* SeparatorBar(QWidget* parent, const char* name)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setFrameShape(QFrame::HLine);
    bar->setFrameShadow(QFrame::Sunken);
    return bar;
}

// A blue link that shows the action: its text, and its visibility (a tool button shows its action
// whatever the action's visibility, so the button follows it).
QToolButton* LinkButton(QWidget* parent, QAction* action)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(action->objectName() + QStringLiteral("Link"));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { color: #0000ff; border: none; }"));
    // Only changes made after this connection reach the button, so an action hidden earlier needs
    // its button hidden by the caller. Passing the button as context ends the connection when the
    // button is destroyed.
    QObject::connect(action, &QAction::visibleChanged, button,
        [button, action] { button->setVisible(action->isVisible()); });
    return button;
}

// The slot is created on first use and returned by reference, so registration can fill it and
// later reads see the current value. It is empty until RegisterTodayNavigator has stored a page
// class.
TWorkPageClass& TodayPageClass()
{
    static TWorkPageClass pageClass;
    return pageClass;
}

} // namespace

// The outer frame is still under construction when it passes itself here, so the constructor only
// keeps the reference and asks it nothing. The check boxes take the option panels as parents in
// the initialiser list, which requires the panels to be declared before them in the class.
TCalendarNavigatorFrame::TCalendarNavigatorFrame(
    TCalendarNavigatorMode mode, IWorkPageNavigator& outer, QWidget* owner)
    : TqrBaseFrame(owner)
    , pnlActionSepBar(new QLabel(this))
    , pnlOptionsSepBar(SeparatorBar(this, "pnlOptionsSepBar"))
    , pnlCalendarOptions(new QWidget(this))
    , cbWorkTimeOnly(new TqrWrapCheckBox(QStringLiteral("Work time &only"), pnlCalendarOptions))
    , cbCompressWeekEnd(new TqrWrapCheckBox(QStringLiteral("&Compress weekend"), pnlCalendarOptions))
    , cbAllDayEventsOnly(new TqrWrapCheckBox(QStringLiteral("All day events &only"), pnlCalendarOptions))
    , pnlTodayOptions(new QWidget(this))
    , cbShowDaysInToday(new QComboBox(pnlTodayOptions))
    , cbShowNoEndTimeTask(
          new TqrWrapCheckBox(QStringLiteral("&Include tasks with no due date"), pnlTodayOptions))
    , cbHideCompletedTask(new TqrWrapCheckBox(QStringLiteral("Hide &completed tasks"), pnlTodayOptions))
    , mode_(mode)
    , outer_(outer)
{
    setObjectName(QStringLiteral("CalendarNavigatorFrame"));
    pnlActionSepBar->setObjectName(QStringLiteral("pnlActionSepBar"));
    pnlCalendarOptions->setObjectName(QStringLiteral("pnlCalendarOptions"));
    cbWorkTimeOnly->setObjectName(QStringLiteral("cbWorkTimeOnly"));
    cbCompressWeekEnd->setObjectName(QStringLiteral("cbCompressWeekEnd"));
    cbAllDayEventsOnly->setObjectName(QStringLiteral("cbAllDayEventsOnly"));
    QFont barFont = pnlActionSepBar->font();
    barFont.setBold(true);
    pnlActionSepBar->setFont(barFont);
    // The caption can contain inserted text such as the product name; plain text keeps characters
    // like < from being read as markup.
    pnlActionSepBar->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(pnlActionSepBar);
    // Creates one action with its link button and ties it to a member function of the page
    // interface. The member pointer is copied into the click handler, so it outlives this call.
    // Buttons appear in the order of the calls below.
    const auto link
        = [this, layout](const char* name, const char* text, void (ICalendarViewAction::*create)()) {
              auto* action = new QAction(QString::fromUtf8(text), this);
              action->setObjectName(QLatin1String(name));
              connect(action, &QAction::triggered, this, [this, create] {
                  // The page is looked up on each click because it can change during the frame's
                  // life; with no suitable page the click does nothing.
                  if (ICalendarViewAction* page = ViewAction())
                      (page->*create)();
              });
              layout->addWidget(LinkButton(this, action));
              return action;
          };
    actNewEvent = link("actNewEvent", "&New Event", &ICalendarViewAction::NewEvent);
    actNewWholeDayEvent
        = link("actNewWholeDayEvent", "New A&ll Day Event", &ICalendarViewAction::NewWholeDayEvent);
    actNewRecurrenceEvent
        = link("actNewRecurrenceEvent", "New &Recurring Event", &ICalendarViewAction::NewRecurrenceEvent);
    actNewTask = link("actNewTask", "New Tas&k", &ICalendarViewAction::NewTask);
    actNewDiary = link("actNewDiary", "New &Diary Entry", &ICalendarViewAction::NewDiary);
    layout->addSpacing(6);
    layout->addWidget(pnlOptionsSepBar);
    auto* options = new QVBoxLayout(pnlCalendarOptions);
    options->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* box : {cbWorkTimeOnly, cbCompressWeekEnd, cbAllDayEventsOnly}) {
        options->addWidget(box);
        // The clicked signal comes from user clicks and not from setChecked, so refilling the
        // boxes in UpdateCalendarOptions does not write the options back.
        connect(box, &QCheckBox::clicked, this, &TCalendarNavigatorFrame::OptionClicked);
    }
    layout->addWidget(pnlCalendarOptions);
    CreateTodayOptions();
    layout->addWidget(pnlTodayOptions);
    layout->addStretch(1);
    // One of the two panels stays hidden for the frame's whole life, since each update method
    // returns at once in the other mode.
    pnlCalendarOptions->setVisible(mode_ == TCalendarNavigatorMode::Calendar);
    pnlTodayOptions->setVisible(mode_ == TCalendarNavigatorMode::Today);

    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TCalendarNavigatorFrame::OptionsChanged);
    // The first fill is done by hand, as notifications only report later changes. The links must
    // exist by now because UpdateLinks sets their actions' visibility.
    UpdateLinks();
    UpdateCalendarOptions();
    UpdateTodayOptions();
}

// Must run before UpdateTodayOptions, which selects an entry by index in the list filled here.
void TCalendarNavigatorFrame::CreateTodayOptions()
{
    pnlTodayOptions->setObjectName(QStringLiteral("pnlTodayOptions"));
    cbShowDaysInToday->setObjectName(QStringLiteral("cbShowDaysInToday"));
    cbShowNoEndTimeTask->setObjectName(QStringLiteral("cbShowNoEndTimeTask"));
    cbHideCompletedTask->setObjectName(QStringLiteral("cbHideCompletedTask"));
    // Entry i stands for i + 1 days: index 0 is 1 day and index 99 is 100 days. Both the reading
    // and the writing of the option rely on this offset.
    for (int days = 1; days <= 100; ++days)
        cbShowDaysInToday->addItem(QString::number(days));
    auto* label = new QLabel(QStringLiteral("&Show entries in these days:"), pnlTodayOptions);
    // The buddy makes the label's mnemonic move the focus to the combo box.
    label->setBuddy(cbShowDaysInToday);
    label->setWordWrap(true);
    auto* options = new QVBoxLayout(pnlTodayOptions);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(label);
    options->addWidget(cbShowDaysInToday);
    options->addWidget(cbShowNoEndTimeTask);
    options->addWidget(cbHideCompletedTask);
    connect(cbShowDaysInToday, &QComboBox::activated, this, &TCalendarNavigatorFrame::TodayOptionChanged);
    for (QCheckBox* box : {cbShowNoEndTimeTask, cbHideCompletedTask})
        connect(box, &QCheckBox::clicked, this, &TCalendarNavigatorFrame::TodayOptionChanged);
}

TCalendarNavigatorFrame::~TCalendarNavigatorFrame()
{
    // The manager may already be gone, in which case there is nothing to unregister from.
    // Otherwise the listener has to be removed, since it is bound to this object.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TCalendarNavigatorFrame::OptionsChanged);
}

void TCalendarNavigatorFrame::SetCaption(const QString& text)
{
    pnlActionSepBar->setText(QLatin1Char(' ') + text);
}

// Returns null when there is no listener, no page, or a page that does not implement the
// interface. The dynamic_cast crosses from the page's widget type to the interface, so the page
// class needs no other link to this frame.
ICalendarViewAction* TCalendarNavigatorFrame::ViewAction() const
{
    IWorkPageNavigatorListener* listener = outer_.GetListener();
    return listener != nullptr ? dynamic_cast<ICalendarViewAction*>(listener->GetWorkPage()) : nullptr;
}

void TCalendarNavigatorFrame::UpdateLinks()
{
    // A link that would open an editor the record type does not have yet stays hidden.
    const bool events = TEditInfoBaseForm::HasEditFormClass(TEvent::ClassType());
    // The three event links share one editor, so they appear or vanish together. Setting the
    // action is enough, as its button follows the visibleChanged signal.
    for (QAction* action : {actNewEvent, actNewWholeDayEvent, actNewRecurrenceEvent})
        action->setVisible(events);
    actNewTask->setVisible(TEditInfoBaseForm::HasEditFormClass(TTask::ClassType()));
    actNewDiary->setVisible(TEditInfoBaseForm::HasEditFormClass(TDiary::ClassType()));
}

// The flags are a bit set, so one notification can refresh both groups; the update methods
// themselves ignore the group that does not belong to the mode.
void TCalendarNavigatorFrame::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & (ocfCalendarViewKind | ocfCalendar))
        UpdateCalendarOptions();
    if (flags & ocfTodayPage)
        UpdateTodayOptions();
}

void TCalendarNavigatorFrame::UpdateTodayOptions()
{
    if (mode_ != TCalendarNavigatorMode::Today)
        return;
    // The boxes report only the user's changes (activated, clicked): setting them here stores nothing.
    const TGeneralFileOptions& options = TKoCalendarUtils::FileOptions();
    // A stored value outside the list is shown as the nearest entry: 0 becomes 1 day at index 0,
    // and 250 becomes 100 days at index 99. The file keeps its own value until the user changes
    // one of these controls.
    cbShowDaysInToday->setCurrentIndex(std::clamp(options.ShowDaysInToday, 1, 100) - 1);
    cbShowNoEndTimeTask->setChecked(options.ShowNoEndTimeTaskInTodayTaskView);
    cbHideCompletedTask->setChecked(options.HideCompletedTaskInTodayTaskView);
}

// Writes all three options whichever control was used, so the untouched ones must already show the
// file's values. A clamped day count is therefore stored too: 250 shown as 100 is saved as 100
// when a box is clicked.
void TCalendarNavigatorFrame::TodayOptionChanged()
{
    TGeneralFileOptions& options = TKoCalendarUtils::FileOptions();
    options.ShowDaysInToday = cbShowDaysInToday->currentIndex() + 1;
    options.ShowNoEndTimeTaskInTodayTaskView = cbShowNoEndTimeTask->isChecked();
    options.HideCompletedTaskInTodayTaskView = cbHideCompletedTask->isChecked();
    // Sent after the options are stored, so that listeners read the new values.
    TOptionsNotificationMgr::GetInstance()->Notify(ocfTodayPage);
}

// Shows just the boxes that apply to the current view kind. The pairing of kind, box and option
// field must match the switch in OptionClicked, or a click would be saved to a different field
// than the one displayed.
void TCalendarNavigatorFrame::UpdateCalendarOptions()
{
    if (mode_ != TCalendarNavigatorMode::Calendar)
        return;
    const TGeneralFileOptions& options = TKoCalendarUtils::FileOptions();
    const TCalendarViewKind kind = options.CalendarViewKind;
    // A kind not named below would leave the panel visible with no box in it.
    QR_ASSERT(static_cast<int>(kind) <= 5);
    const bool workTime = kind == cvkDay || kind == cvkWorkWeek || kind == cvkTimeGrid;
    cbWorkTimeOnly->setVisible(workTime);
    // One box serves two options: the time grid has its own, while day and work week share the
    // other. Checking it in the work week view therefore also shows it checked in the day view.
    cbWorkTimeOnly->setChecked(
        kind == cvkTimeGrid ? options.TimeGridViewWorkTimeOnly : options.DayViewWorkTimeOnly);
    cbCompressWeekEnd->setVisible(kind == cvkMonth);
    cbCompressWeekEnd->setChecked(options.MonthViewCompressWeekEnd);
    cbAllDayEventsOnly->setVisible(kind == cvkYear);
    cbAllDayEventsOnly->setChecked(options.YearViewAllDayEventsOnly);
    // The week view has no options here, so the panel goes together with the bar above it.
    pnlOptionsSepBar->setVisible(kind != cvkWeek);
    pnlCalendarOptions->setVisible(kind != cvkWeek);
}

// The view kind in the file options, not the clicked box, decides which field is written. That
// works because UpdateCalendarOptions leaves at most one box visible for a kind.
void TCalendarNavigatorFrame::OptionClicked()
{
    TGeneralFileOptions& options = TKoCalendarUtils::FileOptions();
    switch (options.CalendarViewKind) {
    case cvkDay:
    case cvkWorkWeek:
        options.DayViewWorkTimeOnly = cbWorkTimeOnly->isChecked();
        break;
    case cvkTimeGrid:
        options.TimeGridViewWorkTimeOnly = cbWorkTimeOnly->isChecked();
        break;
    case cvkMonth:
        options.MonthViewCompressWeekEnd = cbCompressWeekEnd->isChecked();
        break;
    case cvkYear:
        options.YearViewAllDayEventsOnly = cbAllDayEventsOnly->isChecked();
        break;
    // The panel is hidden for this kind, so there is no box to store.
    case cvkWeek:
        break;
    }
    TOptionsNotificationMgr::GetInstance()->Notify(ocfCalendar);
}

TCalendarsNavigatorFrame::TCalendarsNavigatorFrame(TCalendarNavigatorMode mode, QWidget* owner)
    : TWorkPageNavigatorFrame(owner)
    , inner_(new TCalendarNavigatorFrame(mode, *this, this))
    , lblCustomizeCurrView(nullptr)
    , current_(mode == TCalendarNavigatorMode::Today ? wpkToday : wpkCalendar)
{
    setObjectName(QStringLiteral("CalendarsNavigatorFrame"));
    auto* customize = new QAction(QStringLiteral("C&ustomize Current View..."), this);
    customize->setObjectName(QStringLiteral("lblCustomizeCurrView"));
    // Set before LinkButton connects to the action, so the button misses this change and its
    // visibility is copied by hand below.
    customize->setVisible(HasOptionsOpener());
    connect(customize, &QAction::triggered, this, &TCalendarsNavigatorFrame::CustomizeCurrentView);
    auto* pnlLinks = new QWidget(this);
    pnlLinks->setObjectName(QStringLiteral("pnlLinks"));
    lblCustomizeCurrView = LinkButton(pnlLinks, customize);
    lblCustomizeCurrView->setVisible(customize->isVisible());
    auto* links = new QVBoxLayout(pnlLinks);
    links->setContentsMargins(4, 4, 4, 4);
    links->addWidget(lblCustomizeCurrView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the inner frame all spare height and keeps the customise link at the
    // bottom.
    layout->addWidget(inner_, 1);
    layout->addWidget(SeparatorBar(this, "pnlLinksSepBar"));
    layout->addWidget(pnlLinks);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    inner_->SetCaption(mode == TCalendarNavigatorMode::Today
            ? Format(texts.GetKoToday_LongFmt(), {TAppInfo::GetProductName()})
            : Format(texts.GetMyFmt(), {texts.GetCalendar()}));
}

// Switches to the page chosen by current_, provided the listener lets the present page go. The
// order matters: consent is asked first, the edit is cancelled only once leaving is allowed, then
// the page is shown and captioned, and WorkPageShown comes last. Without a listener nothing
// happens.
void TCalendarsNavigatorFrame::Activate()
{
    IWorkPageNavigatorListener* listener = GetListener();
    if (listener == nullptr)
        return;
    leaveRefusedMessage_.clear();
    if (!listener->CanLeaveWorkPage(leaveRefusedMessage_)) {
        // Posting delays the message until control is back in the event loop, so the box does not
        // open in the middle of the current call. The event queue takes ownership of the event.
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kReselectMessage)));
        return;
    }
    listener->CancelWorkPageEdit();
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (current_ == wpkToday) {
        listener->ShowWorkPage(TodayPageClass());
        listener->SetWorkPageCaption(texts.GetKoToday());
    } else {
        listener->ShowWorkPage([](QWidget* owner) { return new TCalendarForm(owner); });
        listener->SetWorkPageCaption(texts.GetCalendar());
    }
    listener->WorkPageShown();
}

bool TCalendarsNavigatorFrame::event(QEvent* event)
{
    if (event->type() != QEvent::Type(kReselectMessage))
        return TWorkPageNavigatorFrame::event(event);
    // The text was left by the refused Activate. An empty one means a refusal without explanation,
    // so no box opens, but the event still counts as handled.
    if (!leaveRefusedMessage_.isEmpty())
        TMsgBoxUtils::ShowInformation(leaveRefusedMessage_, this);
    return true;
}

void TCalendarsNavigatorFrame::ShowWorkPage(TWorkPageKind kind, int /*infoTypeID*/)
{
    // The Today page can be requested only after its class has been registered, because Activate
    // hands that class to the listener.
    QR_ASSERT(kind == wpkCalendar || (kind == wpkToday && TodayPageClass()));
    // Must precede Activate, which reads it to choose the page and the caption.
    current_ = kind;
    Activate();
}

void TCalendarsNavigatorFrame::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    kind = current_;
    // The event type is reported for both page kinds, so callers must use kind to tell Today from
    // the calendar.
    infoTypeID = TEvent::ClassType().GetInfoTypeID();
}

void TCalendarsNavigatorFrame::CustomizeCurrentView()
{
    OpenOptions(current_ == wpkToday ? kTodayOptionsPage : kCalendarOptionsPage, this);
}

void RegisterCalendarNavigators()
{
    TNavigatorFactory::RegisterNavigatorClass(
        TNavigatorKind::nkCalendar, [](const TNavBarPanelInfo&, QWidget* owner) -> TWorkPageNavigatorFrame* {
            return new TCalendarsNavigatorFrame(TCalendarNavigatorMode::Calendar, owner);
        });
}

// Passing an empty page class registers an empty navigator class for Today instead of a creator.
// Navigators read the shared slot when they activate, so registering another class also affects
// those already created.
void RegisterTodayNavigator(TWorkPageClass todayPage)
{
    // Stored before the test below, which has to look at the slot because todayPage has been moved
    // from.
    TodayPageClass() = std::move(todayPage);
    TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind::nkToday,
        TodayPageClass() ? [](const TNavBarPanelInfo&, QWidget* owner) -> TWorkPageNavigatorFrame* {
            return new TCalendarsNavigatorFrame(TCalendarNavigatorMode::Today, owner);
        }
                         : TNavigatorFactory::TNavigatorClass());
}
