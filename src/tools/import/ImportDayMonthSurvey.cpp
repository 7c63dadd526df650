/*
 * Counts the numeric day-and-month dates in each column by the orders that can read them, then
 * turns the counts into one order per column. Look has to see the cells first, because Decide
 * reads the counts as they stand and leaves them unchanged. The resulting orders answer questions
 * by column without going back to the cells.
 */
#include "import/ImportDayMonthSurvey.h"

#include <algorithm>

TDayMonthOrder TImportDayMonthOrders::Of(int column) const
{
    return column >= 0 && size_t(column) < Columns.size() ? Columns[size_t(column)].Order
                                                          : TDayMonthOrder::Locale;
}

bool TImportDayMonthOrders::DecidedOtherwiseThan(TDayMonthOrder localeOrder, int column) const
{
    // Raises std::out_of_range for a column outside the list, where Of answers the locale's order.
    const TImportColumnDayMonthOrder& decided = Columns.at(size_t(column));
    if (decided.Order == TDayMonthOrder::Locale || decided.Order == localeOrder)
        return false;
    // With a month-first locale, let column 0 hold two dates only the day first reads and column 1
    // four that both orders read. Column 1 is then the follower, and both columns answer true.
    const auto follower = [&decided](const TImportColumnDayMonthOrder& other) {
        return other.Order == decided.Order && other.OnlyOrderDates == 0 && other.EitherOrderDates > 0;
    };
    return decided.EitherOrderDates > 0
        || (decided.OnlyOrderDates > 0 && std::any_of(Columns.begin(), Columns.end(), follower));
}

TImportDayMonthSurvey::TImportDayMonthSurvey(int columnCount, QDate today)
    : columns_(size_t(std::max(columnCount, 0)))
    , today_(today)
{
}

void TImportDayMonthSurvey::Look(int column, const QVariant& cell, TTwoDigitYearWindow window)
{
    if (cell.typeId() != QMetaType::QString || column < 0 || size_t(column) >= columns_.size())
        return;
    const QString text = cell.toString();
    const auto date = TCsvDateFormats::ReadNumericDayMonth(QStringView(text).trimmed());
    if (!date)
        return;
    TEvidence& evidence = columns_[size_t(column)];
    switch (date->OnlyOrder(today_, window)) {
    case TDayMonthOrder::DayFirst:
        ++evidence.DayFirst;
        break;
    case TDayMonthOrder::MonthFirst:
        ++evidence.MonthFirst;
        break;
    case TDayMonthOrder::Locale:
        // Locale also stands for dates that neither order reads, so EitherOrder sorts them out:
        // "03/04/1990" adds 1, "31/04/1990" and "05/05/1990" add 0.
        evidence.EitherOrder += date->EitherOrder() ? 1 : 0;
        break;
    }
}

TImportDayMonthOrders TImportDayMonthSurvey::Decide() const
{
    const auto any = [this](int TEvidence::*kind) {
        return std::any_of(
            columns_.begin(), columns_.end(), [kind](const TEvidence& e) { return e.*kind > 0; });
    };
    const bool dayFirst = any(&TEvidence::DayFirst);
    const bool monthFirst = any(&TEvidence::MonthFirst);
    TImportDayMonthOrders orders;
    for (const TEvidence& evidence : columns_) {
        TImportColumnDayMonthOrder column {TDayMonthOrder::Locale, 0, evidence.EitherOrder};
        // True when exactly one order has evidence anywhere. With evidence of both, or none at
        // all, the branches below look at this column alone.
        if (dayFirst != monthFirst)
            column.Order = dayFirst ? TDayMonthOrder::DayFirst : TDayMonthOrder::MonthFirst;
        else if (evidence.DayFirst > 0 && evidence.MonthFirst == 0)
            column.Order = TDayMonthOrder::DayFirst;
        else if (evidence.MonthFirst > 0 && evidence.DayFirst == 0)
            column.Order = TDayMonthOrder::MonthFirst;
        else if (evidence.DayFirst > 0)
            orders.Conflicting += evidence.EitherOrder;
        else
            orders.Undecided += evidence.EitherOrder;
        if (column.Order != TDayMonthOrder::Locale)
            column.OnlyOrderDates
                = column.Order == TDayMonthOrder::DayFirst ? evidence.DayFirst : evidence.MonthFirst;
        orders.Columns.push_back(column);
    }
    return orders;
}
