/*
 * Shows the event data set of a day range as a two-column tree with a heading per day. Reload
 * opens a new data set, subscribes to its changes and calls Refill, which also runs on each later
 * change and rebuilds the whole tree from the sorted rows. Each row item carries the record's ID
 * and its own start time. OpenRecord needs both, since several rows of a series share one ID and
 * only the start tells them apart.
 */
#include "today/TodayEventViewFram.h"

#include "DataSet.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "forms/qrGraphicsUtils.h"
#include "today/DateRangeEventViewDataSet.h"
#include "today/TodayEventTexts.h"
#include "today/TodayListView.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>

#include <algorithm>
#include <utility>

namespace
{

// Set on column 0 only; it holds the start shown by the row, which for a moved occurrence differs
// from its scheduled time.
constexpr int kTodayStartRole = TTodayListView::IDRole + 1;

struct TTodayEventRow {
    int ID;
    TDateTime Start;
    TDateTime End;
    bool WholeDay;
    QString Subject;
    QString Location;
    // Invalid for the default colour.
    QColor Colour;
};

QList<TTodayEventRow> TodayEventRowsOf(const TDataSet& rows)
{
    // The column positions are looked up once here, not again for each row. The field pointer is
    // dereferenced unchecked, so the query has to deliver all seven columns.
    const auto column = [&rows](const char* name) { return rows.FieldByName(QLatin1String(name))->Index(); };
    const int id = column("C_ID");
    const int start = column("C_StartTime");
    const int end = column("C_EndTime");
    const int wholeDay = column("C_WholeDayFlag");
    const int subject = column("C_Content");
    const int location = column("C_Place");
    const int colour = column("C_Color");
    QList<TTodayEventRow> result;
    result.reserve(rows.RecordCount());
    for (int i = 0; i < rows.RecordCount(); ++i) {
        // Null is tested before toInt, which would turn it into 0 and so into a stored colour
        // instead of the default one.
        const QVariant stored = rows.ValueAt(i, colour);
        result.append({rows.ValueAt(i, id).toInt(), rows.ValueAt(i, start).toDouble(),
            rows.ValueAt(i, end).toDouble(), rows.ValueAt(i, wholeDay).toBool(),
            rows.ValueAt(i, subject).toString(), rows.ValueAt(i, location).toString(),
            stored.isNull() ? QColor() : TGraphicsUtils::FromStoredColor(stored.toInt())});
    }
    // Rows with the same start keep the order the data set gave them, so they don't swap places
    // between refills.
    std::stable_sort(result.begin(), result.end(), [](const TTodayEventRow& a, const TTodayEventRow& b) {
        return TDateUtils::CompareDateTime(a.Start, b.Start) < 0;
    });
    return result;
}

// The time texts of one refill: a busy week's rows share few times of day, and a text in the locale's time
// format takes long to make.
class TTimeTexts
{
public:
    QString Of(const TTodayEventRow& row)
    {
        // Whole-day texts depend on the dates, which the key below leaves out, so they bypass the
        // cache.
        if (row.WholeDay)
            return TTodayEventTexts::TimeText(row.Start, row.End, row.WholeDay);
        // The key is the two times of day in milliseconds. 09:00 to 10:00 gives (32400000,
        // 36000000) on 5 May and on 6 May alike, so both rows share one text.
        const std::pair<int, int> times {TDateUtils::ToQTime(row.Start).msecsSinceStartOfDay(),
            TDateUtils::ToQTime(row.End).msecsSinceStartOfDay()};
        auto found = texts_.constFind(times);
        if (found == texts_.cend())
            found = texts_.insert(times, TTodayEventTexts::TimeText(row.Start, row.End, row.WholeDay));
        return *found;
    }

private:
    QHash<std::pair<int, int>, QString> texts_;
};

} // namespace

TTodayEventViewFrame::TTodayEventViewFrame(QWidget* owner)
    : TTodayEventTaskViewBaseFrame(owner)
{
    setObjectName(QStringLiteral("TodayEventViewFrame"));
    List()->setColumnCount(2);
    List()->header()->setStretchLastSection(true);
    // Within this constructor the call runs this class's own version, which needs the list the
    // base has already made.
    ApplyFonts();
}

TTodayEventViewFrame::~TTodayEventViewFrame()
{
    CloseDataSet();
}

const TInfoClass& TTodayEventViewFrame::InfoClass() const
{
    return TEvent::ClassType();
}

void TTodayEventViewFrame::CloseDataSet()
{
    // The handler captures this frame, so it is taken off while the data set still exists; the ID
    // means nothing to the next data set.
    if (dataSet_ != nullptr)
        dataSet_->RemoveListChangedHandler(listChangedHandler_);
    dataSet_.reset();
}

void TTodayEventViewFrame::Reload(TDateTime firstDay, TDateTime lastDay)
{
    CloseDataSet();
    firstDay_ = TDateUtils::DateOf(firstDay);
    dataSet_ = TDateRangeEventViewDataSet::Open(firstDay, lastDay);
    listChangedHandler_ = dataSet_->AddListChangedHandler([this](IInfoRecordNavigator&) { Refill(); });
    // The handler was added after Open had read the rows, so the first fill has to be asked for.
    Refill();
}

void TTodayEventViewFrame::Refill()
{
    TTodayListView& list = *List();
    // Deletes the old items, so no item pointer may be kept across a refill.
    list.clear();
    // The rows are made apart from the list and join it in one go: a row joining the list tells its view
    // at once, and a busy week has thousands.
    QList<QTreeWidgetItem*> headings;
    TDateTime headingDay = NullDate;
    TTimeTexts timeTexts;
    for (const TTodayEventRow& row : TodayEventRowsOf(dataSet_->DataSet())) {
        const TDateTime day = TDateUtils::DateOf(row.Start);
        // The rows are sorted by start, so those of one day are adjacent and comparing with the
        // last heading is enough: 5 May 09:00, 5 May 14:00 and 6 May 08:00 make two headings. An
        // event still running from before the range gets a heading for its own start day. The
        // isEmpty test ensures that headings.back() exists for the first row.
        if (headings.isEmpty() || !TDateUtils::SameDate(day, headingDay)) {
            headings.append(new QTreeWidgetItem({TTodayEventTexts::GroupText(day, firstDay_), QString()}));
            TTodayListView::MakeHeading(*headings.back());
            headingDay = day;
        }
        auto* item = new QTreeWidgetItem(
            headings.back(), {timeTexts.Of(row), TTodayEventTexts::SubjectText(row.Subject, row.Location)});
        for (int column = 0; column < 2; ++column) {
            item->setData(column, TTodayListView::IDRole, row.ID);
            // The label's colour fills the row.
            if (row.Colour.isValid())
                item->setBackground(column, row.Colour);
        }
        item->setData(0, kTodayStartRole, row.Start);
    }
    // The list takes ownership of the headings and, through them, of the rows.
    list.addTopLevelItems(headings);
    // Spanning has an effect only on an item that is already in a tree, so this can't move into
    // the loop above.
    for (QTreeWidgetItem* heading : std::as_const(headings))
        heading->setFirstColumnSpanned(true);
    list.expandAll();
    list.FitColumnToTexts(0);
}

void TTodayEventViewFrame::ApplyFonts()
{
    TTodayEventTaskViewBaseFrame::ApplyFonts();
    List()->FitColumnToTexts(0);
}

void TTodayEventViewFrame::OpenRecord(QTreeWidgetItem& item)
{
    if (!HasEditor())
        return;
    // Both values are copied out before an editor opens, because a refill deletes the item.
    const int id = item.data(0, TTodayListView::IDRole).toInt();
    const TDateTime rowStart = item.data(0, kTodayStartRole).toDouble();
    const auto event = TDomainObject::Create<TEvent>(id);
    // A changed occurrence is addressed by the time it was scheduled at, not by where it was moved.
    const TDateTime scheduled = event->IsRecurring() && event->GetHasSpecialItem()
        ? dataSet_->ScheduledOccurrenceOf(*event, rowStart)
        : NullDate;
    // Series without changed occurrences, and single events, arrive here with the null date and
    // open as a whole record. So does an unchanged occurrence of a series that has changed ones
    // elsewhere.
    if (!TDateUtils::IsNullDate(scheduled) && event->IsChangedOccurrence(scheduled))
        TEditInfoBaseForm::EditOccurrence(
            qApp->activeWindow(), TEvent::ClassType(), id, scheduled, NullInteger);
    else
        TEditInfoBaseForm::EditRecord(qApp->activeWindow(), TEvent::ClassType(), id, NullInteger);
}
