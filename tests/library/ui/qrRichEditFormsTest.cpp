// The rich-text frame's own windows (hyperlink, find and replace, paragraph, lists, object and table
// properties) and its face palette, driven through the frame's commands.

#include "RichEditTestSupport.h"
#include "RichTextImages.h"
#include "Screenshot.h"
#include "ShellLauncher.h"
#include "richtext/qrDBRichViewEditFram.h"
#include "richtext/qrDBRichViewEditor.h"
#include "richtext/qrFacePalette.h"
#include "richtext/qrFindReplaceFrm.h"
#include "richtext/qrRichEditSearch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

// Fixture for the frame's windows. Each test opens a window through a command or shortcut, fills
// its fields by object name, presses a button and then checks the editor's document. The windows
// have to open without blocking: a modal loop inside the command would keep the test from ever
// reaching the fields.
class RichEditForms : public morvallin::test::RichEditFixture
{
protected:
    // The frame's open window of the kind; fails the test when none is shown.
    template <typename TForm> TForm* Shown(const char* name)
    {
        // Several children can carry the same name at once, for instance one already closed and
        // one just opened, so visibility decides which of them counts.
        for (TForm* form : frame_->findChildren<TForm*>(QLatin1String(name)))
            if (form->isVisible())
                return form;
        // The failure is recorded without stopping the test, because a function that returns a
        // value can't use the ASSERT macros. Callers therefore follow up with ASSERT_NE on the
        // null result.
        ADD_FAILURE() << name << " is not shown";
        return nullptr;
    }

    // Looks the widget up by both type and object name, so a field that changes its class is
    // reported just like one that is renamed.
    template <typename TWidget> static TWidget* Field(QWidget* form, const char* name)
    {
        auto* field = form->findChild<TWidget*>(QLatin1String(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    // Replaces the whole text by selecting it and typing over it, so the edit's signals fire as
    // they do for a user. An empty text types no key and leaves the old content standing; use
    // clear() for that case.
    static void Type(QWidget* form, const char* name, const QString& text)
    {
        auto* edit = Field<QLineEdit>(form, name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Enters the number by keyboard, so the box's range and its value signals take part; a value
    // outside the range would not arrive as typed.
    static void SetNumber(QWidget* form, const char* name, int value)
    {
        auto* spin = Field<QSpinBox>(form, name);
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
        // Turns the typed text into the box's value at once, without waiting for Enter or for the
        // focus to leave.
        spin->interpretText();
    }

    // Presses the button with a real mouse click, which a disabled button ignores, then runs the
    // pending events so that the window's closing and its effects are done before the caller
    // checks them.
    static void Click(QWidget* form, const char* button)
    {
        QTest::mouseClick(Field<QPushButton>(form, button), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Saves what the user sees of a window, for looking at.
    static void Snapshot(QWidget* form, const char* file)
    {
        // Shrinks or grows the window to its layout's preferred size first, so the picture shows
        // all fields whatever size the window opened with.
        form->adjustSize();
        EXPECT_TRUE(
            morvallin::test::SavedScreenshot(*form, QStringLiteral("fm/%1.png").arg(QLatin1String(file))));
    }

    // Selects the characters from position from up to, but not including, position to. The anchor
    // stays at from and the caret ends at to, so in "see docs now" the range 4 to 8 is "docs".
    void Select(int from, int to)
    {
        QTextCursor cursor(editor_->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
    }

    // Equal ends give an empty selection, which leaves a bare caret and drops any earlier
    // selection.
    void CaretAt(int position) { Select(position, position); }
};

// Takes one link through its whole life in a single document, so each part relies on the text and
// link left by the part before it. The final part clears the editor and starts afresh.
TEST_F(RichEditForms, HyperlinksAreMadeChangedAndRemoved)
{
    QTest::keyClicks(editor_, "see docs now");
    Select(4, 8);
    // Opens the window by its shortcut; the later rounds use the command by name, so both ways in
    // are covered.
    QTest::keyClick(editor_, Qt::Key_K, Qt::ControlModifier);
    QWidget* form = Shown<QDialog>("TqrHyperlinkForm");
    ASSERT_NE(form, nullptr);
    // The selected text is offered as the link's text, so only the address has to be typed.
    EXPECT_EQ(Field<QLineEdit>(form, "edtText")->text(), "docs");
    Type(form, "edtTarget", "https://example.org/docs");
    Snapshot(form, "richtext-hyperlink");
    Click(form, "btnOK");
    EXPECT_EQ(FormatAt(6).anchorHref(), "https://example.org/docs");
    EXPECT_TRUE(FormatAt(6).fontUnderline());
    EXPECT_FALSE(FormatAt(3).isAnchor()) << "only the selection links";
    EXPECT_FALSE(FormatAt(10).isAnchor());
    // The caret stands right behind the link after OK, so the text becomes "see docs! now".
    // Without a reset of the typing format the "!" would carry on the link.
    QTest::keyClicks(editor_, "!");
    EXPECT_FALSE(FormatAt(9).isAnchor()) << "typing after the link is plain text";

    // With the caret inside a link the window edits the whole link.
    CaretAt(6);
    Run("rvActionInsertHyperlink");
    form = Shown<QDialog>("TqrHyperlinkForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Field<QLineEdit>(form, "edtText")->text(), "docs");
    EXPECT_EQ(Field<QLineEdit>(form, "edtTarget")->text(), "https://example.org/docs");
    Type(form, "edtText", "the manual");
    Click(form, "btnOK");
    // The "!" was typed outside the link and must survive, which shows that exactly the link's
    // range was replaced and not the word up to the next blank.
    EXPECT_EQ(editor_->toPlainText(), "see the manual! now");
    // "the manual" covers positions 4 to 13, well past the four characters of "docs", so the
    // address has to cover the new text to its end.
    EXPECT_EQ(FormatAt(13).anchorHref(), "https://example.org/docs");

    CaretAt(6);
    Run("rvActionInsertHyperlink");
    form = Shown<QDialog>("TqrHyperlinkForm");
    ASSERT_NE(form, nullptr);
    // Type() can't empty a field, so the address is cleared directly.
    Field<QLineEdit>(form, "edtTarget")->clear();
    Click(form, "btnOK");
    EXPECT_FALSE(FormatAt(6).isAnchor()) << "an empty address removes the link";
    EXPECT_FALSE(FormatAt(6).fontUnderline());
    EXPECT_EQ(editor_->toPlainText(), "see the manual! now");

    // Without a selection the window inserts its text as a link; Cancel changes nothing.
    editor_->clear();
    Run("rvActionInsertHyperlink");
    form = Shown<QDialog>("TqrHyperlinkForm");
    ASSERT_NE(form, nullptr);
    Type(form, "edtTarget", "www.example.org");
    // The address is filled in before Cancel, so an insertion made too early would show up as text
    // in the empty editor.
    Click(form, "btnCancel");
    EXPECT_EQ(editor_->toPlainText(), "");
    Run("rvActionInsertHyperlink");
    form = Shown<QDialog>("TqrHyperlinkForm");
    ASSERT_NE(form, nullptr);
    Type(form, "edtTarget", "www.example.org");
    Click(form, "btnOK");
    EXPECT_EQ(editor_->toPlainText(), "www.example.org") << "the address is shown when no text is given";
    EXPECT_EQ(FormatAt(3).anchorHref(), "www.example.org");
}

// Each row puts a single link into an empty editor and clicks it twice, first plainly and then
// with Ctrl. Web addresses must reach the launcher, and the others must end in a warning with
// nothing opened.
TEST_F(RichEditForms, CtrlClickOpensWebLinksOnly)
{
    const struct {
        const char* Href;
        const char* Opened;
    } cases[] = {
        {"https://example.org/a", "https://example.org/a"},
        {"www.example.org", "http://www.example.org"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const auto& c : cases) {
        // Launcher and warnings start empty for each row, so the counts below belong to this link
        // alone.
        RecordingShellLauncher launcher;
        prompts_.Warnings.clear();
        editor_->clear();
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(QLatin1String(c.Href));
        editor_->textCursor().insertText(QStringLiteral("link text"), link);
        // The rectangle of a caret at the document's start lies at the left edge of the first
        // letter; 15 pixels further right is within the link's text. Both are viewport
        // coordinates, as anchorAt and the mouse events expect.
        const QRect at = editor_->cursorRect(QTextCursor(editor_->document()));
        const QPoint inside = at.center() + QPoint(15, 0);
        // Makes sure the point really hits the link. Otherwise the checks that nothing was opened
        // would pass for a click on empty space.
        ASSERT_EQ(editor_->anchorAt(inside), c.Href);
        QTest::mouseClick(editor_->viewport(), Qt::LeftButton, Qt::NoModifier, inside);
        EXPECT_TRUE(launcher.openedUrls.empty()) << "a plain click edits " << c.Href;
        QTest::mouseClick(editor_->viewport(), Qt::LeftButton, Qt::ControlModifier, inside);
        if (c.Opened) {
            ASSERT_EQ(launcher.openedUrls.size(), 1u) << c.Href;
            EXPECT_EQ(launcher.openedUrls.front().toString(), c.Opened);
            EXPECT_TRUE(prompts_.Warnings.isEmpty());
        } else {
            EXPECT_TRUE(launcher.openedUrls.empty()) << c.Href;
            // The warning quotes the address as it is stored in the link, so the user sees what
            // was refused.
            EXPECT_EQ(prompts_.Warnings,
                QStringList {QStringLiteral("Only web and e-mail links can be opened: %1").arg(c.Href)});
        }
    }
}

// Runs the search on a bare QTextEdit, without frame or window. The text "Cat cat category" has
// matches for "cat" at 0, 4 and 8, of which the one at 0 differs in case and the one at 8 is only
// part of a word.
TEST(RichEditSearch, FindsByCaseWordAndDirectionGoingRoundOnce)
{
    // The three flags stand for matching case, whole words and searching backwards, in this order.
    // From 5 with whole words, "category" at 8 is passed over and the search goes round to 0;
    // backwards from 0 it goes round to the end and finds 8. A word that isn't there and an empty
    // text both give -1.
    const struct {
        TqrTextSearch Search;
        int From;
        int Found; // start of the selection found, -1 for none
    } cases[] = {
        {{"cat", false, false, false}, 0, 0},
        {{"cat", false, false, false}, 1, 4},
        {{"cat", true, false, false}, 0, 4},
        {{"cat", false, true, false}, 1, 4},
        {{"cat", false, true, false}, 5, 0},
        {{"cat", false, false, true}, 12, 8},
        {{"cat", false, false, true}, 0, 8},
        {{"CAT", true, false, false}, 0, -1},
        {{"dog", false, false, false}, 0, -1},
        {{"", false, false, false}, 0, -1},
    };
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Cat cat category"));
    for (const auto& c : cases) {
        QTextCursor from(edit.document());
        from.setPosition(c.From);
        edit.setTextCursor(from);
        const bool found = TqrRichEditSearch::FindNext(edit, c.Search);
        const std::string label = c.Search.Text.toStdString() + " from " + std::to_string(c.From);
        EXPECT_EQ(found, c.Found >= 0) << label;
        // A failed search must leave the caret where it was, so the expected start is then the
        // row's own From.
        EXPECT_EQ(edit.textCursor().selectionStart(), c.Found >= 0 ? c.Found : c.From) << label;
    }
}

// Searches "one two one three", where "one" stands at 0 and 8, first with the window's button and
// then with the command that repeats the last search.
TEST_F(RichEditForms, FindWindowSearchesAndTellsWhenNothingIsFound)
{
    QTest::keyClicks(editor_, "one two one three");
    CaretAt(0);
    QTest::keyClick(editor_, Qt::Key_F, Qt::ControlModifier);
    TqrFindReplaceForm* form = frame_->FindForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal()) << "the window stays open beside the editor";
    EXPECT_FALSE(Field<QPushButton>(form, "btnFindNext")->isEnabled()) << "nothing to find yet";
    Type(form, "edtFindText", "one");
    Snapshot(form, "richtext-find");
    Click(form, "btnFindNext");
    EXPECT_EQ(editor_->textCursor().selectedText(), "one");
    EXPECT_EQ(editor_->textCursor().selectionStart(), 0);
    // The repeat starts behind the current selection, so it moves from the match at 0 to the one
    // at 8 without going back to the window.
    Run("rvActionFindNext");
    EXPECT_EQ(editor_->textCursor().selectionStart(), 8) << "F3 repeats the search";
    Type(form, "edtFindText", "four");
    Click(form, "btnFindNext");
    // A failed search is reported once and with the text that was looked for; the earlier
    // successful searches must have left no message.
    EXPECT_EQ(prompts_.Informations, QStringList {"Cannot find \"four\"."});
    EXPECT_EQ(editor_->textCursor().selectionStart(), 8) << "the selection stays";

    // Closing goes through the control and not the window itself; afterwards the frame must no
    // longer hand out the old window.
    control_.CloseFindDialogs();
    QApplication::processEvents();
    EXPECT_EQ(frame_->FindForm(), nullptr);
}

// Replaces "cat" in "a cat, a Cat, a category" one match at a time and then all at once. Case is
// ignored throughout, while whole words are asked for only in the first half.
TEST_F(RichEditForms, ReplaceWindowReplacesOneOrAllInOneUndoStep)
{
    QTest::keyClicks(editor_, "a cat, a Cat, a category");
    CaretAt(0);
    Run("rvActionReplace");
    TqrFindReplaceForm* form = frame_->FindForm();
    ASSERT_NE(form, nullptr);
    Type(form, "edtFindText", "cat");
    Type(form, "edtReplaceText", "dog");
    Field<QCheckBox>(form, "cbWholeWord")->setChecked(true);
    Snapshot(form, "richtext-replace");
    // Nothing matching is selected yet, so this press only selects the "cat" at 2 and changes no
    // text. The second press replaces it and moves on to "Cat" at 9.
    Click(form, "btnReplace");
    EXPECT_EQ(editor_->textCursor().selectionStart(), 2) << "the first press finds";
    Click(form, "btnReplace");
    EXPECT_EQ(editor_->toPlainText(), "a dog, a Cat, a category");
    EXPECT_EQ(editor_->textCursor().selectedText(), "Cat") << "then the next is found";
    // Without whole words the rest of the text holds two matches, "Cat" and the start of
    // "category", which explains "dogegory" and the count of 2.
    Field<QCheckBox>(form, "cbWholeWord")->setChecked(false);
    Click(form, "btnReplaceAll");
    EXPECT_EQ(editor_->toPlainText(), "a dog, a dog, a dogegory");
    EXPECT_EQ(prompts_.Informations, QStringList {"Occurrences replaced: 2."});
    // One undo must bring back both replacements but not the single one made before them, so "a
    // dog" stays.
    editor_->undo();
    EXPECT_EQ(editor_->toPlainText(), "a dog, a Cat, a category");

    // Asking for Find while the Replace window is open must leave a single window in Find mode.
    // The children are counted after pending events have run.
    Run("rvActionFind");
    EXPECT_EQ(frame_->FindForm()->Mode(), TqrFindReplaceForm::TMode::Find) << "one window at a time";
    QApplication::processEvents();
    EXPECT_EQ(frame_->findChildren<TqrFindReplaceForm*>().size(), 1);
}

// Formats two of three paragraphs through the window, then reopens it to see that it reads the
// same values back.
TEST_F(RichEditForms, ParagraphWindowSetsTheSelectedParagraphs)
{
    QTest::keyClicks(editor_, "first");
    QTest::keyClick(editor_, Qt::Key_Return);
    QTest::keyClicks(editor_, "second");
    QTest::keyClick(editor_, Qt::Key_Return);
    QTest::keyClicks(editor_, "third");
    // "first" covers 0 to 4 and "second" 6 to 11, so the selection begins and ends in the middle
    // of a paragraph. Paragraph settings must still apply to both as a whole.
    Select(2, 9);
    Run("rvActionParagraph");
    QWidget* form = Shown<QDialog>("TqrParagraphForm");
    ASSERT_NE(form, nullptr);
    Field<QComboBox>(form, "cbAlignment")->setCurrentIndex(1);
    SetNumber(form, "edtLeftIndent", 20);
    // A negative first-line indent, which gives a hanging indent, must be accepted by the box and
    // stored with its sign.
    SetNumber(form, "edtFirstIndent", -10);
    SetNumber(form, "edtSpaceBefore", 6);
    // The third entry stands for double spacing and is checked below as a line height of 200.
    Field<QComboBox>(form, "cbLineSpacing")->setCurrentIndex(2);
    Snapshot(form, "richtext-paragraph");
    Click(form, "btnOK");
    // A block is a handle into the document, not a copy. Format changes don't invalidate it, so it
    // is used again after the later commands.
    const QTextBlock first = editor_->document()->firstBlock();
    for (const QTextBlock& block : {first, first.next()}) {
        const QTextBlockFormat format = block.blockFormat();
        EXPECT_EQ(format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter)
            << block.text().toStdString();
        EXPECT_EQ(format.leftMargin(), 20);
        EXPECT_EQ(format.textIndent(), -10);
        EXPECT_EQ(format.topMargin(), 6);
        EXPECT_EQ(format.lineHeight(), 200);
    }
    EXPECT_EQ(first.next().next().blockFormat().leftMargin(), 0) << "the third paragraph was not selected";

    // The window starts from the caret's paragraph; single spacing leaves no property behind.
    CaretAt(1);
    Run("rvActionParagraph");
    form = Shown<QDialog>("TqrParagraphForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Field<QSpinBox>(form, "edtLeftIndent")->value(), 20);
    EXPECT_EQ(Field<QComboBox>(form, "cbLineSpacing")->currentIndex(), 2);
    Field<QComboBox>(form, "cbLineSpacing")->setCurrentIndex(0);
    Click(form, "btnOK");
    // Checks that the property is gone, not merely set to a neutral value, so a paragraph put back
    // to single spacing is equal to one never changed.
    EXPECT_FALSE(editor_->document()->firstBlock().blockFormat().hasProperty(QTextFormat::LineHeight));

    prompts_.NextColour = QColor(255, 240, 200);
    Run("rvActionParaColor");
    EXPECT_EQ(editor_->document()->firstBlock().blockFormat().background().color(), QColor(255, 240, 200));
    // With only a caret in the first paragraph, the colour must not reach the second, although
    // both were formatted together before.
    EXPECT_EQ(first.next().blockFormat().background().style(), Qt::NoBrush);
}

// Changes the same paragraph from style to style and finally out of its list, so each row starts
// from the list the previous row left.
TEST_F(RichEditForms, BulletsAndNumberingWindowChoosesTheListStyle)
{
    QTest::keyClicks(editor_, "item");
    const struct {
        const char* Choice;
        QTextListFormat::Style Style;
    } cases[] = {
        {"rbUpperRoman", QTextListFormat::ListUpperRoman},
        {"rbSquare", QTextListFormat::ListSquare},
        {"rbLowerAlpha", QTextListFormat::ListLowerAlpha},
        {"rbNone", QTextListFormat::ListStyleUndefined},
    };
    // Remembers the style the previous row set. ListStyleUndefined stands for a paragraph outside
    // a list, here and in the table.
    QTextListFormat::Style current = QTextListFormat::ListStyleUndefined;
    for (const auto& c : cases) {
        Run("rvActionParaList");
        QWidget* form = Shown<QDialog>("TqrListStyleForm");
        ASSERT_NE(form, nullptr);
        // "None" may be checked only in the first round, when there is no list yet; in the later
        // rounds the caret stands in the list made before.
        EXPECT_EQ(form->findChild<QRadioButton*>("rbNone")->isChecked(),
            current == QTextListFormat::ListStyleUndefined)
            << "the window starts from the caret's list";
        // Taken before the choice is made, while the paragraph is still in the lower-alpha list.
        if (QString(c.Choice) == "rbNone")
            Snapshot(form, "richtext-lists");
        Field<QRadioButton>(form, c.Choice)->setChecked(true);
        Click(form, "btnOK");
        // The list is null once the paragraph has left it, so null is mapped to ListStyleUndefined
        // before the comparison.
        const QTextList* list = editor_->textCursor().currentList();
        EXPECT_EQ(list ? list->format().style() : QTextListFormat::ListStyleUndefined, c.Style) << c.Choice;
        current = c.Style;
    }
}

// Resizes a 40 by 20 picture, first with the sides tied together and then one side alone, and
// checks that the picture keeps its place in the text.
TEST_F(RichEditForms, ObjectPropertiesResizeThePictureInProportion)
{
    EXPECT_FALSE(Command("rvActionItemProperties")->isEnabled()) << "no picture";
    QTest::keyClicks(editor_, "pic ");
    // This cursor is a copy, but the editor's own caret moves along behind the inserted picture,
    // so " end" is typed after it.
    QTextCursor cursor = editor_->textCursor();
    ASSERT_TRUE(TRichTextImages::InsertImage(cursor, morvallin::test::Png(40, 20)));
    QTest::keyClicks(editor_, " end");
    // The picture takes up one position, index 4, directly after "pic "; a caret just before it is
    // enough to enable the command.
    CaretAt(4);
    EXPECT_TRUE(Command("rvActionItemProperties")->isEnabled());
    QTest::keyClick(editor_, Qt::Key_Return, Qt::AltModifier);
    QWidget* form = Shown<QDialog>("TqrObjectPropertiesForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Field<QSpinBox>(form, "edtWidth")->value(), 40);
    EXPECT_EQ(Field<QSpinBox>(form, "edtHeight")->value(), 20);
    SetNumber(form, "edtWidth", 80);
    // The 2:1 proportion turns a width of 80 into a height of 40.
    EXPECT_EQ(Field<QSpinBox>(form, "edtHeight")->value(), 40) << "the aspect is kept";
    // The tie has to be undone before the height is typed, or a height of 30 would pull the width
    // down to 60.
    Field<QCheckBox>(form, "cbKeepAspect")->setChecked(false);
    SetNumber(form, "edtHeight", 30);
    EXPECT_EQ(Field<QSpinBox>(form, "edtWidth")->value(), 80);
    Field<QComboBox>(form, "cbVAlign")->setCurrentIndex(1);
    Snapshot(form, "richtext-object");
    Click(form, "btnOK");
    // The picture is the fifth character, and its format has to be still that of an image, with
    // the new size in it.
    const QTextImageFormat picture = FormatAt(5).toImageFormat();
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.width(), 80);
    EXPECT_EQ(picture.height(), 30);
    EXPECT_EQ(picture.verticalAlignment(), QTextCharFormat::AlignMiddle);
    // "pic ", the picture as one character and " end" make 9; a second picture or a lost one would
    // change the count.
    EXPECT_EQ(editor_->toPlainText().size(), 9) << "the picture is changed, not replaced";
}

// Edits the table the caret stands in and checks the same table object afterwards, so the window
// has to change its format in place.
TEST_F(RichEditForms, TablePropertiesChangeTheCaretsTable)
{
    EXPECT_FALSE(Command("rvActionTableProperties")->isEnabled()) << "outside a table";
    frame_->InsertTable(2, 2);
    // Inserting must leave the caret inside the new table, since the command works on the caret's
    // table and is disabled elsewhere.
    QTextTable* table = editor_->textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(Command("rvActionTableProperties")->isEnabled());
    Run("rvActionTableProperties");
    QWidget* form = Shown<QDialog>("TqrTablePropertiesForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Field<QSpinBox>(form, "edtBorderWidth")->value(), 1);
    EXPECT_EQ(Field<QSpinBox>(form, "edtWidth")->value(), 100);
    SetNumber(form, "edtBorderWidth", 3);
    SetNumber(form, "edtCellPadding", 4);
    SetNumber(form, "edtWidth", 50);
    Field<QComboBox>(form, "cbAlignment")->setCurrentIndex(1);
    Snapshot(form, "richtext-table");
    Click(form, "btnOK");
    const QTextTableFormat format = table->format();
    EXPECT_EQ(format.border(), 3);
    EXPECT_EQ(format.cellPadding(), 4);
    // The comparison covers the kind of length as well as the number, so 50 pixels would fail
    // here.
    EXPECT_EQ(format.width(), QTextLength(QTextLength::PercentageLength, 50));
    EXPECT_EQ(format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(editor_->ContentModified());
}

// Picks a face from the drop-down palette, then repeats it with the button itself, and follows the
// chosen index from the palette to the frame and into the document.
TEST_F(RichEditForms, FacePaletteInsertsTheFaceOfTheCell)
{
    EXPECT_EQ(frame_->FaceIndex(), TqrDBRichViewEditFrame::InitialFaceIndex);
    auto* button = frame_->findChild<QToolButton*>("btnFace");
    ASSERT_NE(button, nullptr);
    // popup() returns at once, where exec() would wait for a choice and block the test.
    button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
    auto* palette = button->menu()->findChild<TqrFacePalette*>();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*button->menu(), QStringLiteral("fm/richtext-faces.png")));
    QTest::mouseClick(palette->Cell(2, 3), Qt::LeftButton);
    // The picked face becomes the frame's current one, and the bytes compared below prove that the
    // same face went into the text.
    EXPECT_EQ(frame_->FaceIndex(), 29);
    EXPECT_FALSE(button->menu()->isVisible());
    const QStringList names = TRichTextImages::ImageNames(*editor_->document());
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(TRichTextImages::ImageBytes(*editor_->document(), names[0]), TqrFaceImages::FacePng(29));
    // The point near the top left corner lies on the button's main part, away from the arrow that
    // opens the menu.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(editor_->toPlainText().size(), 2) << "the main part inserts the last face again";
    // The text now holds two picture characters but still one stored picture, as inserting the
    // same face again reuses its name.
    EXPECT_EQ(TRichTextImages::ImageNames(*editor_->document()).size(), 1);
}

// Types before switching to read-only, since afterwards the keys would have no effect.
TEST_F(RichEditForms, ReadOnlyContentCanBeSearchedButNotChanged)
{
    QTest::keyClicks(editor_, "text");
    control_.SetReadOnly(true);
    QApplication::processEvents();
    const struct {
        const char* Command;
        bool Enabled;
    } cases[] = {
        {"rvActionFind", true},
        {"rvActionFindNext", true},
        {"rvActionReplace", false},
        {"rvActionInsertHyperlink", false},
        {"rvActionParagraph", false},
        {"rvActionParaColor", false},
        {"rvActionParaList", false},
        {"actInsFace", false},
    };
    // With text selected, a disabled command can't be put down to a missing selection; only the
    // read-only state is left as the reason.
    editor_->selectAll();
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.Command)->isEnabled(), c.Enabled) << c.Command;
}

// A set keeps equal byte arrays once, so its size reaches Count only if no two faces have the same
// PNG bytes.
TEST(FaceImages, EveryFaceDiffersFromTheOthers)
{
    QSet<QByteArray> faces;
    for (int index = 0; index < TqrFaceImages::Count; ++index)
        faces.insert(TqrFaceImages::FacePng(index));
    EXPECT_EQ(faces.size(), TqrFaceImages::Count);
}

} // namespace
