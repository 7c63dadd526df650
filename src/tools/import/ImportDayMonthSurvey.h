#pragma once

#include "import/CsvDateFormats.h"

#include <QDate>
#include <QVariant>

#include <vector>

// How the order of day and month of one date column was decided.
struct TImportColumnDayMonthOrder {
    TDayMonthOrder Order = TDayMonthOrder::Locale;
    // The column's dates that only Order reads, which decided it; 0 where the column follows the
    // evidence of other columns, and for the locale's order.
    int OnlyOrderDates = 0;
    // The column's dates that both orders read, as different days.
    int EitherOrderDates = 0;
};

// The order of day and month in each date column of an import source, and the dates that both orders
// read which are read in the locale's order for want of a date that tells.
struct TImportDayMonthOrders {
    // By source column; the locale's order for a column without a decision and beyond the last column.
    std::vector<TImportColumnDayMonthOrder> Columns;
    // Dates both orders read, in columns that hold no date that only one order reads.
    int Undecided = 0;
    // Dates both orders read, in columns that hold dates only the day first reads and dates only the
    // month first reads.
    int Conflicting = 0;

    TDayMonthOrder Of(int column) const;
    // Whether the column's dates decided an order other than the locale's, which read dates that both
    // orders read: its own, or those of the columns that follow its evidence. Elsewhere no date was read
    // otherwise than the locale's order reads it.
    bool DecidedOtherwiseThan(TDayMonthOrder localeOrder, int column) const;
};

// Looks at the cells of a source's date columns before its records are read. A date that only one
// order reads as a day of the calendar ("25/09/1988", not "31/04/1990") is evidence of that order.
// Evidence of one order alone decides every column; evidence of both decides each column by its own
// evidence, and a column with evidence of both or of neither is left to the locale's order.
class TImportDayMonthSurvey
{
public:
    // Years of two digits are placed around today as the import places them.
    TImportDayMonthSurvey(int columnCount, QDate today);

    // The window is the one in which the column's years of two digits are read.
    void Look(int column, const QVariant& cell, TTwoDigitYearWindow window);
    TImportDayMonthOrders Decide() const;

private:
    struct TEvidence {
        int DayFirst = 0;
        int MonthFirst = 0;
        int EitherOrder = 0;
    };
    std::vector<TEvidence> columns_;
    QDate today_;
};
