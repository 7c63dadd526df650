/*
 * Tests that emptying the recycle bin removes records from the data file for good, for one record
 * type or for every type at once, and that the user can do it from the navigator frame. A test
 * saves records, marks them deleted, runs TRecycleBinManager or the navigator's Empty action, and
 * then counts the rows left by SQL. The navigator works inside a TTestPageHost, and its questions
 * are answered from a TqrPrompter script that has to be filled before the action is triggered.
 */
#include "ContactFixture.h"
#include "DiaryFile.h"
#include "Exception.h"
#include "Screenshot.h"
#include "dialogs/qrPrompter.h"
#include "events/Event.h"
#include "events/Task.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/ImagesFrm.h"
#include "main/MainActions.h"
#include "notes/NoteViewFrm.h"
#include "qrUtils.h"
#include "recyclebin/RecycleBinManager.h"
#include "recyclebin/RecycleBinNavigatorFram.h"
#include "search/SearchModules.h"
#include "secrets/Note.h"

#include <QAction>
#include <QTreeWidget>

namespace morvallin::test
{
namespace
{

// A file with the program's record classes, the note pages and the icons; notes and tasks go into
// the recycle bin by their flag, as the record mapper leaves them.
class RecycleBinTest : public ContactWindowsTest
{
protected:
    void SetUp() override
    {
        ContactWindowsTest::SetUp();
        RegisterNoteViews();
        images_ = std::make_unique<TImagesForm>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the host and its pages go while the icons and
        // the base fixture are still there.
        host_.reset();
        images_.reset();
        ContactWindowsTest::TearDown();
    }

    // Sets the flag to -1 straight in the table, past the record classes, so nothing follows from
    // it for related rows: a child task stays live unless its id is in the list too.
    void MoveToBin(const QString& table, const QList<int>& ids)
    {
        for (const int id : ids)
            connection_.ExecSQL(
                QStringLiteral("UPDATE %1 SET C_DeletedFlag = -1 WHERE C_ID = %2").arg(table).arg(id));
    }
    // T_InfoFolder holds the links of several record types, so an id counts only together with its
    // type.
    int FolderLinks(int infoTypeID, int id)
    {
        return CountRows(QStringLiteral("T_InfoFolder"),
            QStringLiteral("C_InfoTypeID = %1 AND C_InfoID = %2").arg(infoTypeID).arg(id));
    }
    // The next delete from the table fails, as a full disk or a broken file would make it.
    void FailDeletesFrom(const QString& table)
    {
        // The trigger fires per row, so a delete that matches no row still succeeds. RAISE(ABORT)
        // undoes the statement and hands the message to the caller as the error text. The trigger
        // has a fixed name, so a second call on the same file would fail.
        connection_.ExecSQL(QStringLiteral("CREATE TRIGGER FailDelete BEFORE DELETE ON %1 BEGIN "
                                           "SELECT RAISE(ABORT, 'disk I/O error'); END")
                                .arg(table));
    }

    TTestPageHost& NewHost()
    {
        host_ = std::make_unique<TTestPageHost>();
        navigator_ = new TRecycleBinNavigatorFrame;
        host_->SetNavigator(navigator_);
        host_->resize(900, 500);
        host_->show();
        return *host_;
    }

    std::unique_ptr<TImagesForm> images_;
    std::unique_ptr<TTestPageHost> host_;
    TRecycleBinNavigatorFrame* navigator_ = nullptr;
};

// The tasks form two trees: kept with liveChild, and gone with goneChild and goneGrandChild below
// it. Everything but liveChild is in the bin, yet kept has to stay because a live task still hangs
// on it, while the other three go.
TEST_F(RecycleBinTest, EmptyingTasksTakesLeavesFirstAndKeepsTheLinksOfAKeptParent)
{
    const int kept = SaveTask(QStringLiteral("kept parent"), NullInteger);
    const int liveChild = SaveTask(QStringLiteral("live child"), kept);
    const int gone = SaveTask(QStringLiteral("gone parent"), NullInteger);
    const int goneChild = SaveTask(QStringLiteral("gone child"), gone);
    const int goneGrandChild = SaveTask(QStringLiteral("gone grandchild"), goneChild);
    MoveToBin(QStringLiteral("T_Task"), {kept, gone, goneChild, goneGrandChild});
    const int taskType = TTask::ClassType().GetInfoTypeID();
    const int folder = NewFolder(taskType, QStringLiteral("Work"));
    for (const int task : {kept, liveChild, gone, goneChild, goneGrandChild})
        connection_.ExecSQL(QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) "
                                           "VALUES (%1, %2, %3)")
                                .arg(taskType)
                                .arg(task)
                                .arg(folder));
    // Counted before the emptying instead of assumed to be 1, so the later check does not depend
    // on links that saving a task may make. The count must be above 0, or equal counts would prove
    // nothing.
    const int keptLinks = FolderLinks(taskType, kept);
    ASSERT_GT(keptLinks, 0);

    TRecycleBinManager::EmptyOfType(taskType);

    EXPECT_EQ(CountRows(QStringLiteral("T_Task"),
                  QStringLiteral("C_ID IN (%1,%2,%3)").arg(gone).arg(goneChild).arg(goneGrandChild)),
        0);
    EXPECT_EQ(
        CountRows(QStringLiteral("T_Task"), QStringLiteral("C_ID IN (%1,%2)").arg(kept).arg(liveChild)), 2);
    EXPECT_EQ(FolderLinks(taskType, kept), keptLinks);
    EXPECT_EQ(FolderLinks(taskType, gone) + FolderLinks(taskType, goneChild)
            + FolderLinks(taskType, goneGrandChild),
        0);
}

// Note and task are both in the bin, so the task can only survive because of its type.
TEST_F(RecycleBinTest, EmptyingOneTypeLeavesTheOtherTypesInTheBin)
{
    const int note = SaveNote(QStringLiteral("old note"), {}, true);
    const int task = SaveTask(QStringLiteral("old task"), NullInteger);
    MoveToBin(QStringLiteral("T_Task"), {task});

    TRecycleBinManager::EmptyOfType(TNote::ClassType().GetInfoTypeID());

    EXPECT_EQ(CountRows(QStringLiteral("T_Note"), QStringLiteral("C_ID = %1").arg(note)), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_Task"), QStringLiteral("C_ID = %1").arg(task)), 1);
}

TEST_F(RecycleBinTest, EmptyingAllRemovesADeletedContactWithItsBirthdayEvent)
{
    // Saving a contact with a birthday and its reminder makes one event row tied to the contact by
    // C_AnniversaryContactID, which the emptying has to clear as well.
    const int ann = SaveContact([](TContact& contact) {
        contact.SetFullName(QStringLiteral("Ann"));
        contact.SetBirthday(TDateUtils::FromQDate(QDate(2000, 3, 1)));
        contact.SetRemindBirthday(true);
    });
    ASSERT_EQ(
        CountRows(QStringLiteral("T_Event"), QStringLiteral("C_AnniversaryContactID = %1").arg(ann)), 1);
    LoadContact(ann)->Delete();
    const int note = SaveNote(QStringLiteral("old note"), {}, true);

    TRecycleBinManager::EmptyAll();

    EXPECT_EQ(CountRows(QStringLiteral("T_Contact")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_Event")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_Note"), QStringLiteral("C_ID = %1").arg(note)), 0);
}

TEST_F(RecycleBinTest, AFailureIsReportedAndNothingIsRemoved)
{
    const int ann = SaveContact([](TContact& contact) { contact.SetFullName(QStringLiteral("Ann")); });
    LoadContact(ann)->Delete();
    const int note = SaveNote(QStringLiteral("old note"), {}, true);
    // The trigger stays for the rest of the test, so the navigator's attempt further down meets
    // the same failure.
    FailDeletesFrom(QStringLiteral("T_Note"));

    // Contacts go before notes: the contact's removal is rolled back with the failed note's.
    EXPECT_THROW(TRecycleBinManager::EmptyAll(), Exception);
    EXPECT_EQ(CountRows(QStringLiteral("T_Contact"), QStringLiteral("C_ID = %1").arg(ann)), 1);
    EXPECT_EQ(CountRows(QStringLiteral("T_Note"), QStringLiteral("C_ID = %1").arg(note)), 1);

    // From the navigator the user sees the error.
    TTestPageHost& host = NewHost();
    navigator_->ShowWorkPage(wpkRecycleBin, TNote::ClassType().GetInfoTypeID());
    TqrPrompter::TScript script;
    // Answers are used up in order: Yes goes to the question, Ok to the error message that follows
    // it.
    script.NextAnswer(TqrAnswer::Yes);
    script.NextAnswer(TqrAnswer::Ok);
    navigator_->EmptyAction()->trigger();
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Are you sure you want to empty all Deleted Notes?"));
    EXPECT_TRUE(script.Asked()[1].text.contains(QStringLiteral("disk I/O error")));
    EXPECT_EQ(CountRows(QStringLiteral("T_Note"), QStringLiteral("C_ID = %1").arg(note)), 1);
    auto* page = qobject_cast<TInfoViewBaseForm*>(host.GetWorkPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ListFileTest::RowIDs(*page->GetDataSet()), QList<int> {note});
}

TEST_F(RecycleBinTest, TheNavigatorShowsEachTypesBinAndEmptiesItOnYesOnly)
{
    const int deleted = SaveNote(QStringLiteral("old note"), {}, true);
    SaveNote(QStringLiteral("live note"));
    TTestPageHost& host = NewHost();
    QTreeWidget* tree = navigator_->InfoTypeTree();
    ASSERT_EQ(tree->topLevelItemCount(), 11);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Deleted Contacts"));

    navigator_->ShowWorkPage(wpkRecycleBin, TNote::ClassType().GetInfoTypeID());
    auto* page = qobject_cast<TInfoViewBaseForm*>(host.GetWorkPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsDeletedView());
    EXPECT_EQ(ListFileTest::RowIDs(*page->GetDataSet()), QList<int> {deleted});
    EXPECT_EQ(host.caption, QStringLiteral("Deleted Notes"));
    EXPECT_EQ(navigator_->EmptyAction()->text(), QStringLiteral("&Empty Deleted Notes"));
    TWorkPageKind kind = wpkInfo;
    int infoType = 0;
    navigator_->GetCurrentWorkPage(kind, infoType);
    EXPECT_EQ(kind, wpkRecycleBin);
    EXPECT_EQ(infoType, TNote::ClassType().GetInfoTypeID());
    EXPECT_TRUE(SavedScreenshot(host, QStringLiteral("search/recycle-bin.png")));

    TqrPrompter::TScript script;
    // No leaves the note where it is; the same script then gets a Yes for the second try, which
    // removes it.
    script.NextAnswer(TqrAnswer::No);
    navigator_->EmptyAction()->trigger();
    EXPECT_EQ(CountRows(QStringLiteral("T_Note"), QStringLiteral("C_ID = %1").arg(deleted)), 1);
    script.NextAnswer(TqrAnswer::Yes);
    navigator_->EmptyAction()->trigger();
    EXPECT_EQ(CountRows(QStringLiteral("T_Note"), QStringLiteral("C_ID = %1").arg(deleted)), 0);
    // Fetched from the host again, so the check looks at the page shown now, whether or not
    // emptying replaced it.
    page = qobject_cast<TInfoViewBaseForm*>(host.GetWorkPage());
    EXPECT_TRUE(ListFileTest::RowIDs(*page->GetDataSet()).isEmpty());

    // Switching the type never asks whether the page may be left.
    host.refusal = QStringLiteral("The note is being edited.");
    // The refusal set above would hold back a page that asks; here the type and the caption move
    // on to contacts all the same.
    tree->setCurrentItem(tree->topLevelItem(0));
    navigator_->GetCurrentWorkPage(kind, infoType);
    EXPECT_EQ(infoType, ContactTypeID());
    EXPECT_EQ(host.caption, QStringLiteral("Deleted Contacts"));
}

TEST_F(RecycleBinTest, TheModuleMakesTheRecycleBinAndShowFieldsCommandsAvailable)
{
    const QStringList names {
        QStringLiteral("actToolsEmptyAllDeletedInfos"), QStringLiteral("actViewInfoFields")};
    for (const QString& name : names)
        ASSERT_FALSE(TMainCommands::Find(name)) << name.toStdString();
    RegisterSearchModules();
    for (const QString& name : names) {
        EXPECT_TRUE(TMainCommands::Find(name)) << name.toStdString();
        // The registry is reached by static calls and outlives the test, so the handler is
        // replaced by an empty one for the tests that run later.
        TMainCommands::Register(name, {});
    }
}

} // namespace
} // namespace morvallin::test
