/*
 * Runs the note and sticky note editors as a user would: a test stores a note, opens the editor on
 * its ID, works its controls and actions, and compares what the editor shows with the record
 * loaded afresh. The fixture registers both editor classes after its base is set up, because
 * EditRecord() is given only the record type and ID. Stored values and IsModified() are checked
 * together, since a note can be saved correctly while its editor still counts as changed, and a
 * changed editor asks a question when it closes.
 */
#include "Screenshot.h"
#include "StickyNoteWindowsFixture.h"
#include "controls/qrColorPalette.h"
#include "controls/qrDBControls.h"
#include "dialogs/qrPrompter.h"
#include "notes/EditNoteFrm.h"
#include "notes/EditStickyNoteFrm.h"
#include "richtext/qrDBRichViewEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace morvallin::test
{
namespace
{

class NoteEditorsTest : public StickyNoteWindowsFixture
{
protected:
    void SetUp() override
    {
        StickyNoteWindowsFixture::SetUp();
        RegisterNoteEditor();
        RegisterStickyNoteEditor();
    }
    void TearDown() override
    {
        // The base is torn down while both editor classes are still known; only then are they
        // unregistered, so that the next test starts without them.
        StickyNoteWindowsFixture::TearDown();
        TEditInfoBaseForm::UnregisterEditFormClass(TNote::ClassType());
        TEditInfoBaseForm::UnregisterEditFormClass(TStickyNote::ClassType());
    }

    template <class TEditor> static TEditor* Edit(const TInfoClass& infoClass, int id)
    {
        // EditRecord() returns the base form. The cast gives null when no editor opened or one of
        // another class did, so callers check the result before using it.
        auto* editor
            = dynamic_cast<TEditor*>(TEditInfoBaseForm::EditRecord(nullptr, infoClass, id, NullInteger));
        if (editor != nullptr) {
            // Keyboard focus belongs to the active window, so the editor is activated before the
            // events that set its first control run.
            QApplication::setActiveWindow(editor);
            // The editor focuses its first control once it is back in the event loop.
            QCoreApplication::processEvents();
        }
        return editor;
    }
    static TEditStickyNoteForm* EditSticky(int id)
    {
        return Edit<TEditStickyNoteForm>(TStickyNote::ClassType(), id);
    }
};

TEST_F(NoteEditorsTest, ANoteWithATitleOpensInItsContent)
{
    // An existing title sends the focus to the content; an empty one leaves it in the title edit,
    // where typing has to start.
    const struct {
        const char* title;
        bool inContent;
    } cases[] = {{"Plans", true}, {"", false}};
    for (const auto& c : cases) {
        auto note = TDomainObject::Create<TNote>(NullInteger);
        note->SetTitle(QString::fromUtf8(c.title));
        note->Save();
        auto* editor = Edit<TEditNoteForm>(TNote::ClassType(), note->GetID());
        ASSERT_NE(editor, nullptr);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << c.title;
        // isAncestorOf() is false for the widget itself, so the focus has to be on a child inside
        // edtContent, not on edtContent.
        EXPECT_EQ(editor->edtContent->isAncestorOf(focused), c.inContent) << c.title;
        EXPECT_EQ(focused == editor->edtTitle, !c.inContent) << c.title;
        editor->FreeWithoutQuery();
        FreeClosedWindows();
    }
}

TEST_F(NoteEditorsTest, TheNoteEditorSavesItsTitleAndStaysOpenOnSave)
{
    const int id = NewNote(QStringLiteral("Draft"));
    auto* editor = Edit<TEditNoteForm>(TNote::ClassType(), id);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->tbMain->actions().contains(editor->actFileSave));
    // With all of "Draft" selected, the first key replaces it; otherwise the typed letters would
    // be mixed with the old title.
    editor->edtTitle->selectAll();
    QTest::keyClicks(editor->edtTitle, QStringLiteral("Final"));
    editor->actFileSave->trigger();
    EXPECT_EQ(LoadNote(id)->GetTitle(), QStringLiteral("Final"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->IsModified());
    EXPECT_TRUE(SavedScreenshot(*editor, QStringLiteral("notes/note-editor.png")));
}

// Autosize is no column of the note: only the editor knows the user switched it.
TEST_F(NoteEditorsTest, TogglingOnlyAutosizeAsksToSaveAndYesFitsTheNoteToItsText)
{
    // Without the click, closing asks nothing and the note stays as the desktop left it. With it,
    // one question is asked, and Yes stores the note as autosized.
    const struct {
        bool toggle;
        bool asked;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        const int id = NewStickyNote(QStringLiteral("Call the plumber\r\nabout the kitchen sink"));
        // The user made the window larger on the desktop: the note no longer fits its text.
        MoveOnDesktop(id, QRect(10, 10, 400, 300));
        // The box has to start unchecked: the click then turns autosize on, which the last check
        // expects.
        ASSERT_FALSE(LoadStickyNote(id)->IsAutoSized());

        // QPointer becomes null when the form is deleted, which is how the test sees below that
        // closing really freed it.
        QPointer<TEditStickyNoteForm> editor = EditSticky(id);
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->cbAutoSize->isChecked());
        EXPECT_FALSE(editor->IsModified());
        if (c.toggle)
            QTest::mouseClick(editor->cbAutoSize, Qt::LeftButton);

        TqrPrompter::TScript script;
        // An answer is queued only where a question is expected; Asked() then holds one entry or
        // none.
        if (c.asked)
            script.NextAnswer(TqrAnswer::Yes);
        editor->actFileClose->trigger();
        FreeClosedWindows();
        EXPECT_FALSE(editor) << c.toggle;
        ASSERT_EQ(script.Asked().size(), c.asked ? 1u : 0u) << c.toggle;
        const auto stored = LoadStickyNote(id);
        EXPECT_EQ(stored->IsAutoSized(), c.toggle) << c.toggle;
    }
}

TEST_F(NoteEditorsTest, TheDesktopLookChosenInTheEditorIsSavedWithTheNote)
{
    const int id = NewStickyNote(QStringLiteral("Water the plants"));
    auto* editor = EditSticky(id);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cbTransparency->count(), 10);
    EXPECT_EQ(editor->cbTransparency->currentText(), QStringLiteral("opaque"));

    QTest::mouseClick(editor->cbAlwaysOnTop, Qt::LeftButton);
    // The entry is found by its data, the number that is stored, so the test depends neither on
    // its caption nor on its position.
    editor->cbTransparency->setCurrentIndex(editor->cbTransparency->findData(50));
    // The same index picks the palette's cell and the entry of Colors(), so both have to keep the
    // same order.
    const int green = 11;
    editor->cpBackColor->Cell(green)->click();
    // The content takes the colour at once, before anything is saved.
    EXPECT_EQ(editor->mmContent->palette().color(QPalette::Base), TqrColorPalette::Colors()[green]);
    EXPECT_TRUE(editor->IsModified());
    editor->actFileSave->trigger();

    auto stored = LoadStickyNote(id);
    EXPECT_TRUE(stored->GetSettings().GetAlwaysOnTop());
    EXPECT_EQ(stored->GetSettings().GetFormTransparency(), 50);
    EXPECT_EQ(stored->GetBackColor(), TqrColorPalette::Colors()[green]);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_TRUE(SavedScreenshot(*editor, QStringLiteral("notes/sticky-note-editor.png")));
    editor->siBackColor->popup(editor->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(SavedScreenshot(*editor->siBackColor, QStringLiteral("notes/back-color-palette.png")));
    editor->siBackColor->hide();
}

TEST_F(NoteEditorsTest, TheStickyNoteEditorFollowsTheLookSavedElsewhere)
{
    const int id = NewStickyNote(QStringLiteral("Pay the rent"));
    auto* editor = EditSticky(id);
    ASSERT_NE(editor, nullptr);
    // The note changes while its editor is open, and the controls have to follow without being
    // reopened.
    ChangeStickyNote(id, [](TStickyNote& note) {
        note.GetSettings().SetFormUseGradientBackground(false);
        note.GetSettings().SetFormTransparency(70);
        note.SetBackColor(Qt::cyan);
    });
    EXPECT_FALSE(editor->cbUseGradientBackground->isChecked());
    EXPECT_EQ(editor->cbTransparency->currentData().toInt(), 70);
    EXPECT_EQ(editor->cpBackColor->GetColor(), QColor(Qt::cyan));
    // Values taken over from the record are no edit of the user's; were they counted, closing
    // would ask to save them.
    EXPECT_FALSE(editor->IsModified());
}

} // namespace
} // namespace morvallin::test
