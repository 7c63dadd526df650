/*
 * Puts fixed, predictable rows into the four static sources of TKoDefaultRows on construction and
 * empties them on destruction. The sources belong to the class and not to this object, so with two
 * objects alive the first to go would clear them for both.
 */
#include "DefaultRowSources.h"

#include "KoDefaultRows.h"

namespace morvallin::test
{

TTestDefaultRowSources::TTestDefaultRowSources()
{
    TKoDefaultRows::SetCalendarSource([] {
        return QList<TKoDefaultCalendar> {
            {QStringLiteral("{11111111-0000-0000-0000-000000000001}"), QStringLiteral("Lunar"), false},
            {QStringLiteral("{11111111-0000-0000-0000-000000000002}"), QStringLiteral("Gregorian"), true}};
    });
    TKoDefaultRows::SetInfoTypeSource([] {
        QList<TKoDefaultInfoType> types;
        // The number is padded to two digits, so 1 ends its id in 01 and 11 ends it in 11, and the
        // ids keep one length.
        for (int i = 1; i <= 11; ++i)
            types.append(
                {QStringLiteral("{22222222-0000-0000-0000-0000000000%1}").arg(i, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Kind %1").arg(i)});
        return types;
    });
    TKoDefaultRows::SetEventLabelNameSource([](int type) { return QStringLiteral("Event %1").arg(type); });
    TKoDefaultRows::SetTaskLabelNameSource(
        [](int type) { return type == 0 ? QStringLiteral("None") : QStringLiteral("Custom %1").arg(type); });
}

TTestDefaultRowSources::~TTestDefaultRowSources()
{
    TKoDefaultRows::SetCalendarSource({});
    TKoDefaultRows::SetInfoTypeSource({});
    TKoDefaultRows::SetEventLabelNameSource({});
    TKoDefaultRows::SetTaskLabelNameSource({});
}

} // namespace morvallin::test
