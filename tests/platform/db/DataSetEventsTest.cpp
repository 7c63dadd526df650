/*
 * Fixes which notifications a data set sends and in what order: events to its handlers, validate
 * and change calls of its fields, and signals of an attached source. The table-driven test loads
 * two rows, brings the set to a start state and only then attaches a log, so the recorded names
 * belong to the tested action alone. Later tests use handlers that interfere, by replacing
 * themselves, throwing or writing the field again, and check what holds afterwards. The last ones
 * count a source's signals while controls are disabled and destroy source and data set in either
 * order.
 */
#include "DataSetTestRows.h"
#include "DataSource.h"
#include "DatabaseError.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Records every event of a data set, and every field change, as a list of names.
class EventLog
{
public:
    // The handlers capture this, so the log must not move, and no event may fire once it is gone.
    // The field loop reaches only fields that exist now, so the rows have to be loaded first.
    explicit EventLog(TDataSet& dataSet)
    {
        TDataSetEvents& e = dataSet.Events();
        e.BeforeEdit = Recorder("BeforeEdit");
        e.AfterEdit = Recorder("AfterEdit");
        e.BeforeInsert = Recorder("BeforeInsert");
        e.AfterInsert = Recorder("AfterInsert");
        e.OnNewRecord = Recorder("OnNewRecord");
        e.BeforePost = Recorder("BeforePost");
        e.AfterPost = Recorder("AfterPost");
        e.BeforeCancel = Recorder("BeforeCancel");
        e.AfterCancel = Recorder("AfterCancel");
        e.BeforeDelete = Recorder("BeforeDelete");
        e.AfterDelete = Recorder("AfterDelete");
        e.BeforeScroll = Recorder("BeforeScroll");
        e.AfterScroll = Recorder("AfterScroll");
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            dataSet.Fields()[i]->SetOnValidate(
                [this](TField& f) { names.append(QStringLiteral("Validate ") + f.FieldName()); });
            dataSet.Fields()[i]->SetOnChange(
                [this](TField& f) { names.append(QStringLiteral("Change ") + f.FieldName()); });
        }
    }

    QStringList names;

private:
    // The closure keeps the pointer, not a copy of the text, so name must be a literal or outlive
    // the handler.
    TDataSetNotifyEvent Recorder(const char* name)
    {
        return [this, name](TDataSet&) { names.append(QString::fromLatin1(name)); };
    }
};

TestTable TwoRows()
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger);
    table.rows = {{1}, {2}};
    return table;
}

struct OrderCase {
    const char* name;
    // May be empty, and is then skipped, because calling an empty std::function throws.
    std::function<void(TDataSet&)> prepare;
    std::function<void(TDataSet&)> action;
    QStringList expected;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c)
{
    return out << c.name;
}

// 5 differs from both ids of TwoRows, so the write really alters the field.
void SetId(TDataSet& ds)
{
    ds.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(5);
}

class EventOrder : public testing::TestWithParam<OrderCase>
{
};

TEST_P(EventOrder, EventsFireInOrder)
{
    TDataSet dataSet;
    LoadTable(dataSet, TwoRows());
    if (GetParam().prepare)
        GetParam().prepare(dataSet);
    EventLog log(dataSet);
    GetParam().action(dataSet);
    EXPECT_EQ(log.names, GetParam().expected);
}

// An empty function, for cases that start just as loaded, on the first row.
const std::function<void(TDataSet&)> none;

// An insert reports its scroll within its own pair of events, with OnNewRecord ahead of
// AfterInsert. Cancelling an insert scrolls, as the cursor leaves the new row, while cancelling an
// edit does not. NextAtEof gets BeforeScroll without AfterScroll, because the move is announced
// but reaches nothing. A Locate that finds no row announces nothing at all.
INSTANTIATE_TEST_SUITE_P(Operations, EventOrder,
    testing::Values(OrderCase {"Edit", none, [](TDataSet& ds) { ds.Edit(); }, {"BeforeEdit", "AfterEdit"}},
        OrderCase {"SetField", [](TDataSet& ds) { ds.Edit(); }, SetId, {"Validate C_ID", "Change C_ID"}},
        OrderCase {"Post", [](TDataSet& ds) { ds.Edit(); }, [](TDataSet& ds) { ds.Post(); },
            {"BeforePost", "AfterPost"}},
        OrderCase {"Insert", none, [](TDataSet& ds) { ds.Insert(); },
            {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}},
        OrderCase {"Append", none, [](TDataSet& ds) { ds.Append(); },
            {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}},
        OrderCase {"CancelEdit", [](TDataSet& ds) { ds.Edit(); }, [](TDataSet& ds) { ds.Cancel(); },
            {"BeforeCancel", "AfterCancel"}},
        OrderCase {"CancelInsert", [](TDataSet& ds) { ds.Insert(); }, [](TDataSet& ds) { ds.Cancel(); },
            {"BeforeCancel", "BeforeScroll", "AfterCancel", "AfterScroll"}},
        OrderCase {"Delete", none, [](TDataSet& ds) { ds.Delete(); },
            {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
        OrderCase {"Next", none, [](TDataSet& ds) { ds.Next(); }, {"BeforeScroll", "AfterScroll"}},
        OrderCase {
            "NextAtEof", [](TDataSet& ds) { ds.Last(); }, [](TDataSet& ds) { ds.Next(); }, {"BeforeScroll"}},
        OrderCase {"FirstAndLast", none,
            [](TDataSet& ds) {
                // First fires its pair even though the cursor is already on row 1.
                ds.First();
                ds.Last();
            },
            {"BeforeScroll", "AfterScroll", "BeforeScroll", "AfterScroll"}},
        OrderCase {"MovePostsModifiedEdit",
            [](TDataSet& ds) {
                // The write marks the edit as modified, so the Next that follows posts it. In the
                // case after this one the edit is left untouched, and the same Next cancels it
                // instead.
                ds.Edit();
                SetId(ds);
            },
            [](TDataSet& ds) { ds.Next(); }, {"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}},
        OrderCase {"MoveCancelsCleanEdit", [](TDataSet& ds) { ds.Edit(); }, [](TDataSet& ds) { ds.Next(); },
            {"BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"}},
        OrderCase {"Locate", none, [](TDataSet& ds) { ds.Locate(QStringLiteral("C_ID"), 2); },
            {"BeforeScroll", "AfterScroll"}},
        OrderCase {"LocateMissing", none, [](TDataSet& ds) { ds.Locate(QStringLiteral("C_ID"), 9); }, {}},
        OrderCase {"GotoBookmark", none,
            [](TDataSet& ds) {
                // Three moves give three pairs: on to row 2, back to row 1, and to the bookmarked
                // row 2.
                ds.Next();
                const TBookmark b = ds.GetBookmark();
                ds.First();
                ds.GotoBookmark(b);
            },
            {"BeforeScroll", "AfterScroll", "BeforeScroll", "AfterScroll", "BeforeScroll", "AfterScroll"}},
        OrderCase {"Filter", none,
            [](TDataSet& ds) {
                // The text hides no rows until filtering is switched on, so the two calls together
                // fire one pair, as the cursor goes from id 1 to id 2.
                ds.SetFilter(QStringLiteral("C_ID = 2"));
                ds.SetFiltered(true);
            },
            {"BeforeScroll", "AfterScroll"}},
        OrderCase {"SortKeepsRowWithoutScrolling", none,
            [](TDataSet& ds) { ds.SetSort(QStringLiteral("C_ID DESC")); }, {}},
        OrderCase {"EditOfEmptyInserts",
            [](TDataSet& ds) {
                // Two deletes use up both rows, so Edit finds nothing to edit and starts an
                // insert, with an insert's events.
                ds.Delete();
                ds.Delete();
            },
            [](TDataSet& ds) { ds.Edit(); },
            {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}}));

} // namespace

TEST(DataSetEvents, AfterScrollFiresWhenRowsAreLoaded)
{
    TDataSet dataSet;
    int scrolls = 0;
    // Set before loading: the arrival of both rows counts as one scroll, not one for each row.
    dataSet.Events().AfterScroll = [&](TDataSet&) { ++scrolls; };
    LoadTable(dataSet, TwoRows());
    EXPECT_EQ(scrolls, 1);
}

TEST(DataSetEvents, AHandlerMayReplaceItselfWhileItRuns)
{
    TDataSet dataSet;
    LoadTable(dataSet, TwoRows());
    int calls = 0;
    // The handler clears the very function object it was called from, so the data set has to keep
    // the running handler alive until it returns. The count stays at 1 over two moves, which shows
    // that the replacement took hold.
    dataSet.Events().AfterScroll = [&](TDataSet& ds) {
        ++calls;
        ds.Events().AfterScroll = nullptr;
    };
    dataSet.Next();
    dataSet.Prior();
    EXPECT_EQ(calls, 1);
}

// A record object follows its rows through AfterScroll alone; a scan still walks every row, telling
// it of each on arrival and of the step past the last, and a handler's error still reaches the scan
// with the row moved to.
TEST(DataSetEvents, AScanTellsAnAfterScrollHandlerOfEveryRowItMovesTo)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    std::vector<int> heard;
    dataSet.Events().AfterScroll
        = [&](TDataSet& ds) { heard.push_back(ds.FieldByName(QStringLiteral("C_ID"))->AsInteger()); };
    EXPECT_EQ(VisibleIds(dataSet), (std::vector<int> {1, 2, 3, 4, 5, 6}));
    // Seven calls for six rows: the closing 6 is the step that first reaches Eof and stays on the
    // last row. That step does fire AfterScroll, unlike a Next made when Eof is already set.
    EXPECT_EQ(heard, (std::vector<int> {1, 2, 3, 4, 5, 6, 6}));
    EXPECT_TRUE(dataSet.Eof());

    dataSet.First();
    dataSet.Events().AfterScroll = [](TDataSet&) { throw EDatabaseError(QStringLiteral("refused")); };
    // The handler runs after the move, so its error does not take the move back: row 2 stays
    // current and Bof is cleared.
    EXPECT_THROW(dataSet.Next(), EDatabaseError);
    EXPECT_EQ(dataSet.RecNo(), 2);
    EXPECT_FALSE(dataSet.Bof());
}

TEST(DataSetEvents, ValidateRefusesAValueAndKeepsTheOldOne)
{
    TDataSet dataSet;
    LoadTable(dataSet, TwoRows());
    TField* id = dataSet.FieldByName(QStringLiteral("C_ID"));
    int changes = 0;
    // The handler reads the proposed value through the field itself, which holds -1 while it runs.
    // Throwing brings back the 1, keeps the change handler from being called and leaves the record
    // unmodified.
    id->SetOnValidate([](TField& f) {
        if (f.AsInteger() < 0)
            throw EDatabaseError(QStringLiteral("negative"));
    });
    id->SetOnChange([&](TField&) { ++changes; });
    dataSet.Edit();
    EXPECT_THROW(id->SetAsInteger(-1), EDatabaseError);
    EXPECT_EQ(id->AsInteger(), 1);
    EXPECT_FALSE(dataSet.Modified());
    id->SetAsInteger(3);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(dataSet.Modified());
}

// A change handler sees what the field held before the write that set it off, also when it writes the
// field again from within; outside a change the field's value stands.
TEST(DataSetEvents, AChangeHandlerSeesTheValueBeforeTheChange)
{
    TDataSet dataSet;
    LoadTable(dataSet, TwoRows());
    TField* id = dataSet.FieldByName(QStringLiteral("C_ID"));
    QStringList seen;
    // Writing 5 makes the handler write 6, which calls it again from within. The inner call sees 5
    // as the earlier value, and the outer one sees 3 again once the inner has returned, so each
    // nested write keeps its own. The test for 5 ends the recursion, as 6 does not match it.
    id->SetOnChange([&](TField& f) {
        seen.append(QStringLiteral("%1 to %2").arg(f.ValueBeforeChange().toInt()).arg(f.AsInteger()));
        if (f.AsInteger() == 5)
            f.SetAsInteger(6);
        seen.append(QStringLiteral("still %1").arg(f.ValueBeforeChange().toInt()));
    });
    dataSet.Edit();
    id->SetAsInteger(3);
    id->SetAsInteger(5);
    EXPECT_EQ(seen,
        QStringList({QStringLiteral("1 to 3"), QStringLiteral("still 1"), QStringLiteral("3 to 5"),
            QStringLiteral("5 to 6"), QStringLiteral("still 5"), QStringLiteral("still 3")}));
    EXPECT_EQ(id->ValueBeforeChange().toInt(), 6);
}

TEST(DataSetControls, DisableControlsIsCountedAndSourcesHearOnceAtTheEnd)
{
    TDataSet dataSet;
    LoadTable(dataSet, TwoRows());
    TDataSource source;
    source.SetDataSet(&dataSet);
    int dataChanges = 0;
    int stateChanges = 0;
    TField* changedField = nullptr;
    // The signal names the field that was written, or passes null when the news is not about a
    // single field, as after the last EnableControls below.
    QObject::connect(&source, &TDataSource::DataChanged, [&](TField* field) {
        ++dataChanges;
        changedField = field;
    });
    QObject::connect(&source, &TDataSource::StateChanged, [&] { ++stateChanges; });

    dataSet.Next();
    EXPECT_EQ(dataChanges, 1);
    dataSet.Edit();
    EXPECT_EQ(stateChanges, 1);
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(8);
    EXPECT_EQ(changedField, dataSet.FieldByName(QStringLiteral("C_ID")));
    dataSet.Post();
    // Edit and Post each changed the state once; the field write between them did not.
    EXPECT_EQ(stateChanges, 2);

    dataChanges = 0;
    stateChanges = 0;
    dataSet.DisableControls();
    // Disabled twice, so the first EnableControls below only lowers the count and the source stays
    // silent until the second.
    dataSet.DisableControls();
    EXPECT_TRUE(dataSet.ControlsDisabled());
    dataSet.First();
    // The Next below ends this edit, since moving off an untouched edit cancels it. The set is
    // therefore browsing again when the controls come back, and no state change is due.
    dataSet.Edit();
    dataSet.EnableControls();
    EXPECT_TRUE(dataSet.ControlsDisabled());
    dataSet.Next();
    EXPECT_EQ(dataChanges + stateChanges, 0);
    dataSet.EnableControls();
    EXPECT_FALSE(dataSet.ControlsDisabled());
    EXPECT_EQ(dataChanges, 1);
    EXPECT_EQ(stateChanges, 0) << "the state is the one it was when controls were disabled";
    EXPECT_EQ(changedField, nullptr);
    dataSet.EnableControls();
    EXPECT_FALSE(dataSet.ControlsDisabled()) << "an extra EnableControls is ignored";
}

TEST(DataSetControls, SourceAndDataSetForgetEachOther)
{
    auto dataSet = std::make_unique<TDataSet>();
    TDataSource source;
    EXPECT_EQ(source.State(), dsInactive);
    // Attached while the set is still closed, so the source's state has to follow the set when the
    // rows arrive.
    source.SetDataSet(dataSet.get());
    LoadTable(*dataSet, TwoRows());
    EXPECT_EQ(source.State(), dsBrowse);
    dataSet.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
    {
        TDataSet other;
        auto shortLived = std::make_unique<TDataSource>();
        shortLived->SetDataSet(&other);
        shortLived.reset();
        LoadTable(other, TwoRows()); // must not reach the deleted source
    }
}
