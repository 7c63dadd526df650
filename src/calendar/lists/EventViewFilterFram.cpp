/*
 * Turns the chosen kind of event filter into an SQL condition on the start time or the importance,
 * and builds the bar of radio buttons that picks the kind. The bar's constructor hands its choices
 * to the shared base, which makes the buttons. A click stores the kind in the filter, and the
 * condition is put together anew on each call, so it follows the current day.
 */
#include "lists/EventViewFilterFram.h"

#include "events/Event.h"
#include "qrUtils.h"

namespace
{

const QString kFilterStartTime = QStringLiteral("C_StartTime");
// High and highest importance.
constexpr int kEventHighPriority = 3;

} // namespace

QString TEventViewFilter::GetCondition() const
{
    const TDateTime today = Today();
    switch (GetFilterKind()) {
    case efkToday:
        return InDays(kFilterStartTime, today, today + 1);
    case efkLater7Days:
        // Today counts as the first of the seven days: on 10 May this keeps starts from 10 May
        // 00:00 up to, but not including, 17 May 00:00.
        return InDays(kFilterStartTime, today, today + 7);
    case efkLater30Days:
        return InDays(kFilterStartTime, today, today + 30);
    case efkNotOverdue:
        return kFilterStartTime + QStringLiteral(" >= ") + DateLiteral(today);
    case efkOverdue:
        return kFilterStartTime + QStringLiteral(" < ") + DateLiteral(today);
    case efkHighPriority:
        return QStringLiteral("C_Priority >= ") + IntLiteral(kEventHighPriority);
    case efkAll:
        break;
    }
    return QString();
}

TEventViewFilterFrame::TEventViewFilterFrame(QWidget* owner)
    : TKindFilterFrameOf(owner)
{
    setObjectName(QStringLiteral("EventViewFilterFrame"));
    SetUpChoices({
        {"rbAll", "A&ll", TEventViewFilter::efkAll},
        {"rbNotOverdue", "&Not Overdue", TEventViewFilter::efkNotOverdue},
        {"rbOverdue", "&Overdue", TEventViewFilter::efkOverdue},
        {"rbHighPriority", "High &Importance", TEventViewFilter::efkHighPriority},
        {"rbToday", "To&day", TEventViewFilter::efkToday},
        {"rbLater7Days", "Next &7 Days", TEventViewFilter::efkLater7Days},
        {"rbLater30Days", "Next &30 Days", TEventViewFilter::efkLater30Days},
    });
}

std::unique_ptr<TInfoViewFilter> TEventViewFilterFrame::CreateFilter() const
{
    return std::make_unique<TEventViewFilter>();
}

void RegisterEventViewFilter()
{
    RegisterFilterFrameClass(TEvent::ClassType(),
        [](QWidget* owner) -> TInfoViewFilterFrame* { return new TEventViewFilterFrame(owner); });
}
