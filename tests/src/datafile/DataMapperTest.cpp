/*
 * Follows domain objects through saving, loading and deleting, and checks three things together:
 * the rows in the file, the state of the object, and the announcements observers hear. TNoteLog
 * turns announcements into strings, so that their number and order can be compared as a list.
 * Failures are injected through static hooks on the test classes and on TTestNoteMapper, either
 * before a row is written or after it; a test that goes on saving has to reset its hook first.
 * Later tests cover mapper registration, shared cursors and the copying of fields between rows.
 */
#include "Clock.h"
#include "KoDataMapperBase.h"
#include "PersistenceTestFile.h"
#include "qrDomainNotificationMgr.h"
#include "qrDomainTransaction.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

// Records every announcement of notes it hears, as "kind id name".
class TNoteLog : public IDomainObserver
{
public:
    // Besides the three kinds of note announcement, inserts of folders are heard too, which the
    // nested-save tests rely on. A file must be open, as the manager is used without a null test,
    // and the log must outlive the observer.
    explicit TNoteLog(QStringList& log, QString label = {})
        : log_(log)
        , label_(std::move(label))
    {
        auto* notifications = TDomainNotificationMgr::GetInstance();
        notifications->RegisterInsertObserver(this, TTestNote::ClassType(), true);
        notifications->RegisterUpdateObserver(this, TTestNote::ClassType(), true);
        notifications->RegisterDeleteObserver(this, TTestNote::ClassType(), true);
        notifications->RegisterInsertObserver(this, TTestFolder::ClassType(), true);
    }
    // Withdraws each registration of the constructor, so that the manager keeps no pointer to a
    // destroyed observer. The file must still be open, since GetInstance returns null without one.
    ~TNoteLog() override
    {
        auto* notifications = TDomainNotificationMgr::GetInstance();
        notifications->RegisterInsertObserver(this, TTestNote::ClassType(), false);
        notifications->RegisterUpdateObserver(this, TTestNote::ClassType(), false);
        notifications->UnregisterDeleteObserver(this, TTestNote::ClassType());
        notifications->RegisterInsertObserver(this, TTestFolder::ClassType(), false);
    }

    void ObjectInserted(TDomainObject& object) override { Record(QStringLiteral("inserted"), object); }
    void ObjectUpdated(TDomainObject& object) override { Record(QStringLiteral("updated"), object); }
    void ObjectDeleted(TDomainObject& object) override { Record(QStringLiteral("deleted"), object); }

    // Kept only for comparing addresses: an announced copy may already be destroyed once the
    // callback has returned.
    const TDomainObject* lastObject = nullptr;
    // Runs after the entry is logged, so an exception thrown from it leaves that entry in the log.
    std::function<void(TDomainObject&)> onAnnouncement;

private:
    // The label is put straight before the kind and must bring its own space: "first " gives
    // "first inserted TNote 1 n". Trimming removes the space left at the end when the name is
    // empty.
    void Record(const QString& kind, TDomainObject& object)
    {
        lastObject = &object;
        log_.append(QStringList {label_ + kind, object.GetDomainClass().ClassName(),
            QString::number(object.GetID()), object.GetName()}
                        .join(QLatin1Char(' '))
                        .trimmed());
        if (onAnnouncement)
            onAnnouncement(object);
    }

    QStringList& log_;
    QString label_;
};

// The note is returned unsaved, with a null ID; Save gives it its key.
TDomainPtr<TTestNote> newNote(const QString& name)
{
    TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(NullInteger);
    note->SetName(name);
    return note;
}

TDomainPtr<TTestFolder> newFolder(const QString& name, int infoTypeID = 1, int parentID = NullInteger)
{
    TDomainPtr<TTestFolder> folder = TDomainObject::Create<TTestFolder>(NullInteger);
    folder->SetAsInteger(QStringLiteral("C_InfoTypeID"), infoTypeID);
    folder->SetAsInteger(QStringLiteral("C_ParentID"), parentID);
    folder->SetName(name);
    return folder;
}

// A type of its own lets EXPECT_THROW tell the injected failure from an exception of the saving
// code. The class itself limits nothing to one throw: a hook throws on each call until a test
// resets it.
class FailOnce : public Exception
{
public:
    FailOnce()
        : Exception(QStringLiteral("injected failure"))
    {
    }
};

} // namespace

using DataMapperTest = PersistenceTest;

TEST_F(DataMapperTest, SavesInsertUpdateAndDeleteWithOneAnnouncementEach)
{
    QStringList log;
    TNoteLog observer(log);
    TDomainPtr<TTestNote> note = newNote(QStringLiteral("first"));
    note->Save();
    EXPECT_EQ(note->GetID(), 1);
    EXPECT_EQ(
        ValueOf(QStringLiteral("T_Note"), 1, QStringLiteral("C_Name")).toString(), QStringLiteral("first"));
    EXPECT_EQ(observer.lastObject, note.get()); // a row of its own: the very object
    EXPECT_FALSE(note->GetModified());

    note->SetName(QStringLiteral("second"));
    note->Save();
    EXPECT_EQ(
        ValueOf(QStringLiteral("T_Note"), 1, QStringLiteral("C_Name")).toString(), QStringLiteral("second"));

    note->Delete();
    EXPECT_EQ(CountRows(QStringLiteral("T_Note")), 0);
    // One entry per operation, in the order of the calls. The object still supplies its ID and
    // last name when its deletion is announced.
    EXPECT_EQ(log,
        QStringList({QStringLiteral("inserted TNote 1 first"), QStringLiteral("updated TNote 1 second"),
            QStringLiteral("deleted TNote 1 second")}));
}

TEST_F(DataMapperTest, LoadsExistingRowsAndNewRows)
{
    connection_.ExecSQL(
        QStringLiteral("INSERT INTO T_Note (C_ID, C_Name, C_Priority) VALUES (7, 'kept', NULL)"));
    // No TNoteLog is needed here: the object's own counters tell the two paths apart, one load and
    // no initialisation for an existing row, one initialisation for a new one.
    TDomainPtr<TTestNote> loaded = TDomainObject::Create<TTestNote>(7, false);
    EXPECT_FALSE(loaded->IsNew());
    EXPECT_EQ(loaded->GetName(), QStringLiteral("kept"));
    EXPECT_EQ(loaded->dataLoadedCount, 1);
    EXPECT_EQ(loaded->initNewRecordCount, 0);
    // The NULL written by the INSERT above reads back as NullInteger and not as 0.
    EXPECT_EQ(loaded->GetAsInteger(QStringLiteral("C_Priority")), NullInteger);
    EXPECT_EQ(TTestNote::ClassType().GetDisplayNameByID(7), QStringLiteral("kept"));

    // An ID without a row, and the null ID, give a new row.
    for (int id : {8, NullInteger}) {
        TDomainPtr<TTestNote> fresh = TDomainObject::Create<TTestNote>(id);
        EXPECT_TRUE(fresh->IsNew());
        // The requested ID 8 is not carried over to the new object; its key stays null until it is
        // saved.
        EXPECT_EQ(fresh->GetID(), NullInteger);
        EXPECT_EQ(fresh->initNewRecordCount, 1);
        // Values set while a new record is initialised do not count as a change by the user of the
        // object.
        EXPECT_FALSE(fresh->GetModified());
        EXPECT_EQ(fresh->GetDisplayName(), QStringLiteral("Untitled"));
        // Nothing to delete or check for a new object: no statement runs.
        fresh->Delete();
        fresh->CheckDelete();
    }
}

TEST_F(DataMapperTest, ReadOnlyObjectsAreSavedThroughAQueryOfTheirOwn)
{
    QStringList log;
    TNoteLog observer(log);
    TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(NullInteger, false);
    note->SetName(QStringLiteral("in memory"));
    note->Save();
    EXPECT_EQ(ValueOf(QStringLiteral("T_Note"), 1, QStringLiteral("C_Name")).toString(),
        QStringLiteral("in memory"));
    EXPECT_EQ(
        ValueOf(QStringLiteral("T_Note"), 1, QStringLiteral("C_Done")).toInt(), 0); // the column's default

    note->SetName(QStringLiteral("changed"));
    note->Save();
    EXPECT_EQ(
        ValueOf(QStringLiteral("T_Note"), 1, QStringLiteral("C_Name")).toString(), QStringLiteral("changed"));

    // A row deleted meanwhile is written anew under the object's key.
    connection_.ExecSQL(QStringLiteral("DELETE FROM T_Note"));
    // The object holds key 1 and its values in memory, so the save can restore the row although
    // the DELETE went past it.
    note->Save();
    EXPECT_EQ(
        ValueOf(QStringLiteral("T_Note"), 1, QStringLiteral("C_Name")).toString(), QStringLiteral("changed"));
    // The insert, the update and the rewriting of the lost row give one announcement each; the raw
    // DELETE gives none.
    EXPECT_EQ(log.size(), 3);
}

TEST_F(DataMapperTest, TrackedObjectsGetTheirCreationTimeOnceAndANewModificationTimeEverySave)
{
    // With a clock set by the test, the stored times can be compared with exact expected values
    // instead of a range.
    SettableClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    TDomainPtr<TTestFolder> folder = newFolder(QStringLiteral("Work"));
    folder->Save();
    // Taken before the clock is moved, because clock.Now() follows it: first stays at 5 March
    // 14:07:09, while the last comparison below uses 6 March 08:00:00.
    const TDateTime first = TDateUtils::FromQDateTime(clock.Now());
    EXPECT_DOUBLE_EQ(
        ValueOf(QStringLiteral("T_Folder"), 1, QStringLiteral("C_CreationTime")).toDouble(), first);
    EXPECT_DOUBLE_EQ(
        ValueOf(QStringLiteral("T_Folder"), 1, QStringLiteral("C_LastModificationTime")).toDouble(), first);

    clock.Set(QDateTime(QDate(2024, 3, 6), QTime(8, 0, 0)));
    folder->SetName(QStringLiteral("Office"));
    folder->Save();
    EXPECT_DOUBLE_EQ(
        ValueOf(QStringLiteral("T_Folder"), 1, QStringLiteral("C_CreationTime")).toDouble(), first);
    EXPECT_DOUBLE_EQ(
        ValueOf(QStringLiteral("T_Folder"), 1, QStringLiteral("C_LastModificationTime")).toDouble(),
        TDateUtils::FromQDateTime(clock.Now()));
}

// Where a save fails: before its row is written, or after it was written (the commit never comes).
struct TFailingSaveCase {
    const char* name;
    bool existingRow;
    bool afterWrite;
};

class FailingSaveTest : public PersistenceTest, public testing::WithParamInterface<TFailingSaveCase>
{
};

// Each case fails one save, checks that file and object are as they were apart from the new name,
// and then saves the same object again. For a new note the row count goes 0, 0, 1; for an existing
// one it stays 1, with the name 'old' until the second save.
TEST_P(FailingSaveTest, LeavesDatabaseAndObjectAsBeforeAndCanBeSavedAgain)
{
    const TFailingSaveCase& c = GetParam();
    if (c.existingRow)
        connection_.ExecSQL(
            QStringLiteral("INSERT INTO T_Note (C_ID, C_Name, C_Done) VALUES (41, 'old', 0)"));
    QStringList log;
    TNoteLog observer(log);
    // Key 41 loads the row inserted above, while the null ID starts a new one, so one test body
    // serves both kinds of case.
    TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(c.existingRow ? 41 : NullInteger);
    note->SetName(QStringLiteral("new"));
    // The lambda is generic because the hooks take different parameters: afterDoSave gets a
    // TDomainObject and beforeWrite a TTestNote.
    const auto fail = [](auto&) { throw FailOnce(); };
    if (c.afterWrite)
        TTestNoteMapper::afterDoSave = fail;
    else
        TTestNote::beforeWrite = fail;

    EXPECT_THROW(note->Save(), FailOnce);
    // Announcements wait for the commit, so a save that never gets there is not heard, even when
    // its row had been written.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(CountRows(QStringLiteral("T_Note")), c.existingRow ? 1 : 0);
    if (c.existingRow) {
        EXPECT_EQ(ValueOf(QStringLiteral("T_Note"), 41, QStringLiteral("C_Name")).toString(),
            QStringLiteral("old"));
    }
    // A new object gives back the key it took in the failed insert and counts as new again;
    // otherwise the next save would look for a row that was rolled back.
    EXPECT_EQ(note->GetID(), c.existingRow ? 41 : NullInteger);
    EXPECT_EQ(note->IsNew(), !c.existingRow);
    // The edit survives the failure: name, modified flag and edit state are kept, so that Save can
    // simply be called again.
    EXPECT_EQ(note->GetName(), QStringLiteral("new"));
    EXPECT_TRUE(note->GetModified());
    EXPECT_EQ(note->DataSet().State(), c.existingRow ? dsEdit : dsInsert);

    // The hooks are static and would make the second save fail as well, so both are cleared
    // whichever one the case used.
    TTestNoteMapper::afterDoSave = nullptr;
    TTestNote::beforeWrite = nullptr;
    note->Save();
    // The key the failed insert took is not handed out again.
    const int id = c.existingRow ? 41 : 2;
    // In the new-row cases the failed insert used up key 1, so the second save takes 2; an
    // existing row keeps 41.
    EXPECT_EQ(note->GetID(), id);
    EXPECT_EQ(
        ValueOf(QStringLiteral("T_Note"), id, QStringLiteral("C_Name")).toString(), QStringLiteral("new"));
    EXPECT_EQ(log.size(), 1);
}

// The case names become part of the test names, so they must be unique and hold only characters
// that gtest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, FailingSaveTest,
    testing::Values(TFailingSaveCase {"NewBeforeWrite", false, false},
        TFailingSaveCase {"NewAfterWrite", false, true},
        TFailingSaveCase {"ExistingBeforeWrite", true, false},
        TFailingSaveCase {"ExistingAfterWrite", true, true}),
    [](const testing::TestParamInfo<TFailingSaveCase>& info) { return std::string(info.param.name); });

// New rows saved inside the caller's transaction: the one whose save fails, before or after its row was
// written, leaves none of it in the file, and the others are committed with the caller's work.
TEST_F(DataMapperTest, ANewRowFailingInsideTheCallersTransactionLeavesNoneOfIt)
{
    for (const bool afterWrite : {false, true}) {
        const QString failingName
            = afterWrite ? QStringLiteral("after write") : QStringLiteral("before write");
        QStringList log;
        TNoteLog observer(log);
        // The caller's transaction is open before the first folder is saved, so all three saves
        // run inside it and only CommitTrans below makes them final.
        connection_.BeginTrans();
        newFolder(QStringLiteral("one"))->Save();
        TDomainPtr<TTestFolder> failing = newFolder(failingName);
        (afterWrite ? TTestFolder::afterWrite : TTestFolder::beforeWrite) = [] { throw FailOnce(); };
        // Only the failing save may be undone here; the folder "one", saved earlier in the same
        // transaction, has to survive it.
        EXPECT_THROW(failing->Save(), FailOnce);
        // Cleared before the folder "two" is saved, which would otherwise meet the same failure.
        TTestFolder::afterWrite = nullptr;
        TTestFolder::beforeWrite = nullptr;
        // The failed save's stamps go with its key; the values set before it stay, for a save again.
        EXPECT_TRUE(failing->IsNew());
        // The creation time is set during the save, so it is withdrawn with the key; left in
        // place, it would make a folder that was never stored look like a stored one.
        EXPECT_TRUE(TDBUtils::IsNullDateTime(failing->GetCreationTime()));
        EXPECT_EQ(failing->GetName(), failingName);
        EXPECT_EQ(failing->DataSet().State(), dsInsert);
        newFolder(QStringLiteral("two"))->Save();
        connection_.CommitTrans();

        EXPECT_EQ(CountRows(QStringLiteral("T_Folder"), QStringLiteral("C_Name = '%1'").arg(failingName)), 0);
        // The entries belong to "one" and "two". The check has to precede the repeated save below,
        // which adds a third entry.
        EXPECT_EQ(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
        // Outside the caller's transaction now, the same object is stored under whatever key it
        // gets, hence the lookup through GetID.
        failing->Save();
        EXPECT_EQ(ValueOf(QStringLiteral("T_Folder"), failing->GetID(), QStringLiteral("C_Name")).toString(),
            failingName);
        connection_.ExecSQL(QStringLiteral("DELETE FROM T_Folder"));
    }
    EXPECT_EQ(CountRows(QStringLiteral("T_Folder")), 0);
}

// Saves inside a transaction that is written or undone as a whole open no level of their own; one that
// fails there leaves the undoing to that transaction, the records saved before it and after as well.
TEST_F(DataMapperTest, SavesInsideAWholeTransactionJoinIt)
{
    // The outer transaction is level 1. With Own, a save opens a level inside it and writes at 2;
    // with Whole, it joins and writes at 1.
    const struct {
        const char* Name;
        TDomainTransaction::TLevel Level;
        int LevelWhileWriting;
    } cases[] = {
        {"own", TDomainTransaction::TLevel::Own, 2},
        {"whole", TDomainTransaction::TLevel::Whole, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDomainPtr<TTestNote> kept = newNote(QStringLiteral("kept"));
        kept->Save();
        int levelWhileWriting = 0;
        // The hook captures a local of this pass by reference, so it has to be reset before the
        // pass ends.
        TTestNote::beforeWrite = [&](TTestNote&) { levelWhileWriting = connection_.TransactionLevel(); };
        {
            TDomainTransaction outer(connection_, c.Level);
            kept->SetName(QStringLiteral("changed"));
            kept->Save();
            // Checked right after the first save, since the failing save below runs the same hook
            // and overwrites the value.
            EXPECT_EQ(levelWhileWriting, c.LevelWhileWriting);
            TTestNoteMapper::afterDoSave = [](TDomainObject&) { throw FailOnce(); };
            TDomainPtr<TTestNote> failing = newNote(QStringLiteral("failing"));
            EXPECT_THROW(failing->Save(), FailOnce);
            TTestNoteMapper::afterDoSave = nullptr;
            // Both cases end with the whole transaction undone, so the renaming of the first note
            // disappears along with the failed insert.
            outer.Rollback();
        }
        TTestNote::beforeWrite = nullptr;
        EXPECT_EQ(ValueOf(QStringLiteral("T_Note"), kept->GetID(), QStringLiteral("C_Name")).toString(),
            QStringLiteral("kept"));
        EXPECT_EQ(CountRows(QStringLiteral("T_Note")), 1);
        // The next pass expects exactly one note, so the row of this pass has to go.
        connection_.ExecSQL(QStringLiteral("DELETE FROM T_Note"));
    }
}

TEST_F(DataMapperTest, NestedSavesAreAnnouncedAfterTheOutermostCommitAndNeverAfterARollback)
{
    QStringList log;
    TNoteLog observer(log);
    // Saving a note saves a group inside its transaction, as a record saves its companions.
    TTestNoteMapper::afterDoSave = [](TDomainObject& object) { newFolder(object.GetName())->Save(); };
    TDomainPtr<TTestNote> note = newNote(QStringLiteral("outer"));
    // Adds a line after the folder's entry, which shows that the note's row is in the table by the
    // time the inner save is announced.
    observer.onAnnouncement = [&](TDomainObject& announced) {
        if (announced.GetDomainClass().ClassName() == QLatin1String("TFolder"))
            log.append(QStringLiteral("notes committed: %1").arg(CountRows(QStringLiteral("T_Note"))));
    };
    note->Save();
    // The folder comes first because its save finished inside that of the note; announcements keep
    // the order in which the saves ended.
    EXPECT_EQ(log,
        QStringList({QStringLiteral("inserted TFolder 1 outer"), QStringLiteral("notes committed: 1"),
            QStringLiteral("inserted TNote 1 outer")}));

    // The outer save fails after the inner one committed: nothing is announced, nothing stays.
    log.clear();
    // The throw comes after the inner Save has returned, so the folder "failing 2" was saved
    // successfully and can only be removed by the rollback of the outer save.
    TTestNoteMapper::afterDoSave = [](TDomainObject& object) {
        newFolder(object.GetName() + QStringLiteral(" 2"))->Save();
        throw FailOnce();
    };
    TDomainPtr<TTestNote> failing = newNote(QStringLiteral("failing"));
    EXPECT_THROW(failing->Save(), FailOnce);
    EXPECT_TRUE(log.isEmpty());
    // The one folder and the one note are those of the first half of the test; neither row of the
    // failed save is left.
    EXPECT_EQ(CountRows(QStringLiteral("T_Folder")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("T_Note")), 1);
}

TEST_F(DataMapperTest, AnObserverThatRaisesNeitherStopsTheOthersNorFailsTheSave)
{
    QStringList log;
    // Registered before the other and therefore called first, so its exception is raised while the
    // second observer is still waiting for its turn.
    TNoteLog failing(log, QStringLiteral("first "));
    TNoteLog second(log, QStringLiteral("second "));
    failing.onAnnouncement = [](TDomainObject&) { throw FailOnce(); };
    TDomainPtr<TTestNote> note = newNote(QStringLiteral("n"));
    // Observers are called after the commit, when a failure could no longer undo the row, so the
    // caller must not see their exceptions.
    EXPECT_NO_THROW(note->Save());
    EXPECT_EQ(log,
        QStringList(
            {QStringLiteral("first inserted TNote 1 n"), QStringLiteral("second inserted TNote 1 n")}));
    EXPECT_EQ(CountRows(QStringLiteral("T_Note")), 1);
}

TEST_F(DataMapperTest, ARowOfASharedCursorIsAnnouncedAsAFreshCopy)
{
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID, C_Name, C_Done) VALUES (1, 'a', 0)"));
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID, C_Name, C_Done) VALUES (2, 'b', 0)"));
    const IDataSetSourcePtr list = connection_.OpenQuery(
        QStringLiteral("SELECT * FROM T_Note ORDER BY C_ID"), TQueryKind::Disconnected);
    TDomainPtr<> current = TTestNote::ClassType().CreateOnSource(list, false, true, true);
    // The object reads a row of a cursor that others may move. Announcing it directly would let an
    // observer see another row, which is why a copy is announced in this case.
    EXPECT_FALSE(current->IsStandalone());
    current->EnsureEditing();
    current->SetName(QStringLiteral("a2"));

    QStringList log;
    TNoteLog observer(log);
    int copiesFreed = 0;
    // Receives the destroy notification of the announced copy. It refers to copiesFreed, so both
    // must outlive that copy.
    struct TFreed {
        int& count;
        void Freed(TDomainObject*) { ++count; }
    } freed {copiesFreed};
    observer.onAnnouncement = [&](TDomainObject& announced) {
        EXPECT_NE(&announced, current.get());
        announced.AddDestroyHandler(TDomainObject::TObjectHandler(&freed, &TFreed::Freed));
        // Moves the shared cursor on to note 2 in the middle of the announcement; the copy must go
        // on returning ID 1 and "a2", the values that were saved.
        list->Next();
        EXPECT_EQ(announced.GetName(), QStringLiteral("a2"));
        EXPECT_EQ(announced.GetID(), 1);
    };
    current->Save();
    EXPECT_EQ(log, QStringList({QStringLiteral("updated TNote 1 a2")}));
    // The copy lives only for the announcement and is destroyed exactly once, so an observer must
    // not keep a pointer to it.
    EXPECT_EQ(copiesFreed, 1);
    EXPECT_EQ(
        ValueOf(QStringLiteral("T_Note"), 1, QStringLiteral("C_Name")).toString(), QStringLiteral("a2"));
}

TEST_F(DataMapperTest, ClassesWithoutAMapperOfTheirOwnGetTheDefaultMapper)
{
    EXPECT_NE(
        dynamic_cast<TKoDataMapper*>(&TDataMapper::GetMapperSource(TTestEvent::ClassType())->GetMapper()),
        nullptr);
    EXPECT_NE(
        dynamic_cast<TTestNoteMapper*>(&TDataMapper::GetMapperSource(TTestNote::ClassType())->GetMapper()),
        nullptr);
}

TEST_F(DataMapperTest, CanDeleteIsFalseWhenTheMapperForbidsDeleting)
{
    class TRefusingMapper : public TKoDataMapper
    {
    public:
        void CheckDelete(TDomainObject&) override { throw Exception(QStringLiteral("in use")); }
    };
    TMapperRegistry::RegisterMapper<TRefusingMapper>(TTestEvent::ClassType());
    TDomainPtr<TTestEvent> event = TDomainObject::Create<TTestEvent>(NullInteger);
    // Asked directly, the mapper source turns the exception from CheckDelete into false. The event
    // may stay unsaved, as the mapper is consulted here without going through the object.
    EXPECT_FALSE(TDataMapper::GetMapperSource(TTestEvent::ClassType())->CanDelete(*event));
    // The registry is shared, so the default mapper is put back; the refusal would otherwise apply
    // to later tests that use events.
    TMapperRegistry::RegisterMapper<TKoDataMapper>(TTestEvent::ClassType());
    EXPECT_TRUE(TDataMapper::GetMapperSource(TTestEvent::ClassType())->CanDelete(*event));
}

TEST_F(DataMapperTest, AnObjectCallsTheMapperRegisteredForItsClassWhenItsCallIsMade)
{
    class TRefusingMapper : public TKoDataMapper
    {
    public:
        void CheckDelete(TDomainObject&) override { throw Exception(QStringLiteral("in use")); }
    };
    TDomainPtr<TTestEvent> event = TDomainObject::Create<TTestEvent>(NullInteger);
    // Saved first because a new object has nothing to check, and its CheckDelete would not show
    // which mapper is registered.
    event->Save();
    // Registered after the event was created and saved, so the exception below proves that the
    // object looks its mapper up at each call and does not keep the earlier one.
    TMapperRegistry::RegisterMapper<TRefusingMapper>(TTestEvent::ClassType());
    EXPECT_THROW(event->CheckDelete(), Exception);
    TMapperRegistry::RegisterMapper<TKoDataMapper>(TTestEvent::ClassType());
    EXPECT_NO_THROW(event->CheckDelete());
}

TEST_F(DataMapperTest, TheIDIsReadFromItsColumnAfterTheSharedCursorIsReadWithOtherColumns)
{
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID, C_Name, C_Done) VALUES (1, 'a', 0)"));
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID, C_Name, C_Done) VALUES (2, 'b', 0)"));
    const IDataSetSourcePtr list = connection_.OpenQuery(
        QStringLiteral("SELECT C_ID, C_Name FROM T_Note ORDER BY C_ID"), TQueryKind::Disconnected);
    TDomainPtr<> current = TTestNote::ClassType().CreateOnSource(list, false, false, true);
    EXPECT_EQ(current->GetID(), 1);
    // Moves C_ID from the first column to the last and reverses the order, so the first row is now
    // note 2. An object that remembered the old column position would read the name in place of
    // the ID.
    connection_.Requery(*list, QStringLiteral("SELECT C_Name, C_Done, C_ID FROM T_Note ORDER BY C_ID DESC"));
    EXPECT_EQ(current->GetID(), 2);
    EXPECT_EQ(current->GetName(), QStringLiteral("b"));
}

TEST_F(DataMapperTest, CopyFieldsPairsByPositionOrByName)
{
    const IDataSetSourcePtr note = connection_.NewRowSource(QStringLiteral("T_Note"), false);
    // The rows in this test are filled but never posted: CopyFields works on the current row of
    // each source, so the tables stay unchanged.
    note->Insert();
    note->FieldByName(QStringLiteral("C_ID")).SetAsInteger(3);
    note->FieldByName(QStringLiteral("C_Name")).SetAsString(QStringLiteral("shared"));
    note->FieldByName(QStringLiteral("C_Priority")).SetAsInteger(5);

    // Same layout: by position, although the second row's columns are renamed.
    const IDataSetSourcePtr renamed = connection_.OpenQuery(
        QStringLiteral(
            "SELECT C_ID AS A, C_Name AS B, C_Content AS C, C_Done AS D, C_Due AS E, C_Priority AS F "
            "FROM T_Note WHERE 1<>1"),
        TQueryKind::Disconnected);
    // The query matches no row, as 1<>1 is false, and supplies only the column layout; the
    // inserted row is what receives the copy.
    renamed->Insert();
    TDataMapper::CopyFields(*note, *renamed);
    EXPECT_EQ(renamed->FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("shared"));
    // F is the sixth column, as C_Priority is in the note, so the 5 can only have arrived by
    // position.
    EXPECT_EQ(renamed->FieldByName(QStringLiteral("F")).AsInteger(), 5);

    // Another layout: only the columns of the same name.
    const IDataSetSourcePtr password = connection_.NewRowSource(QStringLiteral("T_Password"), false);
    password->Insert();
    // Set before the copy to show that a column without a namesake in the note keeps its value,
    // while C_ID and C_Name are taken over.
    password->FieldByName(QStringLiteral("C_Password")).SetAsString(QStringLiteral("secret"));
    TDataMapper::CopyFields(*note, *password);
    EXPECT_EQ(password->FieldByName(QStringLiteral("C_ID")).AsInteger(), 3);
    EXPECT_EQ(password->FieldByName(QStringLiteral("C_Name")).AsString(), QStringLiteral("shared"));
    EXPECT_EQ(password->FieldByName(QStringLiteral("C_Password")).AsString(), QStringLiteral("secret"));
}

} // namespace morvallin::test
