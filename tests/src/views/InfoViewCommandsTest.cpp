/*
 * Checks the commands of the record list pages: creating, deleting, restoring, copying, filing,
 * dragging, exporting and sorting, plus the tree moves of tasks. The fixture opens a page over a
 * small test file; a test chooses what the page shows, selects records by their numbers, runs a
 * command and then reads the result from the page and from the database. Editors, the clipboard
 * and the options are shared instances, so setup and teardown follow a fixed order. Questions the
 * program would ask are answered by a script filled before the command runs.
 */
#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridCardView.h"
#include "GridTableView.h"
#include "ListFile.h"
#include "NoteTestEditor.h"
#include "Options.h"
#include "RichTextStore.h"
#include "RtfReader.h"
#include "Screenshot.h"
#include "TaskTestPage.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "clipboard/qrDomainClipbrd.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoFormRegistry.h"
#include "events/Task.h"
#include "groups/DragDropManager.h"
#include "groups/FolderDropTree.h"
#include "groups/InfoNavigatorFram.h"
#include "groups/SelectFoldersFrm.h"
#include "lists/InfoViewController.h"
#include "lists/InfoViewDataSet.h"
#include "lists/RecordFolderRules.h"
#include "notes/NoteViewFrm.h"
#include "records/AssociatedInfos.h"
#include "records/Folder.h"
#include "records/FolderUtils.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace morvallin::test
{
namespace
{

using TCommand = TInfoViewBaseForm::TRecordCommand;

// Takes its list by value, so the caller's list keeps its order. Results are compared sorted
// wherever the order of records or groups is not what a test is about.
QList<int> Sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Notes "first" in groups A and B and "second" in A, and the note page over them, shown offscreen
// with its settings in a fresh configuration folder.
class InfoViewCommandsTest : public ListFileTest
{
protected:
    // The options must be dropped before the base class opens the file, so that nothing is read
    // from a configuration used earlier. Groups come before notes because the notes are filed in
    // them.
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        TOptions::ShutDown();
        ListFileTest::SetUp();
        RegisterNoteViews();
        noteType_ = TNote::ClassType().GetInfoTypeID();
        default_ = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(noteType_);
        a_ = NewFolder(noteType_, QStringLiteral("A"));
        b_ = NewFolder(noteType_, QStringLiteral("B"));
        first_ = SaveNote(QStringLiteral("first"), {a_, b_});
        second_ = SaveNote(QStringLiteral("second"), {a_});
    }
    // Editors go first, then the page, and only then the clipboard, the file and the options that
    // they may use.
    void TearDown() override
    {
        TEditInfoFormRegistry::GetInstance().FreeAll();
        page_.reset();
        TDomainClipboard::FreeInstance();
        ListFileTest::TearDown();
        TOptions::ShutDown();
    }

    // The page is shown and made active before it gets its record type, so it loads its records as
    // a visible window. The cast back to TPage is valid because page_ was made as a TPage just
    // above.
    template <class TPage = TNoteViewForm> TPage& OpenPage(int infoTypeID)
    {
        page_ = std::make_unique<TPage>();
        page_->resize(900, 600);
        page_->show();
        QApplication::setActiveWindow(page_.get());
        page_->SetInfoTypeID(infoTypeID);
        return static_cast<TPage&>(*page_);
    }
    TNoteViewForm& OpenNotes() { return OpenPage<TNoteViewForm>(noteType_); }
    // Focuses the first record and selects all of them (none: clears the selection).
    void Select(const QList<int>& ids)
    {
        // These references belong to the open page, so a page must have been opened before Select
        // is called.
        QItemSelectionModel& selection = *page_->Grid()->SelectionModel();
        TDataSetModel& model = *page_->Grid()->Model();
        QList<int> rows;
        // Locating a record moves the data set's cursor, and the model then tells its row. The
        // rows are collected first because each move also changes the selection.
        for (const int id : ids) {
            ASSERT_TRUE(page_->GetDataSet()->LocateByID(id)) << id;
            rows.append(model.CurrentRow());
        }
        // The grid selects the row its cursor moves to: the selection is made after the moves.
        if (!ids.isEmpty()) {
            // Moves the cursor back to the first record, since the loop left it on the last one.
            // Commands on the focused record rely on this.
            ASSERT_TRUE(page_->GetDataSet()->LocateByID(ids.first()));
        }
        selection.clearSelection();
        for (const int row : rows)
            selection.select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Gives the numbers of the records the page shows now, sorted, so it depends on the group or
    // mode chosen last.
    QList<int> Listed() const { return Sorted(RowIDs(*page_->GetDataSet())); }
    QList<int> GroupsOf(int noteID) { return Sorted(LoadNoteGroups(noteID)); }
    QList<int> LoadNoteGroups(int noteID)
    {
        return TDomainObject::Create<TNote>(noteID, false)->GetFolders().GetIDs();
    }
    // A deleted record stays in its table with a flag set, and this reads the flag from the
    // database and not from the page.
    bool InRecycleBin(int noteID)
    {
        return ValueOf(QStringLiteral("T_Note"), noteID, QStringLiteral("C_DeletedFlag")).toBool();
    }
    // In the order they were saved.
    QList<int> NotesTitled(const QString& title)
    {
        // The query does not look at the deleted flag, so notes in the recycle bin are found and
        // counted too.
        const IDataSetSourcePtr rows = connection_.OpenQuery(
            QStringLiteral("SELECT C_ID FROM T_Note WHERE C_Title = '%1' ORDER BY C_ID").arg(title),
            TQueryKind::ReadOnly);
        QList<int> ids;
        for (rows->First(); !rows->Eof(); rows->Next())
            ids.append(rows->FieldByName(QStringLiteral("C_ID")).AsInteger());
        return ids;
    }
    const QList<TEditInfoBaseForm*>& Editors() const { return TEditInfoFormRegistry::GetInstance().Forms(); }

    TempDir config_;
    int noteType_ = 0, default_ = 0;
    int a_ = 0, b_ = 0, first_ = 0, second_ = 0;
    // Held as the base type because tests open different page classes, one at a time.
    std::unique_ptr<TInfoViewBaseForm> page_;
};

TEST_F(InfoViewCommandsTest, NewOpensOneEditorOnANewRecordFiledInTheShownGroup)
{
    // Kept to the end of the test, since each Insert below has to open a note editor.
    const NoteEditorRegistration editors;
    const struct {
        const char* mode;
        std::function<void(TInfoViewBaseForm&)> show;
        // Only the group mode has a group to file in. The other three modes must fall back to the
        // default group.
        int expectedFolder;
    } cases[] = {
        {"group A", [this](TInfoViewBaseForm& page) { page.ShowFolder(a_); }, a_},
        {"all records", [](TInfoViewBaseForm& page) { page.ShowAll(); }, default_},
        {"recycle bin", [](TInfoViewBaseForm& page) { page.ShowDeleted(); }, default_},
        {"search result", [](TInfoViewBaseForm& page) { page.ShowSearchResult(QString()); }, default_},
    };
    OpenNotes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Closes the editor of the previous case, so that the count of 1 below means the editor
        // this command opened.
        TEditInfoFormRegistry::GetInstance().FreeAll();
        c.show(*page_);
        ASSERT_TRUE(page_->RunIfAllowed(TCommand::Insert));
        ASSERT_EQ(Editors().size(), 1);
        EXPECT_TRUE(Editors()[0]->IsNewRecord());
        EXPECT_EQ(Editors()[0]->FolderID(), c.expectedFolder);
    }
}

TEST_F(InfoViewCommandsTest, DeleteAndUndeleteRoundTripThroughTheRecycleBin)
{
    OpenNotes().ShowFolder(a_);
    Select({second_});
    TqrPrompter::TScript script;
    // The answer is queued before the command because the question is asked while RunIfAllowed is
    // still running.
    script.NextAnswer(TqrAnswer::Yes);
    ASSERT_TRUE(page_->RunIfAllowed(TCommand::Delete));
    EXPECT_TRUE(InRecycleBin(second_));
    EXPECT_EQ(Listed(), QList<int> {first_});
    // The page still shows group A, and Undelete works only in the recycle bin.
    EXPECT_FALSE(page_->CanUndelete());

    page_->ShowDeleted();
    EXPECT_EQ(Listed(), QList<int> {second_});
    Select({second_});
    ASSERT_TRUE(page_->RunIfAllowed(TCommand::Undelete));
    EXPECT_FALSE(InRecycleBin(second_));
    EXPECT_TRUE(Listed().isEmpty());
    page_->ShowFolder(a_);
    EXPECT_EQ(Listed(), Sorted({first_, second_}));
    // The note kept its group while it was deleted, so restoring it brings it back to A without
    // filing it again.
    EXPECT_EQ(GroupsOf(second_), QList<int> {a_});

    // Deleting inside the recycle bin removes the record from the file.
    Select({second_});
    script.NextAnswer(TqrAnswer::Yes);
    // The first delete only moves the note to the bin. It has to be selected again there before
    // the second delete can remove its row.
    page_->RunIfAllowed(TCommand::Delete);
    page_->ShowDeleted();
    Select({second_});
    script.NextAnswer(TqrAnswer::Yes);
    ASSERT_TRUE(page_->RunIfAllowed(TCommand::Delete));
    EXPECT_EQ(CountRows(QStringLiteral("T_Note"), QStringLiteral("C_ID = %1").arg(second_)), 0);
    // Three answers were queued, one for each delete, so an unused one would mean that a delete
    // did not ask.
    EXPECT_TRUE(script.AllAnswered());
}

TEST_F(InfoViewCommandsTest, EnablingAnswersFollowModeAndSelection)
{
    // With two deleted notes the bin lists two records, as the other modes do, so None, One and
    // Many mean the same in each mode.
    SaveNote(QStringLiteral("deleted one"), {a_}, true);
    SaveNote(QStringLiteral("deleted two"), {a_}, true);
    // Without a note on the clipboard, paste could be refused for having nothing to paste, and the
    // mode's effect would not show.
    TDomainClipboard::GetInstance()->CopyByIDs(TNote::ClassType(), {first_});
    enum TMode { Group, All, Deleted, Search };
    enum TSelection { None, One, Many };
    // The lambda reads page_ only when it is called, so it can be written before the page is
    // opened.
    const auto show = [this](TMode mode) {
        switch (mode) {
        case Group:
            page_->ShowFolder(a_);
            break;
        case All:
            page_->ShowAll();
            break;
        case Deleted:
            page_->ShowDeleted();
            break;
        case Search:
            // The condition leaves out the two deleted notes, which keeps the search result at two
            // rows.
            page_->ShowSearchResult(QStringLiteral("C_DeletedFlag = False"));
            break;
        }
    };
    OpenNotes();
    for (const TMode mode : {Group, All, Deleted, Search}) {
        for (const TSelection selection : {None, One, Many}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", selection " << selection);
            // Showing the mode again for each selection starts every combination from a freshly
            // loaded list.
            show(mode);
            const QList<int> rows = RowIDs(*page_->GetDataSet());
            ASSERT_EQ(rows.size(), 2);
            Select(selection == None ? QList<int>() : selection == One ? rows.mid(0, 1) : rows);
            const bool selected = selection != None;
            // Deleted records can be selected but not changed. Editing and copying therefore need
            // both conditions, while Delete needs only a selection.
            const bool editable = selected && mode != Deleted;
            EXPECT_TRUE(page_->CanRun(TCommand::Insert));
            for (const TCommand command : {TCommand::Edit, TCommand::InsertChild, TCommand::InsertSibling,
                     TCommand::CopyToFolder, TCommand::EditFolders, TCommand::EditCategories,
                     TCommand::EditRelatedContacts, TCommand::AddAttachment})
                EXPECT_EQ(page_->CanRun(command), editable) << static_cast<int>(command);
            EXPECT_EQ(page_->CanRun(TCommand::Delete), selected);
            EXPECT_EQ(page_->CanRun(TCommand::Undelete), selected && mode == Deleted);
            // A grid has no tree moves.
            for (const TCommand command :
                {TCommand::Indent, TCommand::Outdent, TCommand::MoveUp, TCommand::MoveDown})
                EXPECT_FALSE(page_->CanRun(command)) << static_cast<int>(command);
            // The five flags are filled in by the call. Paste depends on the mode alone, and
            // selecting all is offered in every combination.
            bool cut = false, copy = false, paste = false, remove = false, selectAll = false;
            page_->GetEditCommandStates(cut, copy, paste, remove, selectAll);
            EXPECT_EQ(cut, editable);
            EXPECT_EQ(copy, editable);
            EXPECT_EQ(paste, mode != Deleted);
            EXPECT_EQ(remove, selected);
            EXPECT_TRUE(selectAll);
        }
    }
}

TEST_F(InfoViewCommandsTest, CopyAndPasteCopiesIntoTheShownGroupWhileCutAndPasteMoves)
{
    OpenNotes().ShowFolder(a_);
    Select({second_});
    page_->Copy();
    page_->ShowFolder(b_);
    page_->Paste();
    // Numbers grow in the order of saving, so copies[0] is the original and copies[1] the pasted
    // note. The copy takes only the shown group B, and the original stays in A.
    const QList<int> copies = NotesTitled(QStringLiteral("second"));
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(GroupsOf(copies[1]), QList<int> {b_});
    EXPECT_EQ(GroupsOf(second_), QList<int> {a_});
    EXPECT_EQ(Listed(), Sorted({first_, copies[1]}));

    page_->ShowFolder(a_);
    Select({first_, second_});
    page_->Cut();
    // Cutting puts the notes in the recycle bin at once, before they are pasted anywhere.
    EXPECT_TRUE(InRecycleBin(first_));
    EXPECT_TRUE(InRecycleBin(second_));
    EXPECT_TRUE(Listed().isEmpty());
    page_->ShowFolder(b_);
    page_->Paste();
    // The cut original is still in the table, so "first" is found twice and the pasted note is the
    // second one.
    const QList<int> pastedFirst = NotesTitled(QStringLiteral("first"));
    ASSERT_EQ(pastedFirst.size(), 2);
    // "first" was in B already: it keeps both of its groups.
    EXPECT_EQ(GroupsOf(pastedFirst[1]), Sorted({a_, b_}));
    // The three are the cut original, the copy pasted into B earlier and the note pasted now.
    EXPECT_EQ(NotesTitled(QStringLiteral("second")).size(), 3);
    // B lists the earlier copy of "second" and the two notes just pasted. The original "first" was
    // in B too, but it is in the recycle bin.
    EXPECT_EQ(Listed().size(), 3);
}

TEST_F(InfoViewCommandsTest, ADragOfTwoSelectedRowsStartsFromTheGridWithBothRows)
{
    OpenNotes().ShowFolder(a_);
    Select({first_, second_});
    TGridTableView& table = *page_->Grid()->TableView();
    // The kit's drag starts on a press on a selected row and a move beyond the drag distance; the
    // offscreen platform ends it at once, so the drag is caught as the view makes it (still a plain
    // object when it joins the view).
    struct TDragCatcher : QObject {
        // The guarded pointer turns null when the drag is destroyed, so the checks below cannot
        // read an object that is gone.
        QPointer<QObject>* Target;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::ChildAdded)
                *Target = static_cast<QChildEvent*>(event)->child();
            // Returning false lets each event go on to the view; the filter only watches.
            return false;
        }
    } catcher;
    QPointer<QObject> child;
    catcher.Target = &child;
    table.installEventFilter(&catcher);
    const QPoint press = table.visualRect(page_->Grid()->Model()->index(0, 3)).center();
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, press);
    // The first move arms the drag, the second, far enough away, starts it.
    for (const int distance : {1, 3 * QApplication::startDragDistance()}) {
        const QPoint to = press + QPoint(0, distance);
        // A move event names no button of its own. The held left button is passed separately, and
        // without it the moves would not count as a drag.
        QMouseEvent move(QEvent::MouseMove, to, table.viewport()->mapToGlobal(to), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &move);
    }
    // The cast can succeed only now, because the object had not finished becoming a QDrag when it
    // was added to the view.
    const auto* started = qobject_cast<const QDrag*>(child.data());
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->source(), &table);
    // The drag carries one bookmark per line for each row, so two lines mean both selected rows
    // are in it.
    const QStringList bookmarks
        = QString::fromUtf8(started->mimeData()->data(TDataSetModel::RowsMimeType)).split(QLatin1Char('\n'));
    EXPECT_EQ(bookmarks.size(), 2);
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, press);
    // The press on a selected row and the release after the drag must not shrink the selection to
    // that one row.
    EXPECT_EQ(page_->GetSelectedIDs().size(), 2);
}

TEST_F(InfoViewCommandsTest, TheGroupsDialogOnTheFocusedRecordSavesOnOkOnly)
{
    // Cancel comes first because it leaves "second" in A. After OK the note is only in B, and
    // selecting it in the list of A would fail.
    const struct {
        const char* what;
        bool ok;
        QList<int> groups;
        QList<int> listedInA;
    } cases[] = {
        {"Cancel", false, {a_}, {first_, second_}},
        {"OK with B chosen", true, {b_}, {first_}},
    };
    OpenNotes().ShowFolder(a_);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Select({second_});
        // The command does not return until the dialog is closed, so the click is queued before it
        // and runs in the dialog's own event loop. For the same reason the reference to row is
        // still valid when the timer fires.
        QTimer::singleShot(0, [this, &row] {
            auto* form = qobject_cast<TSelectFoldersForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            // B is chosen in both cases, so only the button decides whether the note's groups
            // change.
            form->tvFolders->setCurrentItem(TTreeViewUtils::FindNodeByData(form->tvFolders, b_));
            QTest::mouseClick(row.ok ? form->btnOk : form->btnCancel, Qt::LeftButton);
        });
        ASSERT_TRUE(page_->RunIfAllowed(TCommand::EditFolders));
        EXPECT_EQ(GroupsOf(second_), row.groups);
        EXPECT_EQ(Listed(), Sorted(row.listedInA));
    }
}

// A note page whose file dialogs answer with the file the test gives.
class TFileNoteViewForm : public TNoteViewForm
{
public:
    QString FileName;

protected:
    // Export and import ask through this same method. Ignoring the choice lets the test read back
    // the very file it wrote.
    QString ChooseFile(TFileChoice) override { return FileName; }
};

TEST_F(InfoViewCommandsTest, ACommentExportedToRichTextAndImportedBackKeepsItsThreeColumns)
{
    const NoteEditorRegistration editors;
    {
        // The block ends this object's life before the page loads the note, so the page starts
        // from the saved content.
        auto note = TDomainObject::Create<TNote>(second_);
        note->SetContent(QByteArrayLiteral("First line\nSecond line"));
        note->Save();
    }
    auto& page = OpenPage<TFileNoteViewForm>(noteType_);
    page.ShowFolder(a_);
    Select({second_});
    TqrPrompter::TScript script;

    // The folder does not exist, so the file cannot be written. The export must then warn instead
    // of reporting success.
    page.FileName = dir_.file(QStringLiteral("no such folder/note.rtf"));
    script.NextAnswer(TqrAnswer::Ok);
    page.ExportRecordToFile();
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::Warning);

    page.FileName = dir_.file(QStringLiteral("note.rtf"));
    script.NextAnswer(TqrAnswer::Ok);
    page.ExportRecordToFile();
    // The script keeps every question asked so far, so the second export's message is number 1 and
    // the failed one remains number 0.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].kind, TqrPromptKind::Information);
    QFile written(page.FileName);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TRtfReader::IsRtf(written.readAll()));

    // The import gives back an open editor holding a new record that is not saved yet. Its columns
    // are therefore read from the record and not from the database.
    TEditInfoBaseForm* editor = page.ImportRecordFromFile();
    ASSERT_NE(editor, nullptr);
    TInfoObject& record = *editor->Record();
    EXPECT_TRUE(record.IsNew());
    // Closing the editor asks whether to keep the imported note.
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->FolderID(), a_);
    // The program's plain text ends its lines with CR LF.
    const QString lines = QStringLiteral("First line\r\nSecond line");
    QString content;
    ASSERT_TRUE(
        TRichTextStore::PlainText(record.FieldByName(QStringLiteral("C_Content")).AsBytes(), content));
    // Trimming both texts means an extra line end after the last line does not matter. The break
    // between the two lines is still compared exactly.
    EXPECT_EQ(content.trimmed(), lines);
    EXPECT_EQ(record.FieldByName(QStringLiteral("C_ContentPlainText")).AsString().trimmed(), lines);
    // The brief keeps only the first line, while the other two columns hold both.
    EXPECT_EQ(record.FieldByName(QStringLiteral("C_ContentBrief")).AsString(), QStringLiteral("First line"));
}

// The paste rules: a page with or without a group, and records whose groups are gone.
TEST_F(InfoViewCommandsTest, PastedRecordsKeepLiveGroupsOrTakeTheShownGroup)
{
    const int c = NewFolder(noteType_, QStringLiteral("C"));
    // A real group is made and then deleted, so its number was valid once but no longer leads to a
    // group.
    const int gone = NewFolder(noteType_, QStringLiteral("Gone"));
    const struct {
        const char* what;
        QList<int> groups;
        // NullInteger means that the page shows all records and so has no group to offer.
        int pageFolder;
        QList<int> expected;
    } cases[] = {
        {"into another group: that group alone", {a_, b_}, c, {c}},
        {"into one of its groups: keeps both", {a_, b_}, a_, {a_, b_}},
        {"into one of its groups, another gone: keeps the live ones", {a_, gone}, a_, {a_}},
        {"into all records: keeps its groups", {a_, b_}, NullInteger, {a_, b_}},
        {"into all records, a group gone: keeps the others", {a_, gone}, NullInteger, {a_}},
        {"into all records, every group gone: the default group", {gone}, NullInteger, {default_}},
    };
    // Deleted after the table has taken its number and before any case runs.
    TDomainObject::Create<TFolder>(gone)->Delete();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // The note is new and never saved: the rules change the groups of the object in memory,
        // and they are checked there.
        auto note = TDomainObject::Create<TNote>(NullInteger);
        for (const int id : row.groups)
            note->GetFolders().AddFolder(id, QStringLiteral("g"), false);
        TRecordFolderRules::AdjustPasted(*note, row.pageFolder);
        EXPECT_EQ(Sorted(note->GetFolders().GetIDs()), Sorted(row.expected));
    }
}

// The drag's source and data handed to the navigator's drop tree, as the drop event hands them.
TEST_F(InfoViewCommandsTest, TwoRowsDroppedOnAGroupMoveThereOrWithCtrlAreCopied)
{
    const int c = NewFolder(noteType_, QStringLiteral("C"));
    const struct {
        const char* what;
        bool copy;
        // "first" starts in A and B, "second" in A alone. The move takes away only A, the group
        // shown, so "first" keeps B beside C.
        QList<int> firstGroups;
        QList<int> secondGroups;
    } cases[] = {
        {"without Ctrl: moved from A", false, {b_, c}, {c}},
        {"with Ctrl: copied", true, {a_, b_, c}, {a_, c}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // The case before has changed the groups, so both notes are put back to their starting
        // groups and saved before the page loads them.
        for (const int id : {first_, second_}) {
            auto note = TDomainObject::Create<TNote>(id);
            note->GetFolders().Clear();
            for (const int folder : id == first_ ? QList<int> {a_, b_} : QList<int> {a_})
                note->GetFolders().AddFolderByID(folder);
            note->Save();
        }
        TInfoNavigatorFrame navigator;
        navigator.resize(220, 400);
        navigator.show();
        navigator.SetInfoTypeID(noteType_);
        QTreeWidget& tree = *navigator.FolderTree();
        QTreeWidgetItem* nodeA = TTreeViewUtils::FindNodeByData(&tree, a_);
        QTreeWidgetItem* nodeC = TTreeViewUtils::FindNodeByData(&tree, c);
        ASSERT_TRUE(nodeA && nodeC);
        // Clicking A makes it the navigator's current group, the one a move takes the records out
        // of.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(nodeA).center());
        ASSERT_EQ(navigator.GetCurrentFolderID(), a_);
        OpenNotes().ShowFolder(a_);
        Select({first_, second_});

        // FolderTree gives the general tree type, but the drop methods belong to the derived
        // class. The cast is not checked, so it relies on the navigator making its tree as a
        // TFolderDropTree.
        auto& dropTree = static_cast<TFolderDropTree&>(tree);
        const QPoint onC = tree.visualItemRect(nodeC).center();
        // This point lies outside the tree, so there is no node under it and the drop must be
        // refused.
        const QPoint onAll = QPoint(-100, -100);
        EXPECT_FALSE(dropTree.CanDropFrom(onAll, page_->Grid()->TableView()));
        // The target is good here but the source is not: the navigator itself is no grid of
        // records.
        EXPECT_FALSE(dropTree.CanDropFrom(onC, &navigator));
        ASSERT_TRUE(dropTree.DropFrom(onC, page_->Grid()->TableView(), row.copy));
        EXPECT_EQ(GroupsOf(first_), Sorted(row.firstGroups));
        EXPECT_EQ(GroupsOf(second_), Sorted(row.secondGroups));
        // The page is closed before the next case files the notes anew, so each case gets its own
        // page and selection.
        page_.reset();
    }
}

TEST_F(InfoViewCommandsTest, RecordsCannotBeDroppedFromTheRecycleBinOrOntoTheAllRecordsNode)
{
    TInfoNavigatorFrame navigator;
    navigator.resize(220, 400);
    navigator.show();
    navigator.SetInfoTypeID(noteType_);
    OpenNotes().ShowFolder(a_);
    Select({second_});
    // Uses the card view where the other drag tests use the table, so a drop must be accepted from
    // either view of the grid.
    const QObject* source = page_->Grid()->CardView();
    EXPECT_TRUE(TDragDropManager::CanDrop(navigator, source, b_));
    // All records is not a group a record can be filed in, although a subgroup may be dropped
    // there to reach the top level.
    EXPECT_FALSE(TDragDropManager::CanDrop(navigator, source, TFolderUtils::kAllInfosNodeID));
    // The bin needs a record to select. Otherwise the refusal below could come from an empty
    // selection instead of from the mode.
    SaveNote(QStringLiteral("binned"), {a_}, true);
    page_->ShowDeleted();
    Select(RowIDs(*page_->GetDataSet()));
    EXPECT_FALSE(TDragDropManager::CanDrop(navigator, source, b_));
}

TEST_F(InfoViewCommandsTest, SortingThroughTheMenusKeepsADescendingDirectionAndStopsTreeMoves)
{
    OpenNotes().ShowAll();
    // Sorting works with column numbers, so the number is looked up by field name and does not
    // depend on the column order.
    const int title = page_->Grid()->Model()->ColumnByFieldName(QStringLiteral("C_Title"));
    // The note page sorts by its modification time, newest first.
    ASSERT_EQ(page_->SortedColumnCount(), 1);
    EXPECT_TRUE(page_->HasSortDirection(sdDescending));
    // The new column replaces the old one and takes over its direction, which puts "second" before
    // "first".
    page_->SortByColumn(title);
    ASSERT_EQ(page_->SortedColumnCount(), 1);
    EXPECT_EQ(page_->SortedColumn(0), title);
    EXPECT_TRUE(page_->IsSortedColumn(title));
    EXPECT_TRUE(page_->HasSortDirection(sdDescending));
    EXPECT_EQ(RowTitles(*page_->GetDataSet()), (QStringList {"second", "first"}));
    page_->SetSortDirection(sdAscending);
    EXPECT_EQ(RowTitles(*page_->GetDataSet()), (QStringList {"first", "second"}));
    EXPECT_FALSE(page_->HasSortDirection(sdDescending));
    // Choosing the same column again does not reverse it: ascending stays ascending.
    page_->SortByColumn(title);
    EXPECT_TRUE(page_->HasSortDirection(sdAscending));
    page_->ClearSorting();
    EXPECT_EQ(page_->SortedColumnCount(), 0);
    EXPECT_EQ(page_->FillColumnList().size(), static_cast<int>(page_->Grid()->Columns().size()));
}

// Tasks as a tree: "parent" with "child" below it, and "other" at the top level.
class TaskPageCommandsTest : public InfoViewCommandsTest
{
protected:
    // The base class opens the file first. The parent is saved before the child, which needs its
    // number.
    void SetUp() override
    {
        InfoViewCommandsTest::SetUp();
        taskType_ = TTask::ClassType().GetInfoTypeID();
        parent_ = SaveTask(QStringLiteral("parent"), NullInteger);
        child_ = SaveTask(QStringLiteral("child"), parent_);
        other_ = SaveTask(QStringLiteral("other"), NullInteger);
    }
    TTreeList& OpenTasks()
    {
        OpenPage<TTaskTestViewForm>(taskType_).ShowAll();
        // The helper returns the tree list, which is of use only while the page shows its tree
        // view, so the view type is checked here.
        EXPECT_EQ(page_->GetGridViewType(), gvtTree);
        return *page_->GetTreeList();
    }
    void Focus(int id)
    {
        TTreeList& tree = *page_->GetTreeList();
        tree.FocusKey(id);
        // Focusing a task may leave other rows selected. This makes the focused row the only
        // selected one, so commands that look at either see the same task.
        tree.selectionModel()->select(
            tree.currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // As a member it exists before SetUp and until after TearDown, so it covers the page's whole
    // life.
    const TaskPageRegistration registration_;
    int taskType_ = 0, parent_ = 0, child_ = 0, other_ = 0;
};

TEST_F(TaskPageCommandsTest, NewChildAndSiblingTakeTheirParentFromTheFocusedTask)
{
    const int group = NewFolder(TTask::ClassType().GetInfoTypeID(), QStringLiteral("Work"));
    {
        auto child = TDomainObject::Create<TTask>(child_);
        // The child gets a group of its own before the page loads, so that groups taken over by a
        // new child can be recognised.
        child->GetFolders().AddFolderByID(group);
        child->Save();
    }
    // The tasks are expanded because the cases focus a child that a collapsed parent would hide.
    OpenTasks().expandAll();
    const struct {
        const char* what;
        int focused;
        TCommand command;
        // A new child's parent is the focused task itself, and a sibling's is the focused task's
        // own parent, which is NullInteger at the top level.
        int expectedParent;
    } cases[] = {
        {"child of the child", child_, TCommand::InsertChild, child_},
        {"sibling of the child", child_, TCommand::InsertSibling, parent_},
        {"sibling of a top-level task", other_, TCommand::InsertSibling, NullInteger},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        TEditInfoFormRegistry::GetInstance().FreeAll();
        Focus(row.focused);
        ASSERT_TRUE(page_->RunIfAllowed(row.command));
        ASSERT_EQ(Editors().size(), 1);
        TInfoObject& record = *Editors()[0]->Record();
        EXPECT_TRUE(record.IsNew());
        EXPECT_EQ(record.GetParentID(), row.expectedParent);
        // A new child also takes the groups of the task above it. The case focuses child_, so the
        // groups are compared with those stored for child_.
        if (row.command == TCommand::InsertChild) {
            EXPECT_EQ(Sorted(record.GetFolders().GetIDs()),
                Sorted(TDomainObject::Create<TTask>(child_, false)->GetFolders().GetIDs()));
        }
    }
}

TEST_F(TaskPageCommandsTest, ATaskSavedElsewhereShowsUnderItsCollapsedParent)
{
    TTreeList& tree = OpenTasks();
    // Everything is collapsed first, so any node found open below was opened because of the saved
    // task.
    tree.collapseAll();
    const int grandchild = SaveTask(QStringLiteral("grandchild"), child_);
    const QModelIndex node = tree.Model()->IndexOfKey(grandchild);
    ASSERT_TRUE(node.isValid());
    // Both levels above must be open, child and parent, or the new task would stay out of sight.
    EXPECT_TRUE(tree.isExpanded(node.parent()));
    EXPECT_TRUE(tree.isExpanded(node.parent().parent()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(SavedScreenshot(*page_, QStringLiteral("listcmds/task-tree.png")));
}

TEST_F(TaskPageCommandsTest, MovesFollowTheTreeAndStopWhileItIsSorted)
{
    OpenTasks().expandAll();
    Focus(other_);
    EXPECT_TRUE(page_->CanRun(TCommand::MoveUp));
    // "other" is at the top level with "parent" above it, so it can move up or go below that task,
    // but it has no level to move out to.
    EXPECT_TRUE(page_->CanRun(TCommand::Indent));
    EXPECT_FALSE(page_->CanRun(TCommand::Outdent));
    ASSERT_TRUE(page_->RunIfAllowed(TCommand::Indent));
    // Indenting makes the task a child of the sibling above it, and the new parent is read from a
    // separately loaded task to show that it was stored.
    EXPECT_EQ(TDomainObject::Create<TTask>(other_, false)->GetParentID(), parent_);
    Focus(other_);
    EXPECT_TRUE(page_->CanRun(TCommand::Outdent));
    // While the tree is sorted, the sort decides the places of the tasks, so moves up and down are
    // refused.
    page_->GetTreeList()->SetSortFields({{QStringLiteral("C_Content"), TGridSortOrder::Ascending}});
    EXPECT_FALSE(page_->CanRun(TCommand::MoveUp));
    EXPECT_FALSE(page_->CanRun(TCommand::MoveDown));
}

TEST_F(InfoViewCommandsTest, ScreenshotOfTheListWithItsPopupMenu)
{
    const NoteEditorRegistration editors;
    OpenNotes().ShowFolder(a_);
    Select({second_});
    QMenu menu;
    menu.setObjectName(QStringLiteral("pmInfoView"));
    for (const QString& caption :
        {page_->GetInsertCaption(), page_->GetImportCaption(), page_->GetExportCaption()})
        menu.addAction(caption);
    // The page takes a menu made elsewhere and opens it on a right click, so the test can supply a
    // small one with the page's own captions.
    page_->SetPopupMenu(&menu);
    TGridTableView& table = *page_->Grid()->TableView();
    const QPoint onRow = table.visualRect(page_->Grid()->Model()->index(0, 3)).center();
    // The event needs the same point twice: in viewport coordinates to find the row and in screen
    // coordinates to place the menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, onRow, table.viewport()->mapToGlobal(onRow));
    QApplication::sendEvent(table.viewport(), &click);
    // The event has been handled by now, so the menu must have opened without waiting for a
    // choice.
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("&New Note"));
    // The menu is a window of its own: it is drawn over the page where it opened.
    QPixmap shot = page_->grab();
    // The painter is a temporary that ends with this statement, so the picture is finished before
    // the label takes it. The menu's screen position is turned into page coordinates first.
    QPainter(&shot).drawPixmap(page_->mapFromGlobal(menu.pos()), menu.grab());
    QLabel composite;
    composite.setObjectName(QStringLiteral("NoteListWithPopup"));
    composite.setPixmap(shot);
    // The label gets exactly the picture's size, so the screenshot has no margin around it.
    composite.setFixedSize(shot.size());
    composite.show();
    EXPECT_TRUE(SavedScreenshot(composite, QStringLiteral("listcmds/note-list-popup.png")));
}

} // namespace
} // namespace morvallin::test
