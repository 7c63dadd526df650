/*
 * Checks a live list over query rows that saves the user's edits through domain objects and
 * follows changes saved elsewhere. The fixture opens two such lists, mine_ and other_, on the same
 * three records. A save or delete by one list, or by an object of its own, sends a notice through
 * the notification manager, and the lists then append, refresh or remove their row. A list takes
 * no notice of its own save, since its row is already up to date. Tests compare the table, the
 * cursors, the hook counters and an observer that counts the notices.
 */
#include "qrLiveDomainDataSet.h"

#include "DatabaseError.h"
#include "DomainTestFile.h"
#include "qrDomainNotificationMgr.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

// Runs the checks and keeps the messages that would have been shown.
class TRecordingCheckRunner : public IDataCheckRunner
{
public:
    // Check adds the message to the shown ones, while TryCheck just hands it back. The tests use
    // this difference to tell a loud check from a silent one.
    bool Check(const std::function<void()>& check) override
    {
        QString message;
        if (TryCheck(check, message))
            return true;
        shown.append(message);
        return false;
    }
    bool TryCheck(const std::function<void()>& check, QString& errorMessage) override
    {
        // Cleared first, so that a passed check never leaves an older message behind.
        errorMessage.clear();
        try {
            check();
            return true;
        } catch (const Exception& e) {
            errorMessage = e.Message();
            return false;
        }
    }
    // There are no controls here whose edits would have to be committed.
    void CommitActiveControlEdit() override { }

    QStringList shown;
};

// A list that counts the rows it follows and accepts what `accepts` says.
class TTestLiveSet : public TLiveDomainDataSet
{
public:
    using TLiveDomainDataSet::TLiveDomainDataSet;

    TTestItem& Item() const { return CurrentAs<TTestItem>(); }
    // Has the signature of an appended-row handler, so a test can register it and see which
    // handlers were called, apart from the AfterAppendRow hook.
    void OnAppended(TDataSet&, TDomainObject& object) { appendedNames.append(object.GetName()); }

    // While this is unset the list accepts every object. A test may set it after loading; it is
    // then asked about later changes.
    std::function<bool(TDomainObject&)> accepts;
    // These count rows changed by following others, so they stay at 0 for what the list saves or
    // deletes itself.
    int appended = 0;
    int refreshed = 0;
    int removed = 0;
    QStringList appendedNames;

protected:
    bool Accepts(TDomainObject& object) override { return !accepts || accepts(object); }
    void AfterAppendRow() override { ++appended; }
    void AfterRefreshRow() override { ++refreshed; }
    void AfterRemoveRow() override { ++removed; }
};

// Counts the notices themselves, whatever the lists make of them, so a record saved twice would
// show up here.
class TCountingObserver : public IDomainObserver
{
public:
    void ObjectInserted(TDomainObject&) override { ++inserted; }
    void ObjectUpdated(TDomainObject&) override { ++updated; }
    void ObjectDeleted(TDomainObject&) override { ++deleted; }

    int inserted = 0;
    int updated = 0;
    int deleted = 0;
};

// A save made by a window of its own.
void saveElsewhere(int id, const std::function<void(TTestItem&)>& change)
{
    // Loads an object of its own by ID, or makes a new one for NullInteger, so that its save is
    // foreign to both lists.
    TDomainPtr<TTestItem> item = TDomainObject::Create<TTestItem>(id);
    change(*item);
    item->Save();
}

class qrLiveDomainDataSetTest : public DomainTest
{
protected:
    void SetUp() override
    {
        DomainTest::SetUp();
        anna_ = InsertRow(QStringLiteral("Anna"), 1);
        bert_ = InsertRow(QStringLiteral("Bert"), 2);
        carl_ = InsertRow(QStringLiteral("Carl"), 3);
        // Each list gets its own rows and its own check runner, so neither sees the other's change
        // except through a notice.
        mine_ = NewSet(mineChecks_);
        other_ = NewSet(otherChecks_);
        Notifications().RegisterInsertObserver(&observer_, TTestItem::ClassType(), true);
        Notifications().RegisterUpdateObserver(&observer_, TTestItem::ClassType(), true);
        Notifications().RegisterDeleteObserver(&observer_, TTestItem::ClassType(), true);
    }

    void TearDown() override
    {
        // The manager was given a pointer to observer_, so it has to be unregistered before the
        // fixture is destroyed.
        Notifications().RegisterInsertObserver(&observer_, TTestItem::ClassType(), false);
        Notifications().RegisterUpdateObserver(&observer_, TTestItem::ClassType(), false);
        Notifications().RegisterDeleteObserver(&observer_, TTestItem::ClassType(), false);
        // The lists must close before the base tears down, since a closing list may still save
        // pending changes to the database.
        mine_.reset();
        other_.reset();
        DomainTest::TearDown();
    }

    std::unique_ptr<TTestLiveSet> NewSet(std::shared_ptr<TRecordingCheckRunner>& checks)
    {
        // The runner is handed back through the parameter and shared with the list, so a test can
        // still read its messages.
        checks = std::make_shared<TRecordingCheckRunner>();
        return std::make_unique<TTestLiveSet>(OpenItems(), TTestItem::ClassType(), checks);
    }

    QStringList Names(TTestLiveSet& set)
    {
        QStringList names;
        // The walk moves the cursor, so its place is saved and restored; otherwise the cursor
        // checks after a call would fail. Call this when the list has no pending edit, because
        // leaving an edited row saves it.
        set.SaveBookmark();
        for (set.First(); !set.Eof(); set.Next())
            names.append(set.Current().GetName());
        set.RestoreBookmark();
        return names;
    }

    int anna_ = 0;
    int bert_ = 0;
    int carl_ = 0;
    std::shared_ptr<TRecordingCheckRunner> mineChecks_;
    std::shared_ptr<TRecordingCheckRunner> otherChecks_;
    std::unique_ptr<TTestLiveSet> mine_;
    std::unique_ptr<TTestLiveSet> other_;
    TDomainNotificationMgr& Notifications() const { return context_->GetNotifications(); }
    TCountingObserver observer_;
};

} // namespace

TEST_F(qrLiveDomainDataSetTest, AnEditedRowIsSavedOnceAndOnlyOtherListsFollowIt)
{
    mine_->LocateByID(bert_);
    mine_->Edit();
    mine_->Item().SetValue(20);
    // No Post is called: moving off the edited row is what saves it.
    mine_->Next();

    EXPECT_EQ(ValueOf(bert_, QStringLiteral("C_Value")).toInt(), 20);
    // One edit must give exactly one notice, which other_ follows and mine_ skips.
    EXPECT_EQ(observer_.updated, 1);
    EXPECT_EQ(mine_->refreshed, 0);
    EXPECT_EQ(mine_->DataSet().RecordCount(), 3);
    ASSERT_TRUE(other_->LocateByID(bert_));
    EXPECT_EQ(other_->Item().Value(), 20);
    EXPECT_EQ(other_->refreshed, 1);
}

TEST_F(qrLiveDomainDataSetTest, HandlersInPlaceBeforeAreStillCalled)
{
    const IDataSetSourcePtr source = OpenItems();
    QStringList calls;
    // These handlers are set on the rows before the list takes them over, so the list has to call
    // them along with its own.
    source->GetDataSet().Events().BeforePost
        = [&calls](TDataSet&) { calls.append(QStringLiteral("before post")); };
    source->GetDataSet().Events().AfterScroll
        = [&calls](TDataSet&) { calls.append(QStringLiteral("after scroll")); };
    {
        TTestLiveSet set(source, TTestItem::ClassType(), std::make_shared<TRecordingCheckRunner>());
        set.Edit();
        set.Item().SetValue(10);
        set.Post();
        set.Next();
        // Post gives the first call and Next the second. Opening the list and editing add none.
        EXPECT_EQ(calls, QStringList({QStringLiteral("before post"), QStringLiteral("after scroll")}));
    }
    // The rows outlive the list: its handlers are gone, the earlier ones are back.
    calls.clear();
    // The move still reaches the earlier handler, now directly and without the list.
    source->GetDataSet().Next();
    EXPECT_EQ(calls, QStringList({QStringLiteral("after scroll")}));
}

// A locate or a walk over the rows with the controls disabled is told to the after-scroll handlers once,
// when the controls are enabled again, with the record the cursor rests on.
TEST_F(qrLiveDomainDataSetTest, MovesWhileTheControlsAreDisabledAreToldOnceAtTheEnd)
{
    struct TScrollRecorder {
        // Notes the record the cursor is on when the handler runs, not the one where a move began.
        void Scrolled(TDataSet&) { names.append(set->Current().GetName()); }
        TTestLiveSet* set = nullptr;
        QStringList names;
    } recorder;
    recorder.set = mine_.get();
    mine_->AddAfterScrollHandler(
        TLiveDomainDataSet::TAfterScrollHandler(&recorder, &TScrollRecorder::Scrolled));
    // With the controls enabled, this move is told at once, which gives the first "Bert".
    mine_->LocateByID(bert_);
    {
        // Disables the controls until the end of this block. The two moves inside are then told as
        // one, with Carl as the resting place.
        const TDisabledControls disabled(mine_->DataSet());
        mine_->First();
        mine_->LocateByID(carl_);
        EXPECT_EQ(recorder.names, QStringList {QStringLiteral("Bert")});
    }
    EXPECT_EQ(recorder.names, (QStringList {QStringLiteral("Bert"), QStringLiteral("Carl")}));
    // Controls disabled and enabled without a move tell nothing.
    mine_->DataSet().DisableControls();
    mine_->DataSet().EnableControls();
    EXPECT_EQ(recorder.names.size(), 2);
}

TEST_F(qrLiveDomainDataSetTest, ARecordInsertedElsewhereIsAppendedAndTheCursorStays)
{
    other_->LocateByID(bert_);
    other_->AddAppendedRowHandler({other_.get(), &TTestLiveSet::OnAppended});
    // Adding the same handler twice must not call it twice: a single "Dora" is expected below.
    other_->AddAppendedRowHandler({other_.get(), &TTestLiveSet::OnAppended});
    mine_->DataSet().Append();
    mine_->Current().SetName(QStringLiteral("Dora"));
    mine_->Post();

    EXPECT_EQ(CountRows(), 4);
    EXPECT_EQ(observer_.inserted, 1);
    // The new row is already in mine_, so following its own notice would add it a second time and
    // give 5 rows.
    EXPECT_EQ(mine_->appended, 0);
    EXPECT_EQ(mine_->DataSet().RecordCount(), 4);
    EXPECT_EQ(other_->appendedNames, QStringList({QStringLiteral("Dora")}));
    // The row was appended without the cursor moving away from Bert.
    EXPECT_EQ(other_->Current().GetID(), bert_);
    EXPECT_EQ(Names(*other_), QStringList({"Anna", "Bert", "Carl", "Dora"}));
}

TEST_F(qrLiveDomainDataSetTest, AForeignUpdateKeepsTheFieldsTheUserChanged)
{
    other_->LocateByID(anna_);
    other_->Edit();
    other_->Current().SetName(QStringLiteral("Anne"));
    // The foreign save changes both fields while the user has changed just the name. The merge
    // goes field by field: the user's "Anne" stays and the untouched value becomes 42.
    saveElsewhere(anna_, [](TTestItem& item) {
        item.SetValue(42);
        item.SetName(QStringLiteral("Annie"));
    });

    EXPECT_EQ(other_->DataSet().State(), dsEdit);
    EXPECT_EQ(other_->Current().GetName(), QStringLiteral("Anne"));
    EXPECT_EQ(other_->Item().Value(), 42);
    other_->Post();
    EXPECT_EQ(ValueOf(anna_, QStringLiteral("C_Name")).toString(), QStringLiteral("Anne"));
    // Without the merge, Post would write the old value 1 over the 42.
    EXPECT_EQ(ValueOf(anna_, QStringLiteral("C_Value")).toInt(), 42);
}

TEST_F(qrLiveDomainDataSetTest, ListsFollowWhatTheyAccept)
{
    // All three records start below 100, so none has to leave when the rule is set.
    const auto accepts = [](TDomainObject& object) { return static_cast<TTestItem&>(object).Value() < 100; };
    other_->accepts = accepts;
    other_->LocateByID(bert_);

    // The current record leaves the list; the cursor is not moved back to where it was.
    saveElsewhere(bert_, [](TTestItem& item) { item.SetValue(200); });
    EXPECT_EQ(Names(*other_), QStringList({"Anna", "Carl"}));
    EXPECT_NE(other_->Current().GetID(), bert_);

    // Another record leaves it: the cursor stays where it is.
    other_->LocateByID(carl_);
    saveElsewhere(anna_, [](TTestItem& item) { item.SetValue(300); });
    EXPECT_EQ(Names(*other_), QStringList({"Carl"}));
    EXPECT_EQ(other_->Current().GetID(), carl_);

    // A record updated into the list comes back, and an insert it does not accept stays out.
    saveElsewhere(bert_, [](TTestItem& item) { item.SetValue(5); });
    saveElsewhere(NullInteger, [](TTestItem& item) {
        item.SetName(QStringLiteral("Dora"));
        item.SetValue(500);
    });
    // Bert had left the list, so he comes back as a new row at the end, behind Carl. Dora with 500
    // never gets in.
    EXPECT_EQ(Names(*other_), QStringList({"Carl", "Bert"}));
    EXPECT_EQ(other_->Current().GetID(), carl_);
    // Bert and Anna each left once. Bert's return and the refused insert do not count.
    EXPECT_EQ(other_->removed, 2);
}

TEST_F(qrLiveDomainDataSetTest, AReadOnlyListStillFollowsOtherWindows)
{
    // Read-only binds the user and not the list itself, which must still be able to write the rows
    // it follows.
    other_->SetReadOnly(true);
    saveElsewhere(anna_, [](TTestItem& item) { item.SetValue(11); });
    saveElsewhere(NullInteger, [](TTestItem& item) { item.SetName(QStringLiteral("Dora")); });
    EXPECT_EQ(Names(*other_), QStringList({"Anna", "Bert", "Carl", "Dora"}));
    ASSERT_TRUE(other_->LocateByID(anna_));
    EXPECT_EQ(other_->Item().Value(), 11);
    // Following had to write to the rows, and the fields must be read-only again afterwards.
    EXPECT_TRUE(other_->DataSet().FieldByName(QStringLiteral("C_Name"))->ReadOnly());
    // Edit itself does not throw; the refusal comes when a field is set.
    other_->Edit();
    EXPECT_THROW(other_->Current().SetName(QStringLiteral("Anne")), EDatabaseError);
}

TEST_F(qrLiveDomainDataSetTest, ADeletedRowDeletesTheRecordAndOtherListsDropIt)
{
    other_->LocateByID(carl_);
    mine_->LocateByID(bert_);
    mine_->Delete();

    EXPECT_TRUE(ValueOf(bert_, QStringLiteral("C_ID")).isNull());
    EXPECT_EQ(observer_.deleted, 1);
    // The row was taken out by the list's own delete, so the hook for followed removals is not
    // called.
    EXPECT_EQ(mine_->removed, 0);
    EXPECT_EQ(Names(*mine_), QStringList({"Anna", "Carl"}));
    EXPECT_EQ(Names(*other_), QStringList({"Anna", "Carl"}));
    EXPECT_EQ(other_->Current().GetID(), carl_);
}

TEST_F(qrLiveDomainDataSetTest, AnInvalidRowIsNotPostedAndStaysInEdit)
{
    mine_->LocateByID(anna_);
    mine_->Edit();
    mine_->Current().SetName(QString());
    // The check runner has already shown the reason, so Post ends with EAbort, the exception that
    // by convention brings no message of its own.
    EXPECT_THROW(mine_->Post(), EAbort);
    // The row stays in edit with the user's input, while the table and the observer see nothing.
    EXPECT_EQ(mine_->DataSet().State(), dsEdit);
    EXPECT_EQ(mineChecks_->shown, QStringList({QStringLiteral("Name cannot be empty!")}));
    EXPECT_EQ(ValueOf(anna_, QStringLiteral("C_Name")).toString(), QStringLiteral("Anna"));
    EXPECT_EQ(observer_.updated, 0);
}

TEST_F(qrLiveDomainDataSetTest, AFilterChangeCancelsInvalidChangesSilently)
{
    mine_->LocateByID(anna_);
    mine_->Edit();
    mine_->Current().SetName(QString());
    // The filter has to leave the edited row. An empty name cannot be saved, so the edit is
    // cancelled without a message. Anna's 1 and Bert's 2 pass the filter and Carl's 3 does not.
    mine_->SetFilter(QStringLiteral("C_Value < 3"));
    EXPECT_TRUE(mineChecks_->shown.isEmpty());
    EXPECT_EQ(mine_->DataSet().State(), dsBrowse);
    EXPECT_EQ(Names(*mine_), QStringList({"Anna", "Bert"}));

    // Valid changes are saved instead.
    mine_->LocateByID(bert_);
    mine_->Edit();
    mine_->Item().SetValue(1);
    // Removing the filter is a filter change too, so it saves the pending value.
    mine_->SetFilter(QString());
    EXPECT_EQ(ValueOf(bert_, QStringLiteral("C_Value")).toInt(), 1);
}

TEST_F(qrLiveDomainDataSetTest, PendingChangesAreSavedWhenTheListCloses)
{
    mine_->LocateByID(carl_);
    mine_->Edit();
    mine_->Item().SetValue(33);
    // Destroying the list saves the edit, and the save still sends its notice to other_.
    mine_.reset();
    EXPECT_EQ(ValueOf(carl_, QStringLiteral("C_Value")).toInt(), 33);
    EXPECT_EQ(other_->refreshed, 1);
}

TEST_F(qrLiveDomainDataSetTest, AFailedOwnSaveDoesNotSwallowTheNextForeignNotice)
{
    TTestItemMapper::afterDoSave = [](TDomainObject&) {
        // The hook removes itself before it throws, so just the first save fails and the later one
        // for Carl goes through.
        TTestItemMapper::afterDoSave = nullptr;
        throw Exception(QStringLiteral("disk full"));
    };
    mine_->LocateByID(anna_);
    mine_->Edit();
    mine_->Item().SetValue(11);
    EXPECT_THROW(mine_->Post(), Exception);
    // Ends the failed edit; otherwise the locate below would leave the row and try to save it
    // again.
    mine_->DataSet().Cancel();

    saveElsewhere(carl_, [](TTestItem& item) { item.SetValue(33); });
    ASSERT_TRUE(mine_->LocateByID(carl_));
    // A list that still believed its own save to be running would have skipped Carl's notice and
    // would show 3 here.
    EXPECT_EQ(mine_->Item().Value(), 33);
}

TEST_F(qrLiveDomainDataSetTest, ASaveInsideTheOwnSaveIsFollowed)
{
    // Saving a record saves the next one, as a completed recurring task does.
    TTestItemMapper::afterDoSave = [](TDomainObject& saved) {
        // The nested save runs this hook again. Its record is named "Anna 2", so it returns here
        // and the saving does not go on without end.
        if (saved.GetName() != QStringLiteral("Anna"))
            return;
        saveElsewhere(NullInteger, [](TTestItem& item) { item.SetName(QStringLiteral("Anna 2")); });
    };
    mine_->LocateByID(anna_);
    mine_->Edit();
    mine_->Item().SetValue(10);
    mine_->Post();

    // The nested record is not the one mine_ is saving, so its notice is followed even in the
    // middle of that save.
    EXPECT_EQ(Names(*mine_), QStringList({"Anna", "Bert", "Carl", "Anna 2"}));
    EXPECT_EQ(Names(*other_), QStringList({"Anna", "Bert", "Carl", "Anna 2"}));
    // Anna's own notice is still skipped, so no row was refreshed.
    EXPECT_EQ(mine_->refreshed, 0);
}

TEST_F(qrLiveDomainDataSetTest, AChangeSavedElsewhereReadsTheLaterColumnsOfNoOtherRow)
{
    // The order counts, because the table is not reset between rounds: the delete comes last, as
    // the other rounds still need Bert's row.
    const struct {
        const char* name;
        std::function<void()> save;
    } changes[] = {
        {"an update", [this] { saveElsewhere(bert_, [](TTestItem& item) { item.SetValue(20); }); }},
        {"an insert",
            [] {
                saveElsewhere(NullInteger, [](TTestItem& item) { item.SetName(QStringLiteral("Dora")); });
            }},
        {"a delete", [this] { TDomainObject::Create<TTestItem>(bert_)->Delete(); }},
    };
    int round = 0;
    for (const auto& change : changes) {
        // A list that reads the names of every row at once and the values as rows are first asked for.
        TTestLiveSet list(connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Item ORDER BY C_ID"),
                              TQueryRead(TQueryKind::Disconnected, {QStringLiteral("C_Name")})),
            TTestItem::ClassType(), std::make_shared<TRecordingCheckRunner>());
        change.save();
        // Values of the other rows that the list read while following the change would stay these.
        const int base = 1000 * ++round;
        // Plain SQL sends no notice, so the list cannot learn of these values except by reading
        // them late. Bert is left out because his own change is what is being followed.
        connection_.ExecSQL(QStringLiteral("UPDATE T_Item SET C_Value = %1 + C_ID WHERE C_ID IN (%2, %3)")
                                .arg(base)
                                .arg(anna_)
                                .arg(carl_));
        for (const int id : {anna_, carl_}) {
            ASSERT_TRUE(list.LocateByID(id)) << change.name;
            // Had the list read Anna's value while following the change, it would still show that
            // older value and not base plus her ID.
            EXPECT_EQ(list.Item().Value(), base + id) << change.name;
        }
        // Bert is missing after the delete. In the insert round he still has the 20 from the
        // update round.
        if (list.LocateByID(bert_)) {
            EXPECT_EQ(list.Item().Value(), 20) << change.name;
        }
    }
}

} // namespace morvallin::test
