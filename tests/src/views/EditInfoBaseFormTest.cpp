/*
 * Opens record editors over stored notes and checks both what the user sees and what reaches
 * storage when an editor is closed, saved, deleted from, stepped through a list or changed by
 * another copy of the record. The usual path is to store a note, open it through Edit, type or
 * trigger actions, and compare the widgets with the record as stored. Questions are answered by a
 * TScript that is filled beforehand and keeps what was asked. A closed editor is destroyed by a
 * deferred deletion, so those events have to be sent before a QPointer can tell whether it is
 * gone. The form registry is a singleton, so editors must be freed before the next case or test
 * relies on its contents.
 */
#include "Exception.h"
#include "KoDBFileBase.h"
#include "KoMultiLang.h"
#include "NoteFieldsFrame.h"
#include "NoteTestEditor.h"
#include "RecordWindowsFixture.h"
#include "Screenshot.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoAllFieldsFram.h"
#include "editors/EditInfoFormRegistry.h"
#include "qrDB.h"
#include "secrets/Note.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::NoteEditorRegistration;
using morvallin::test::RecordWindowsFixture;
using morvallin::test::TListNavigator;
using morvallin::test::TNoteTestEditor;

class EditInfoBaseFormTest : public RecordWindowsFixture
{
protected:
    // Editors are freed before the base class tears down, and the deletions still queued are sent
    // in between, so that no closed editor outlives the fixture beneath it.
    void TearDown() override
    {
        TEditInfoFormRegistry::GetInstance().FreeAll();
        FreeClosedEditors();
        RecordWindowsFixture::TearDown();
    }

    // The static_cast does no check at run time, so the editor registered for notes has to be a
    // TNoteTestEditor. A record that is already shown answers its existing editor, which means two
    // calls with one id can give the same pointer.
    static TNoteTestEditor* Edit(int id)
    {
        return static_cast<TNoteTestEditor*>(
            TEditInfoBaseForm::EditRecord(nullptr, TNote::ClassType(), id, NullInteger));
    }
    // No event loop runs between the steps of a test, and processEvents leaves deferred deletions
    // alone, so they are sent here by their type. The null receiver covers the events of all
    // objects.
    static void FreeClosedEditors() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Sends key presses instead of setting the text, so that the change counts as the user's edit.
    // The tests rely on the text landing behind what the field already holds: "Groceries" and "
    // and more" give "Groceries and more".
    static void Type(QWidget* edit, const QString& text) { QTest::keyClicks(edit, text); }
    // Asks the record class and not the open editor, so typed text that has not been saved does
    // not show here.
    static QString StoredTitle(int id) { return TNote::ClassType().GetDisplayNameByID(id); }
    // Opens the submenu as the user does and answers its entries' texts, the checked ones marked "*".
    static QStringList OpenedEntries(QMenu* menu)
    {
        // Unlike exec(), popup() returns at once. It emits aboutToShow before the menu appears, so
        // entries filled or checked at that moment are up to date when they are read below.
        menu->popup(QPoint(0, 0));
        QStringList entries;
        for (const QAction* action : menu->actions())
            entries.append(action->text() + (action->isChecked() ? QStringLiteral("*") : QString()));
        return entries;
    }
    // The menu is opened first because actionGeometry needs a laid-out menu to give the place to
    // click. The index counts the menu's actions from 0 and must be in range.
    static void Pick(QMenu* menu, int index)
    {
        menu->popup(QPoint(0, 0));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(index)).center());
    }

    // Being a member, the registration is made before SetUp and undone after TearDown, so it spans
    // the whole test, including the freeing of the editors.
    NoteEditorRegistration registration_;
};

TEST_F(EditInfoBaseFormTest, OpeningAShownRecordBringsItsEditorForward)
{
    const int id = NewNote(QStringLiteral("Groceries"));
    TNoteTestEditor* first = Edit(id);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Groceries - Note"));
    // Minimized so that the second Edit has to restore the window and not merely answer the same
    // pointer.
    first->showMinimized();
    EXPECT_EQ(Edit(id), first);
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(TEditInfoFormRegistry::GetInstance().Forms().size(), 1);

    // The same record with another key is another editor.
    TEditInfoBaseForm* occurrence
        = TEditInfoBaseForm::EditOccurrence(nullptr, TNote::ClassType(), id, QVariant(45000.5), NullInteger);
    EXPECT_NE(occurrence, first);
    EXPECT_EQ(TEditInfoFormRegistry::GetInstance().Forms().size(), 2);
}

TEST_F(EditInfoBaseFormTest, RecordTypeWithoutAnEditorSaysSoAndOpensNothing)
{
    // The call has to leave by a plain Exception. Returning normally reaches FAIL, and since
    // handlers are tried in order, an EAssertionFailed is caught by its own handler before the
    // general one could compare its text.
    try {
        TEditInfoBaseForm::NewRecord(nullptr, TDiary::ClassType(), NullInteger);
        FAIL() << "an editor opened";
    } catch (const EAssertionFailed&) {
        FAIL() << "an assertion instead of the user's message";
    } catch (const Exception& e) {
        EXPECT_EQ(
            e.Message(), QStringLiteral("The editor of Diary Entries is not available in this version yet."));
    }
    EXPECT_TRUE(TEditInfoFormRegistry::GetInstance().Forms().isEmpty());
}

TEST_F(EditInfoBaseFormTest, ClosedEditorIsFreedAndAnUntouchedNewRecordGoesWithoutAQuestion)
{
    // No answer is queued. The script is here so that Asked() can show that the close raised no
    // question.
    TqrPrompter::TScript script;
    // A QPointer turns null when its object is destroyed, which tells an editor that was freed
    // from one that is merely hidden.
    QPointer<TEditInfoBaseForm> editor
        = TEditInfoBaseForm::NewRecord(nullptr, TNote::ClassType(), NullInteger);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->IsNewRecord());
    editor->actFileClose->trigger();
    FreeClosedEditors();
    EXPECT_FALSE(editor);
    EXPECT_TRUE(script.Asked().empty());
    EXPECT_TRUE(TEditInfoFormRegistry::GetInstance().Forms().isEmpty());
}

TEST_F(EditInfoBaseFormTest, SavePromptAnswersDecideWhatHappensToTheEdits)
{
    // The stored column is the title in the data file after the close. Yes alone writes the typed
    // text, and Cancel alone leaves the editor open; No closes it and drops the edits.
    const struct {
        TqrAnswer answer;
        bool closed;
        QString stored;
    } cases[] = {
        {TqrAnswer::Yes, true, QStringLiteral("Groceries and more")},
        {TqrAnswer::No, true, QStringLiteral("Groceries")},
        {TqrAnswer::Cancel, false, QStringLiteral("Groceries")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        const int id = NewNote(QStringLiteral("Groceries"));
        QPointer<TNoteTestEditor> editor = Edit(id);
        Type(editor->edtTitle, QStringLiteral(" and more"));
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Groceries and more - Note"));
        // A new script for each case starts with an empty record of questions, so the count below
        // is 1 every time and not a running total.
        TqrPrompter::TScript script;
        script.NextAnswer(c.answer);
        editor->close();
        FreeClosedEditors();
        ASSERT_EQ(script.Asked().size(), 1U);
        EXPECT_EQ(
            script.Asked()[0].text, QStringLiteral("Do you want to save changes to 'Groceries and more'?"));
        EXPECT_EQ(editor.isNull(), c.closed);
        EXPECT_EQ(StoredTitle(id), c.stored);
        // Reached with a live editor in the Cancel case, where the typed text must still be in the
        // field although storage has the old title.
        if (editor) {
            EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("Groceries and more"));
        }
        // Frees the editor that Cancel leaves open, so that no editor stays behind from one case
        // to the next.
        TEditInfoFormRegistry::GetInstance().FreeAll();
    }
}

TEST_F(EditInfoBaseFormTest, RecordSavedElsewhereKeepsTheUsersFieldAndTakesTheOthers)
{
    const int id = NewNote(QStringLiteral("Trip"), QStringLiteral("tickets"));
    TNoteTestEditor* editor = Edit(id);
    Type(editor->edtContentBrief, QStringLiteral(", passport"));

    // The second copy changes both fields. The title was not touched in the editor, so it becomes
    // "Trip to Rome"; the brief was edited from "tickets" to "tickets, passport", so the user's
    // text wins over "hotel".
    TDomainPtr<TNote> other = LoadNote(id);
    other->SetName(QStringLiteral("Trip to Rome"));
    other->FieldByName(QStringLiteral("C_ContentBrief")).SetValue(QStringLiteral("hotel"));
    // The checks follow without any events being processed, so the open editor must have taken
    // over the change by the time Save returns.
    other->Save();

    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("Trip to Rome"));
    EXPECT_EQ(editor->edtContentBrief->text(), QStringLiteral("tickets, passport"));
    // The brief still differs from what the other copy saved, so the editor has something left to
    // save.
    EXPECT_TRUE(editor->IsModified());

    // An editor without changes takes the saved record and stays unmodified.
    TNoteTestEditor* quiet = Edit(NewNote(QStringLiteral("Quiet")));
    TDomainPtr<TNote> quietCopy = LoadNote(quiet->Record()->GetID());
    quietCopy->SetName(QStringLiteral("Renamed"));
    quietCopy->Save();
    EXPECT_EQ(quiet->edtTitle->text(), QStringLiteral("Renamed"));
    EXPECT_FALSE(quiet->IsModified());
}

TEST_F(EditInfoBaseFormTest, RecordDeletedElsewhereClosesItsEditorWithoutAQuestion)
{
    const int id = NewNote(QStringLiteral("Old"));
    QPointer<TNoteTestEditor> editor = Edit(id);
    // Unsaved text would normally bring up the save question at closing. Here the record itself
    // goes, so there is nothing to save it to and the script must stay unasked.
    Type(editor->edtTitle, QStringLiteral(" stuff"));
    TqrPrompter::TScript script;
    LoadNote(id)->Delete();
    FreeClosedEditors();
    EXPECT_FALSE(editor);
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(EditInfoBaseFormTest, AgreementToCloseHoldsOnlyForTheCloseUnderWay)
{
    QPointer<TNoteTestEditor> first = Edit(NewNote(QStringLiteral("First")));
    QPointer<TNoteTestEditor> second = Edit(NewNote(QStringLiteral("Second")));
    Type(first->edtTitle, QStringLiteral(" draft"));
    Type(second->edtTitle, QStringLiteral(" draft"));
    // One script serves the whole test, so its count runs on. The first CloseQueryAll asks both
    // editors (2) and the close after it asks once more (3); the second CloseQueryAll asks both
    // again (5) and the last close makes 6.
    TqrPrompter::TScript script;

    // The second editor refuses: the first asks again at its next close.
    script.NextAnswer(TqrAnswer::No);
    script.NextAnswer(TqrAnswer::Cancel);
    // The first editor answers No, which agrees to drop its edits, but the Cancel of the second
    // stops the whole close. That agreement must not survive, or the next close would lose "First
    // draft" without asking.
    EXPECT_FALSE(TEditInfoFormRegistry::GetInstance().CloseQueryAll());
    script.NextAnswer(TqrAnswer::Cancel);
    first->close();
    EXPECT_EQ(script.Asked().size(), 3U);
    // The pointer is tested before it is used, so a freed editor fails this check instead of being
    // dereferenced.
    EXPECT_TRUE(first && first->isVisible());
    EXPECT_EQ(first->edtTitle->text(), QStringLiteral("First draft"));

    // All agree, but the close does not happen (the page refused): back in the event loop, they ask again.
    script.NextAnswer(TqrAnswer::No);
    script.NextAnswer(TqrAnswer::No);
    EXPECT_TRUE(TEditInfoFormRegistry::GetInstance().CloseQueryAll());
    // One turn of the event loop is enough to end the agreement, as no close followed the
    // successful query.
    QCoreApplication::processEvents();
    script.NextAnswer(TqrAnswer::Cancel);
    first->close();
    EXPECT_EQ(script.Asked().size(), 6U);
    EXPECT_TRUE(first && first->isVisible());
    EXPECT_TRUE(script.AllAnswered());
}

TEST_F(EditInfoBaseFormTest, FailingSaveInThePromptShowsTheErrorAndKeepsTheEdits)
{
    const int id = NewNote(QStringLiteral("Budget"));
    QPointer<TNoteTestEditor> editor = Edit(id);
    Type(editor->edtTitle, QStringLiteral(" 2025"));
    // The record goes from the file behind the editor's back, so that writing it fails.
    TKoDBFileBase::GetInstance()->Connection()->ExecSQL(QStringLiteral(
        "CREATE TRIGGER FailNoteSave BEFORE UPDATE ON T_Note BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    TqrPrompter::TScript script;
    // Two boxes come one after the other: Yes answers the save question, and Ok dismisses the
    // warning that carries the database's message.
    script.NextAnswer(TqrAnswer::Yes);
    script.NextAnswer(TqrAnswer::Ok);
    editor->close();
    FreeClosedEditors();
    ASSERT_EQ(script.Asked().size(), 2U);
    EXPECT_EQ(script.Asked()[1].kind, TqrPromptKind::Warning);
    EXPECT_TRUE(script.Asked()[1].text.contains(QStringLiteral("disk full")));
    // A failed save has to cancel the close, as the editor holds the sole copy of the new title.
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("Budget 2025"));
    EXPECT_EQ(StoredTitle(id), QStringLiteral("Budget"));
}

// At an end from outside no user answers a box: a record refused is kept with the refusal's own text as its
// reason, or, where a question answered by its Escape button or nothing at all said why, a line saying its
// checks refused it; with its data file, and without its title where the file has a password.
TEST_F(EditInfoBaseFormTest, ARecordRefusedWithoutAUserKeepsAReason)
{
    // Taken from the string store and not written out, so the expectation follows the wording in
    // use there.
    const QString checksRefused = TKoRSStore::GetInstance()->GetRecordRefusedByChecks();
    const QString home = QStringLiteral("/home/u/Home.mor");
    // The EAbort is thrown without a text of its own, so the reason can come from nowhere but the
    // box shown just before it.
    const auto refuseWithMessage = [] {
        TMsgBoxUtils::ShowWarning(QStringLiteral("The list is closed."), nullptr, MsgBoxTaskModal);
        throw EAbort();
    };
    // Without a user the answer is not yes, so this aborts as well. What was shown is a question,
    // though, and its text does not explain a refusal.
    const auto askToClose = [] {
        if (!TMsgBoxUtils::AskYesNo(QStringLiteral("Close the list?"), 1, nullptr, MsgBoxTaskModal))
            throw EAbort();
    };
    const struct {
        const char* name;
        // Set as the editor's EditorChecks before the save. Throwing EAbort from it refuses the
        // record.
        std::function<void()> editorChecks;
        TRecordsFile file;
        // Empty for the file with a password: the title is content of that file and must not
        // appear in the report. The reason is still given.
        QString title;
        QString reason;
    } cases[] = {
        {"a message of the editor's checks", refuseWithMessage, {home, false},
            QStringLiteral("Shop and more"), QStringLiteral("The list is closed.")},
        {"a question answered by Escape", askToClose, {home, false}, QStringLiteral("Shop and more"),
            checksRefused},
        {"a message, then a question",
            [&askToClose] {
                // The box comes first and the question after it does the refusing, so the earlier
                // text must not be reported as the reason.
                TMsgBoxUtils::ShowInformation(QStringLiteral("The list is long."), nullptr, MsgBoxTaskModal);
                askToClose();
            },
            {home, false}, QStringLiteral("Shop and more"), checksRefused},
        {"nothing said", [] { throw EAbort(); }, {home, false}, QStringLiteral("Shop and more"),
            checksRefused},
        {"a file with a password", refuseWithMessage, {QStringLiteral("/home/u/Secret.mor"), true}, QString(),
            QStringLiteral("The list is closed.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = NewNote(QStringLiteral("Shop"));
        TNoteTestEditor* editor = Edit(id);
        Type(editor->edtTitle, QStringLiteral(" and more"));
        editor->EditorChecks = c.editorChecks;
        const std::optional<TRecordNotSaved> refused = editor->SaveWithoutUser(c.file);
        // Ends the test here when nothing was refused, because the lines below dereference the
        // optional, which is undefined when it is empty.
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->Kind, QStringLiteral("Note"));
        EXPECT_EQ(refused->Title, c.title);
        EXPECT_EQ(refused->Reason, c.reason);
        EXPECT_EQ(refused->FileName, c.file.FileName);
        EXPECT_EQ(StoredTitle(id), QStringLiteral("Shop"));
        TEditInfoFormRegistry::GetInstance().FreeAll();
    }
}

TEST_F(EditInfoBaseFormTest, StepsThroughTheListOfTheCurrentPage)
{
    const QList<int> ids
        = {NewNote(QStringLiteral("a")), NewNote(QStringLiteral("b")), NewNote(QStringLiteral("c"))};
    // The editor steps through these ids in the order given: a, b, c. It opens on b, so there is a
    // record on either side and both directions are enabled.
    TListNavigator navigator(TNote::ClassType().GetInfoTypeID(), ids);
    QPointer<TNoteTestEditor> editor = Edit(ids[1]);
    EXPECT_TRUE(editor->actViewFirstRecord->isEnabled());
    EXPECT_TRUE(editor->actViewNextRecord->isEnabled());

    // The steps build on one another and must keep their order. From b, Next gives c, the end of
    // the list; First gives a; Last gives c again; Prior gives b, from where Next is possible once
    // more. The actions are held as pointers to members, so one loop can trigger them all.
    const struct {
        QAction* TNoteTestEditor::*action;
        QString title;
        bool nextEnabled;
    } steps[] = {
        {&TNoteTestEditor::actViewNextRecord, QStringLiteral("c"), false},
        {&TNoteTestEditor::actViewFirstRecord, QStringLiteral("a"), true},
        {&TNoteTestEditor::actViewLastRecord, QStringLiteral("c"), false},
        {&TNoteTestEditor::actViewPriorRecord, QStringLiteral("b"), true},
    };
    for (const auto& step : steps) {
        ((*editor).*step.action)->trigger();
        EXPECT_EQ(editor->edtTitle->text(), step.title);
        EXPECT_EQ(editor->actViewNextRecord->isEnabled(), step.nextEnabled);
    }

    // A list of another record type disables the four actions.
    TListNavigator otherList(TNote::ClassType().GetInfoTypeID() + 1, ids);
    // Called directly, so that the check does not depend on when the editor would refresh its
    // actions by itself.
    editor->UpdateNavigationActions();
    EXPECT_FALSE(editor->actViewFirstRecord->isEnabled());
    EXPECT_FALSE(editor->actViewLastRecord->isEnabled());
}

TEST_F(EditInfoBaseFormTest, SteppingToARecordShownElsewhereOrToNoneClosesThisEditor)
{
    const QList<int> ids = {NewNote(QStringLiteral("a")), NewNote(QStringLiteral("b"))};
    TListNavigator navigator(TNote::ClassType().GetInfoTypeID(), ids);
    QPointer<TNoteTestEditor> first = Edit(ids[0]);
    QPointer<TNoteTestEditor> second = Edit(ids[1]);
    // Next leads from a to b, which the second editor already shows. A record has one editor, so
    // this one closes and the other stays.
    first->actViewNextRecord->trigger();
    FreeClosedEditors();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());

    // The record left the list: the navigator answers no record.
    navigator.SetIDs({});
    // Next is off at b, the last record of the list. Enabling it by hand lets the trigger get
    // through to the step, which then finds no record in the emptied list.
    second->actViewNextRecord->setEnabled(true);
    second->actViewNextRecord->trigger();
    FreeClosedEditors();
    EXPECT_FALSE(second);
}

TEST_F(EditInfoBaseFormTest, SaveAndNewFilesTheNextRecordInTheSameGroup)
{
    TNoteTestEditor* editor
        = static_cast<TNoteTestEditor*>(TEditInfoBaseForm::NewRecord(nullptr, TNote::ClassType(), NullInteger,
            [](TInfoObject& record) { record.SetName(QStringLiteral("Preset")); }));
    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("Preset"));
    // A title set by the caller's function is part of the new record and not an edit by the user.
    EXPECT_FALSE(editor->IsModified());
    Type(editor->edtTitle, QStringLiteral(" one"));
    editor->actFileSave->trigger();
    ASSERT_FALSE(editor->IsNewRecord());
    // Read after the save, when the record has its id, and before Save and New puts another record
    // into this same editor.
    const int saved = editor->Record()->GetID();
    EXPECT_EQ(StoredTitle(saved), QStringLiteral("Preset one"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Preset one - Note"));

    editor->actFileSaveAndNew->trigger();
    EXPECT_TRUE(editor->IsNewRecord());
    // The preset applied to the first record alone; the one that follows starts with an empty
    // title.
    EXPECT_EQ(editor->edtTitle->text(), QString());
    // Both the new record and the saved one must lie in exactly one group, the editor's. A list
    // with a second group would fail the comparison.
    EXPECT_EQ(editor->Record()->GetFolders().GetIDs(), QList<int> {editor->FolderID()});
    EXPECT_EQ(LoadNote(saved)->GetFolders().GetIDs(), QList<int> {editor->FolderID()});
}

TEST_F(EditInfoBaseFormTest, LinkCommandsOpenTheirDialogsAndCopyToGroupWaitsForTheSave)
{
    auto* editor = static_cast<TNoteTestEditor*>(
        TEditInfoBaseForm::NewRecord(nullptr, TNote::ClassType(), NullInteger));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->actEditContact->isVisible()) << "notes link contacts";
    EXPECT_FALSE(editor->actEditCategory->isVisible());
    EXPECT_TRUE(editor->actEditFolder->isEnabled());
    EXPECT_FALSE(editor->actEditCopyTo->isEnabled()) << "a new record has nothing to copy yet";
    Type(editor->edtTitle, QStringLiteral("Linked"));
    editor->actFileSave->trigger();
    ASSERT_FALSE(editor->IsNewRecord());
    EXPECT_TRUE(editor->actEditCopyTo->isEnabled());

    // Owning Groups opens the Select Groups dialog on the record; closed unchanged, nothing is modified.
    QString opened;
    // Queued before the trigger, because a modal dialog runs its own event loop and the command
    // does not return until it is closed. The timer fires inside that loop, notes the dialog's
    // class and closes it. If no dialog opens, the name stays empty and the comparison below
    // fails.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened = dialog->metaObject()->className();
            dialog->close();
        }
    });
    editor->actEditFolder->trigger();
    EXPECT_EQ(opened, QStringLiteral("TSelectFoldersForm"));
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(EditInfoBaseFormTest, ImportanceMenuChecksTheRecordsImportanceAndLeavesTheSaveToTheEditor)
{
    // The last argument is the importance, which equals the position of its menu entry: 1 is Low,
    // 3 is High, 4 is Highest.
    const QList<int> ids = {NewNote(QStringLiteral("Bills"), {}, 1), NewNote(QStringLiteral("Taxes"), {}, 3)};
    TListNavigator navigator(TNote::ClassType().GetInfoTypeID(), ids);
    TNoteTestEditor* editor = Edit(ids[0]);
    QMenu* menu = editor->siEditPriority;
    EXPECT_TRUE(menu->menuAction()->isVisible());
    EXPECT_EQ(menu->title(), QStringLiteral("&Importance"));
    EXPECT_EQ(OpenedEntries(menu), QStringList({"Lowest", "Low*", "Normal", "High", "Highest"}));

    Pick(menu, 1);
    EXPECT_FALSE(editor->IsModified()) << "the importance the record has already";
    // Choosing an entry changes the record held by the editor; a copy loaded from storage keeps 1
    // until the save.
    Pick(menu, 4);
    EXPECT_EQ(editor->Record()->GetPriority(), 4);
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(LoadNote(ids[0])->GetPriority(), 1) << "saved with the record, not at once";
    EXPECT_EQ(OpenedEntries(menu), QStringList({"Lowest", "Low", "Normal", "High", "Highest*"}));

    editor->actFileSave->trigger();
    EXPECT_EQ(LoadNote(ids[0])->GetPriority(), 4);
    // Stepping puts Taxes, with importance 3, into the same editor, so the same menu must now mark
    // High.
    editor->actViewNextRecord->trigger();
    EXPECT_EQ(OpenedEntries(menu), QStringList({"Lowest", "Low", "Normal", "High*", "Highest"}));
}

TEST_F(EditInfoBaseFormTest, EditorWithTheAllFieldsPaneLooksRight)
{
    TNoteTestEditor* editor
        = Edit(NewNote(QStringLiteral("Holiday packing list"), QStringLiteral("passport"), 3));
    // A fixed size, with the pending layout events handled, gives the screenshot a settled window.
    editor->resize(640, 320);
    QCoreApplication::processEvents();
    auto* pane = editor->findChild<TEditInfoAllFieldsFrame*>();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->cboFieldRangeTypes->count(), 3);
    EXPECT_EQ(pane->lblFieldRangeTypes->buddy(), pane->cboFieldRangeTypes);
    // Selects the second of the three ranges, under which the row of C_Attachments must be hidden.
    pane->cboFieldRangeTypes->setCurrentIndex(1);
    EXPECT_FALSE(pane->DetailsFrame()->grdAllFields->IsRowVisible(
        TInfoAllFieldsFrame::RowName(QStringLiteral("C_Attachments"))));
    // Neither opening the pane nor changing its range may take the focus from the title.
    EXPECT_EQ(QApplication::focusWidget(), editor->edtTitle);
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*editor, QStringLiteral("editorbase/note-editor.png")));
}

} // namespace

namespace
{

TEST_F(EditInfoBaseFormTest, DeleteAsksThenMovesTheRecordToTheRecycleBinAndCloses)
{
    const struct {
        TqrAnswer answer;
        bool deleted;
    } cases[] = {{TqrAnswer::No, false}, {TqrAnswer::Yes, true}};
    for (const auto& c : cases) {
        // Each answer gets its own note, so the deletion under Yes does not depend on what No left
        // behind.
        const int id = NewNote(QStringLiteral("Receipts"));
        QPointer<TNoteTestEditor> editor = Edit(id);
        TqrPrompter::TScript script;
        script.NextAnswer(c.answer);
        editor->actFileDelete->trigger();
        FreeClosedEditors();
        ASSERT_EQ(script.Asked().size(), 1U);
        EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Are you sure you want to delete 'Receipts'?"));
        EXPECT_EQ(editor.isNull(), c.deleted);
        // Deleting sets a flag and keeps the row, which is why the note can still be loaded after
        // Yes.
        EXPECT_EQ(LoadNote(id)->GetDeletedFlag(), c.deleted);
    }

    // A new record the user has not touched goes without a question.
    TqrPrompter::TScript script;
    QPointer<TEditInfoBaseForm> editor
        = TEditInfoBaseForm::NewRecord(nullptr, TNote::ClassType(), NullInteger);
    editor->actFileDelete->trigger();
    FreeClosedEditors();
    EXPECT_FALSE(editor);
    EXPECT_TRUE(script.Asked().empty());
}

} // namespace
