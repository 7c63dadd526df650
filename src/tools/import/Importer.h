#pragma once

#include "import/ImportDataProvider.h"
#include "import/ImportFieldMapping.h"
#include "import/ImportOriginalDataParser.h"

#include <QString>

#include <functional>
#include <vector>

class TInfoClass;
class TqrConnectionBase;

// A record of the source as the wizard names it: the line of the source it begins on and its name (the
// record type's title, empty when it had none). A long title is cut after its first 60 characters and
// "...".
struct TImportRecordPlace {
    int Line = 0;
    QString Name;
};

// A record of the source that was not imported, and why. A long value quoted in the reason is cut as a
// long title is.
struct TImportSkippedRecord : TImportRecordPlace {
    QString Reason;
};

// A date column whose order of day and month the source's own dates decided, other than the locale's.
struct TImportDecidedOrder {
    // The source's name of the column, a long one cut as a long title is.
    QString Column;
    // DayFirst or MonthFirst.
    TDayMonthOrder Order = TDayMonthOrder::Locale;
    // The column's dates that only that order reads; 0 where the column follows the columns that
    // hold such dates.
    int OnlyOrderDates = 0;
};

struct TImportResult {
    bool Cancelled = false;
    // Records written; the skipped ones are not counted.
    int Imported = 0;
    // Values of the records written that were longer than their field and were cut to its size.
    int Shortened = 0;
    // Values of the records written that could not be read as their field's type and were left out.
    int Unreadable = 0;
    // Dates of the source that both orders of day and month read, read in the locale's order: in
    // columns without a date that only one order reads, and in columns with such dates of both orders
    // (TImportDayMonthSurvey).
    int UndecidedOrderDates = 0;
    int ConflictingOrderDates = 0;
    // In the source's order; only the columns whose dates decided that dates both orders read were read
    // otherwise than in the locale's order (TImportDayMonthOrders::DecidedOtherwiseThan).
    std::vector<TImportDecidedOrder> DecidedOrders;
    std::vector<TImportSkippedRecord> Skipped;
    // Records written whose end lay before their start and was set to the start.
    std::vector<TImportRecordPlace> MovedEnds;
};

// Writes the records of an import source into the table of one record type, each linked to one group,
// all in one transaction. Before the records are read, the cells of the date columns decide the order
// of day and month in which their dates are read (TImportDayMonthSurvey). A record that fails anywhere, also
// after its row was posted, is rolled back whole and reported as skipped; the records around it are written.
// A text longer than its field is cut to the field's size, as the record classes cut what they store. A value
// that cannot be read as its field's type is left out of its record and counted: its field keeps what a new
// record has, but a date is left empty rather than taking the new record's day; a date its row requires
// that the row's calendar cannot hold skips the record, told by its cells. A record whose end its helper
// moved to its start is told by its line. A cancel, or an error outside one record (from the source or the
// progress receiver), rolls everything back. Secrets of password-bearing records reach the password store
// only together with the commit. The program's settings are read as they were when the run began, with its
// own writes (TSettingsSnapshot).
class TImporter
{
public:
    // Called with the count of records done and the source's record count; setting cancel stops the
    // run after the current record.
    using TProgress = std::function<void(int position, bool& cancel, int total)>;

    // Raises what ends the run; the data file is then as it was.
    static TImportResult Run(IImportFieldMapping& mapping, IImportDataProvider& provider,
        const TProgress& progress, int infoTypeID, int folderID, const IImportOriginalDataParser& parser);
    // The same on a connection and a record class of one's own choice.
    static TImportResult Run(TqrConnectionBase& connection, const TInfoClass& infoClass,
        IImportFieldMapping& mapping, IImportDataProvider& provider, const TProgress& progress,
        int infoTypeID, int folderID, const IImportOriginalDataParser& parser);
};
