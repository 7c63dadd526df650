#include "page/CalendarsNavigatorFram.h"

#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "events/Task.h"
#include "main/NavigatorFactory.h"
#include "main/WorkPageBaseFrm.h"
#include "page/CalendarFrm.h"
#include "page/KoCalendarUtils.h"
#include "qrFormat.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

QWidget* SeparatorBar(QWidget* parent, const char* name)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setFrameShape(QFrame::HLine);
    bar->setFrameShadow(QFrame::Sunken);
    return bar;
}

} // namespace

TCalendarNavigatorFrame::TCalendarNavigatorFrame(IWorkPageNavigator& outer, QWidget* owner)
    : TqrBaseFrame(owner)
    , pnlActionSepBar(new QLabel(this))
    , pnlOptionsSepBar(SeparatorBar(this, "pnlOptionsSepBar"))
    , pnlCalendarOptions(new QWidget(this))
    , cbWorkTimeOnly(new QCheckBox(QStringLiteral("Work time &only"), pnlCalendarOptions))
    , cbCompressWeekEnd(new QCheckBox(QStringLiteral("&Compress weekend"), pnlCalendarOptions))
    , cbAllDayEventsOnly(new QCheckBox(QStringLiteral("All day events &only"), pnlCalendarOptions))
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
    pnlActionSepBar->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(pnlActionSepBar);
    const auto link
        = [this, layout](const char* name, const char* text, void (ICalendarViewAction::*create)()) {
              auto* action = new QAction(QString::fromUtf8(text), this);
              action->setObjectName(QLatin1String(name));
              connect(action, &QAction::triggered, this, [this, create] {
                  if (ICalendarViewAction* page = ViewAction())
                      (page->*create)();
              });
              auto* button = new QToolButton(this);
              button->setObjectName(QLatin1String(name) + QStringLiteral("Link"));
              button->setDefaultAction(action);
              button->setAutoRaise(true);
              button->setCursor(Qt::PointingHandCursor);
              button->setStyleSheet(QStringLiteral("QToolButton { color: #0000ff; border: none; }"));
              // A tool button shows its action whatever the action's visibility: the button follows it.
              connect(action, &QAction::visibleChanged, button,
                  [button, action] { button->setVisible(action->isVisible()); });
              layout->addWidget(button);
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
        connect(box, &QCheckBox::clicked, this, &TCalendarNavigatorFrame::OptionClicked);
    }
    layout->addWidget(pnlCalendarOptions);
    layout->addStretch(1);

    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TCalendarNavigatorFrame::OptionsChanged);
    UpdateLinks();
    UpdateCalendarOptions();
}

TCalendarNavigatorFrame::~TCalendarNavigatorFrame()
{
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TCalendarNavigatorFrame::OptionsChanged);
}

void TCalendarNavigatorFrame::SetCaption(const QString& text)
{
    pnlActionSepBar->setText(QLatin1Char(' ') + text);
}

ICalendarViewAction* TCalendarNavigatorFrame::ViewAction() const
{
    IWorkPageNavigatorListener* listener = outer_.GetListener();
    return listener != nullptr ? dynamic_cast<ICalendarViewAction*>(listener->GetWorkPage()) : nullptr;
}

void TCalendarNavigatorFrame::UpdateLinks()
{
    // A link that would open an editor the record type does not have yet stays hidden.
    const bool events = TEditInfoBaseForm::HasEditFormClass(TEvent::ClassType());
    for (QAction* action : {actNewEvent, actNewWholeDayEvent, actNewRecurrenceEvent})
        action->setVisible(events);
    actNewTask->setVisible(TEditInfoBaseForm::HasEditFormClass(TTask::ClassType()));
    actNewDiary->setVisible(TEditInfoBaseForm::HasEditFormClass(TDiary::ClassType()));
}

void TCalendarNavigatorFrame::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & (ocfCalendarViewKind | ocfCalendar))
        UpdateCalendarOptions();
}

void TCalendarNavigatorFrame::UpdateCalendarOptions()
{
    const TGeneralFileOptions& options = TKoCalendarUtils::FileOptions();
    const TCalendarViewKind kind = options.CalendarViewKind;
    QR_ASSERT(static_cast<int>(kind) <= 5);
    const bool workTime = kind == cvkDay || kind == cvkWorkWeek || kind == cvkTimeGrid;
    cbWorkTimeOnly->setVisible(workTime);
    cbWorkTimeOnly->setChecked(
        kind == cvkTimeGrid ? options.TimeGridViewWorkTimeOnly : options.DayViewWorkTimeOnly);
    cbCompressWeekEnd->setVisible(kind == cvkMonth);
    cbCompressWeekEnd->setChecked(options.MonthViewCompressWeekEnd);
    cbAllDayEventsOnly->setVisible(kind == cvkYear);
    cbAllDayEventsOnly->setChecked(options.YearViewAllDayEventsOnly);
    pnlOptionsSepBar->setVisible(kind != cvkWeek);
    pnlCalendarOptions->setVisible(kind != cvkWeek);
}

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
    case cvkWeek:
        break;
    }
    TOptionsNotificationMgr::GetInstance()->Notify(ocfCalendar);
}

TCalendarsNavigatorFrame::TCalendarsNavigatorFrame(QWidget* owner)
    : TWorkPageNavigatorFrame(owner)
    , inner_(new TCalendarNavigatorFrame(*this, this))
{
    setObjectName(QStringLiteral("CalendarsNavigatorFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner_);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    inner_->SetCaption(Format(texts.GetMyFmt(), {texts.GetCalendar()}));
}

void TCalendarsNavigatorFrame::Activate()
{
    IWorkPageNavigatorListener* listener = GetListener();
    if (listener == nullptr)
        return;
    leaveRefusedMessage_.clear();
    if (!listener->CanLeaveWorkPage(leaveRefusedMessage_)) {
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kReselectMessage)));
        return;
    }
    listener->CancelWorkPageEdit();
    listener->ShowWorkPage([](QWidget* owner) { return new TCalendarForm(owner); });
    listener->SetWorkPageCaption(TKoRSStore::GetInstance()->GetCalendar());
    listener->WorkPageShown();
}

bool TCalendarsNavigatorFrame::event(QEvent* event)
{
    if (event->type() != QEvent::Type(kReselectMessage))
        return TWorkPageNavigatorFrame::event(event);
    if (!leaveRefusedMessage_.isEmpty())
        TMsgBoxUtils::ShowInformation(leaveRefusedMessage_, this);
    return true;
}

void TCalendarsNavigatorFrame::ShowWorkPage(TWorkPageKind kind, int /*infoTypeID*/)
{
    QR_ASSERT(kind == wpkCalendar);
    Activate();
}

void TCalendarsNavigatorFrame::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    kind = wpkCalendar;
    infoTypeID = TEvent::ClassType().GetInfoTypeID();
}

void RegisterCalendarNavigators()
{
    TNavigatorFactory::RegisterNavigatorClass(
        TNavigatorKind::nkCalendar, [](const TNavBarPanelInfo&, QWidget* owner) -> TWorkPageNavigatorFrame* {
            return new TCalendarsNavigatorFrame(owner);
        });
}
