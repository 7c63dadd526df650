/*
 * Turns the 32-bit values carried by the date tree's nodes into texts, day ranges and SQL
 * conditions. The NodeData functions pack a value, and IsKindNode decides how TextOf and GetRange
 * read it back: as a range kind, or as a year with a month. ConditionOf builds on GetRange, so a
 * node's days are defined in one place. Nothing is stored between calls, and the caller says which
 * day counts as today.
 */
#include "diary/DiaryDateRanges.h"

#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "KoMultiLang.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QLocale>

namespace
{

bool IsValidDateRangeKind(int kind)
{
    return kind >= int(ddrkAll) && kind <= int(ddrkLast30Days);
}

} // namespace

int TDiaryDateRanges::KindNodeData(TDiaryDateRangeKind kind)
{
    QR_ASSERT(IsValidDateRangeKind(int(kind)));
    return int(kind);
}

int TDiaryDateRanges::YearNodeData(int year)
{
    return MonthNodeData(year, 0);
}

// Year 2024 with month 3 gives 2024 * 65536 + 3 = 132644867. A year of 0 would leave the upper
// half empty and read back as a range kind.
int TDiaryDateRanges::MonthNodeData(int year, int month)
{
    return int((quint32(quint16(year)) << 16) | quint16(month));
}

TDiaryDateRangeKind TDiaryDateRanges::KindOf(int data)
{
    QR_ASSERT(IsKindNode(data) && IsValidDateRangeKind(data));
    return TDiaryDateRangeKind(data);
}

int TDiaryDateRanges::YearOf(int data)
{
    // The signed cast undoes the quint16 packing, so a negative year survives the round trip.
    return qint16(quint32(data) >> 16);
}

int TDiaryDateRanges::MonthOf(int data)
{
    return qint16(quint32(data) & 0xFFFF);
}

QString TDiaryDateRanges::TextOf(int data)
{
    TKoRSStore* texts = TKoRSStore::GetInstance();
    if (!IsKindNode(data)) {
        if (MonthOf(data) == 0)
            return Format(texts->GetYearNameFmt(), {YearOf(data)});
        return QLocale().standaloneMonthName(MonthOf(data), QLocale::LongFormat);
    }
    switch (KindOf(data)) {
    case ddrkAll:
        return texts->GetDiaryDateRangeKind_All();
    case ddrkToday:
        return texts->GetDiaryDateRangeKind_Today();
    case ddrkCurrentMonth:
        return texts->GetDiaryDateRangeKind_CurrentMonth();
    case ddrkCurrentYear:
        return texts->GetDiaryDateRangeKind_CurrentYear();
    case ddrkLast7Days:
        return texts->GetDiaryDateRangeKind_Last7Days();
    case ddrkLast30Days:
        return texts->GetDiaryDateRangeKind_Last30Days();
    case ddrkNone:
        break;
    }
    QR_ASSERT(false);
    return QString();
}

void TDiaryDateRanges::GetRange(int data, QDate today, TDateTime& firstDay, TDateTime& lastDay)
{
    const auto set = [&](QDate first, QDate last) {
        firstDay = TDateUtils::FromQDate(first);
        lastDay = TDateUtils::FromQDate(last);
    };
    const auto wholeYear = [&](int year) { set(QDate(year, 1, 1), QDate(year, 12, 31)); };
    const auto wholeMonth = [&](int year, int month) {
        const QDate first(year, month, 1);
        set(first, first.addDays(first.daysInMonth() - 1));
    };
    if (!IsKindNode(data)) {
        if (MonthOf(data) == 0)
            wholeYear(YearOf(data));
        else
            wholeMonth(YearOf(data), MonthOf(data));
        return;
    }
    switch (KindOf(data)) {
    case ddrkAll:
        firstDay = NullDate;
        lastDay = NullDate;
        return;
    case ddrkToday:
        return set(today, today);
    case ddrkCurrentMonth:
        return wholeMonth(today.year(), today.month());
    case ddrkCurrentYear:
        return wholeYear(today.year());
    case ddrkLast7Days:
        // Both ends count, so seven days need a step back of six: on 10 March the range starts on
        // 4 March.
        return set(today.addDays(-6), today);
    case ddrkLast30Days:
        return set(today.addDays(-29), today);
    case ddrkNone:
        break;
    }
    QR_ASSERT(false);
}

QString TDiaryDateRanges::ConditionOf(int data, QDate today)
{
    TDateTime firstDay = NullDate;
    TDateTime lastDay = NullDate;
    GetRange(data, today, firstDay, lastDay);
    if (TDateUtils::IsNullDate(firstDay))
        return QString();
    const TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    // The upper bound is the day after the last one and is excluded, so an entry with a time of
    // day on the last day still matches. For February 2024 the bounds are 1 February and 1 March.
    return Format(QStringLiteral("C_Date >= %s AND C_Date < %s"),
        {connection.DateTimeToSQL(firstDay), connection.DateTimeToSQL(lastDay + 1)});
}
