/*
 * Exercises the rich text control as a user would: commands are triggered by action name, keys and
 * clicks go to the widgets, and the outcome is read from the document, the bound record or the
 * clipboard. Questions to the user go through a scripted prompts object, which holds the next
 * colour, file or table size and records warnings and notices; an empty answer means the user
 * cancelled. Tests with data bind a source to the notes' content column. Typed text stays in the
 * editor until CommitEdit or loss of focus writes it to that column.
 */
#include "richtext/qrDBRichViewEdit.h"

#include "Clock.h"
#include "DataSource.h"
#include "Field.h"
#include "RichEditTestSupport.h"
#include "RichTextImages.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "controls/qrDBAttachmentsEdit.h"
#include "richtext/qrDBRichViewEditFram.h"
#include "richtext/qrDBRichViewEditor.h"
#include "richtext/qrGridSizePicker.h"
#include "richtext/qrRichViewUtils.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using morvallin::test::NotesDataSet;
using morvallin::test::StoredText;
using morvallin::test::TempDir;
using morvallin::test::TScriptedPrompts;
using morvallin::test::writeFileBytes;

namespace
{

// The fixture's control outlives the data set and source a test creates. Tests declare the source
// after the data set, so the source goes first and the control lets go of it.
class RichViewEdit : public morvallin::test::RichEditFixture
{
protected:
    // Shows the notes' content column through source in the editor.
    void BindContent(TDataSource& source, TDataSet& notes)
    {
        source.SetDataSet(&notes);
        control_.SetDataField("C_Content");
        control_.SetDataSource(&source);
    }
};

} // namespace

TEST_F(RichViewEdit, CharacterCommandsToggleOnTheSelection)
{
    const struct {
        const char* Action;
        std::function<bool(const QTextCharFormat&)> IsOn;
    } cases[] = {
        {"rvActionBold", [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {"rvActionItalic", [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"rvActionUnderline", [](const QTextCharFormat& f) { return f.fontUnderline(); }},
        {"rvActionStrikeout", [](const QTextCharFormat& f) { return f.fontStrikeOut(); }},
    };
    // The selection is made once and survives the commands, so running a command twice acts on the
    // same text: the first run sets the format and the second removes it.
    TypeAndSelect("abc");
    for (const auto& c : cases) {
        Run(c.Action);
        EXPECT_TRUE(c.IsOn(FormatAt(2))) << c.Action;
        EXPECT_TRUE(Command(c.Action)->isChecked()) << c.Action;
        Run(c.Action);
        EXPECT_FALSE(c.IsOn(FormatAt(2))) << c.Action;
        EXPECT_FALSE(Command(c.Action)->isChecked()) << c.Action;
    }
    // The loop left Bold switched off, so the shortcut has to turn it on again.
    QTest::keyClick(editor_, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(FormatAt(2).fontWeight(), QFont::Bold) << "Ctrl+B runs Bold";
}

TEST_F(RichViewEdit, SuperscriptAndSubscriptToggleBackToNormalText)
{
    TypeAndSelect("x2");
    // Raised text drops from 10 to 9 points. Choosing the other position replaces the first one,
    // and repeating the same command goes back to the normal line and to 10 points.
    Run("actFmtSuperscript");
    EXPECT_EQ(FormatAt(1).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(1).fontPointSize(), 9);
    EXPECT_TRUE(Command("actFmtSuperscript")->isChecked());
    Run("actFmtSubscript");
    EXPECT_EQ(FormatAt(1).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_FALSE(Command("actFmtSuperscript")->isChecked());
    EXPECT_TRUE(Command("actFmtSubscript")->isChecked());
    Run("actFmtSubscript");
    EXPECT_EQ(FormatAt(1).verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(FormatAt(1).fontPointSize(), 10) << "Normal text";
}

TEST_F(RichViewEdit, TheSizeComboTakesTypedSizes)
{
    auto* sizes = frame_->findChild<QComboBox*>("cbFontSize");
    ASSERT_NE(sizes, nullptr);
    const struct {
        const char* Typed;
        // Text that is no number, and zero, both give 10. The size before them was 14, so a
        // rejected entry falls back to the default and does not keep the last size.
        double Size;
    } cases[] = {{"14", 14}, {"abc", 10}, {"0", 10}, {"72", 72}};
    TypeAndSelect("text");
    for (const auto& c : cases) {
        sizes->lineEdit()->selectAll();
        QTest::keyClicks(sizes->lineEdit(), c.Typed);
        QTest::keyClick(sizes->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(FormatAt(2).fontPointSize(), c.Size) << c.Typed;
        // Typing a size took place in the combo, so the whole text is selected again for the next
        // case.
        editor_->selectAll();
    }
}

TEST_F(RichViewEdit, ColoursAreChosenAppliedAndReset)
{
    TypeAndSelect("colour");
    prompts_.NextColour = QColor(200, 10, 20);
    Run("actFmtMoreFontColor");
    EXPECT_EQ(FormatAt(2).foreground().color(), QColor(200, 10, 20));
    Run("actFmtAutoFontColor");
    // Automatic colour removes the property altogether; a black brush in its place would fail
    // here. The transparent background is checked in the same way.
    EXPECT_FALSE(FormatAt(2).hasProperty(QTextFormat::ForegroundBrush));
    prompts_.NextColour = QColor(255, 255, 0);
    Run("actFmtMoreBackColor");
    EXPECT_EQ(FormatAt(2).background().color(), QColor(255, 255, 0));
    Run("actFmtTransparentBackColor");
    EXPECT_FALSE(FormatAt(2).hasProperty(QTextFormat::BackgroundBrush));
    // With no colour to return, the prompt counts as cancelled. The foreground was reset above, so
    // it must still be absent.
    prompts_.NextColour.reset();
    Run("actFmtMoreFontColor");
    EXPECT_FALSE(FormatAt(2).hasProperty(QTextFormat::ForegroundBrush)) << "cancelled";
}

TEST_F(RichViewEdit, ParagraphCommandsAlignListAndIndent)
{
    QTest::keyClicks(editor_, "line");
    Run("rvActionAlignCenter");
    // The mask strips the vertical flags, which may be set alongside the horizontal alignment.
    EXPECT_EQ(editor_->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(Command("rvActionAlignCenter")->isChecked());
    EXPECT_FALSE(Command("rvActionAlignLeft")->isChecked());
    Run("rvActionNumbering");
    ASSERT_NE(editor_->textCursor().currentList(), nullptr);
    EXPECT_EQ(editor_->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
    // On a numbered paragraph this changes the list style. Run a second time, when bullets are
    // already on, it takes the paragraph out of the list.
    Run("rvActionBullets");
    EXPECT_EQ(editor_->textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
    Run("rvActionBullets");
    EXPECT_EQ(editor_->textCursor().currentList(), nullptr);
    // Ten steps are more than the limit allows. One step back from it gives level 4, so the indent
    // stops at level 5.
    for (int i = 0; i < 10; ++i)
        Run("rvActionIndentInc");
    EXPECT_EQ(editor_->textCursor().blockFormat().indent() * editor_->document()->indentWidth(),
        TqrDBRichViewEditFrame::MaxIndent);
    Run("rvActionIndentDec");
    EXPECT_EQ(editor_->textCursor().blockFormat().indent(), 4);
}

TEST_F(RichViewEdit, TablesComeFromTheWindowOrThePicker)
{
    // Width counts columns and height counts rows, so 4 by 3 gives three rows of four cells.
    // Adding a row and deleting a column then turns it into four rows of three.
    prompts_.NextTableSize = QSize(4, 3);
    Run("actTabInsertTable");
    QTextTable* table = editor_->textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 4);
    EXPECT_EQ(table->format().cellSpacing(), 0);
    EXPECT_TRUE(Command("rvActionTableMergeCells")->isEnabled());
    Run("rvActionTableInsertRowsBelow");
    Run("rvActionTableDeleteCols");
    EXPECT_EQ(table->rows(), 4);
    EXPECT_EQ(table->columns(), 3);

    // The table object belongs to the document and goes with its content, so the pointer is not
    // used again until it is looked up anew.
    editor_->clear();
    prompts_.NextTableSize.reset();
    Run("actTabInsertTable");
    EXPECT_EQ(editor_->textCursor().currentTable(), nullptr) << "cancelled";
    frame_->InsertTable(0, 3);
    frame_->InsertTable(3, 0);
    // A table is a child frame of the root frame, so a count of zero proves that neither call left
    // one behind.
    EXPECT_EQ(editor_->document()->rootFrame()->childFrames().size(), 0);
    EXPECT_FALSE(Command("rvActionTableMergeCells")->isEnabled());

    auto* arrow = frame_->findChild<QToolButton*>("btnInsertTableArrow");
    ASSERT_NE(arrow, nullptr);
    QTest::mouseClick(arrow, Qt::LeftButton);
    TqrGridSizePicker* picker = frame_->TablePicker();
    ASSERT_TRUE(picker->isVisible());
    const QPoint below = arrow->parentWidget()->mapToGlobal(QPoint(0, arrow->parentWidget()->height() + 3));
    // The expected corner is 3 pixels below the widget that holds the arrow. The summed horizontal
    // and vertical distance may be off by up to 4 pixels.
    EXPECT_LE((picker->geometry().topLeft() - below).manhattanLength(), 4) << "just below the button";
    // The first Right enters the grid, the second widens the choice to two columns and Down adds
    // the second row, so Return inserts a 2 by 2 table.
    QTest::keyClick(picker, Qt::Key_Right);
    QTest::keyClick(picker, Qt::Key_Right);
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Return);
    table = editor_->textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);

    editor_->clear();
    QTest::mouseClick(arrow, Qt::LeftButton);
    QTest::keyClick(picker, Qt::Key_Right);
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_EQ(editor_->document()->rootFrame()->childFrames().size(), 0) << "cancelled picker";
}

TEST_F(RichViewEdit, PicturesAndFilesAreInsertedOrRefusedWithAWarning)
{
    morvallin::test::TempDir dir;
    morvallin::test::writeFileBytes(dir.file("blue.png"), morvallin::test::Png(8, 4));
    morvallin::test::writeFileBytes(dir.file("broken.png"), "not a picture");
    morvallin::test::writeFileBytes(dir.file("bad.rtf"), "not rtf");

    prompts_.NextFile = dir.file("blue.png");
    Run("actInsPicture");
    EXPECT_EQ(TRichTextImages::ImageNames(*editor_->document()).size(), 1);
    EXPECT_TRUE(prompts_.Warnings.isEmpty());
    prompts_.NextFile = dir.file("broken.png");
    Run("actInsPicture");
    // Compares the whole list, so it also proves that the good picture before it added no warning.
    EXPECT_EQ(prompts_.Warnings, QStringList {"The image format is not supported."});

    editor_->clear();
    prompts_.NextFile = morvallin::test::testDataPath("rtf/libreoffice-features.rtf");
    Run("actInsTextFromFile");
    EXPECT_FALSE(editor_->document()->find("Bold words").isNull());
    prompts_.NextFile = dir.file("bad.rtf");
    Run("actInsTextFromFile");
    EXPECT_EQ(prompts_.Warnings.last(), "The file format is not supported.");
    // An empty path means that the user closed the file window; the text must come out unchanged.
    prompts_.NextFile.clear();
    const QString before = editor_->toPlainText();
    Run("actInsTextFromFile");
    EXPECT_EQ(editor_->toPlainText(), before) << "cancelled";
}

TEST_F(RichViewEdit, PrintingWithoutAPrinterTellsSoAndStops)
{
    control_.Print();
    control_.PrintPreview();
    control_.PageSetup();
    // One notice for each of the three commands. The sum below is zero only if none of them went
    // on to its own window.
    EXPECT_EQ(prompts_.Informations.size(), 3);
    EXPECT_EQ(prompts_.Informations.value(0),
        "No default printer. Please set the default printer in the 'Control Panel' before continuing.");
    EXPECT_EQ(prompts_.Prints + prompts_.Previews + prompts_.PageSetups, 0);
    EXPECT_FALSE(Command("rvActionPrint")->isVisible());

    // Printer is changed first and the prompts are handed over again afterwards, so the frame
    // meets a printer when it takes them and can show the print command.
    prompts_.Printer = true;
    frame_->SetPrompts(&prompts_);
    control_.Print();
    control_.PrintPreview();
    EXPECT_EQ(prompts_.Prints, 1);
    EXPECT_EQ(prompts_.Previews, 1);
    EXPECT_TRUE(Command("rvActionPrint")->isVisible());
}

TEST_F(RichViewEdit, SettingsShowAndHideTheToolbarsAndAttachmentCommands)
{
    auto* advanced = frame_->findChild<QToolBar*>("tbAdvance");
    EXPECT_TRUE(advanced->isVisible());
    control_.SetAdvancedEdit(false);
    EXPECT_FALSE(advanced->isVisible());
    EXPECT_FALSE(control_.AdvancedEdit());
    control_.SetToolbarVisible(false);
    EXPECT_FALSE(frame_->findChild<QToolBar*>("tbMain")->isVisible());
    EXPECT_FALSE(control_.ToolbarVisible());
    EXPECT_TRUE(control_.AllowEditAttachment());
    control_.SetAllowEditAttachment(false);
    EXPECT_FALSE(control_.AllowEditAttachment());
    EXPECT_FALSE(Command("actInsLinkToFile")->isVisible());
    // Switching attachment editing off hides the command but leaves the bound field name alone.
    EXPECT_EQ(control_.AttachmentsDataField(), "C_Attachments") << "the record's attachment list";
}

TEST_F(RichViewEdit, TheRecordsAttachmentsShowAtTheRightEdgeAndTheInsertCommandsAddThem)
{
    TempDir files;
    const QString report = files.file("report.txt");
    const QString linked = files.file("linked.pdf");
    writeFileBytes(report, "report");
    writeFileBytes(linked, "linked");
    auto notes = NotesDataSet({StoredText("note")});
    TDataSource source;
    BindContent(source, *notes);
    auto* list = frame_->findChild<TqrDBAttachmentsEdit*>("aeAttachments");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(control_.AttachmentsDataField(), "C_Attachments");
    EXPECT_FALSE(list->isVisible()) << "no attachments yet";
    auto attachments = [&notes] { return notes->FieldByName("C_Attachments")->AsString(); };

    // A null path is a cancelled choice: the column stays empty, though the filter that was asked
    // for is still recorded.
    prompts_.NextFile = QString();
    Run("actInsAttachment");
    EXPECT_EQ(attachments(), "") << "cancelled";
    prompts_.NextFile = report;
    Run("actInsAttachment");
    EXPECT_EQ(prompts_.Filters.value(0), "All Files (*.*)|*.*");
    // Without an open data file nothing is copied: the file is stored by its full path.
    EXPECT_EQ(attachments(), report);
    EXPECT_EQ(notes->State(), dsEdit);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->width(), 100);
    // QRect's right edge is left plus width minus one, so a list flush with the frame ends at the
    // frame's width minus 1.
    EXPECT_EQ(list->geometry().right(), frame_->width() - 1);
    EXPECT_GT(list->geometry().left(), editor_->geometry().right());

    prompts_.NextFile = linked;
    list->ContextMenu()->findChild<QAction*>("itmAddLink")->trigger();
    EXPECT_EQ(attachments(), report + "\r\n" + linked) << "the list's own menu asks through the frame too";
    EXPECT_EQ(list->currentRow(), 1);
    // Three questions so far: the cancelled one, the report and the link.
    EXPECT_EQ(prompts_.Filters.size(), 3);

    // Deleting the current entry makes the remaining one current, so the second trigger needs no
    // new selection. The counts go from 2 to 1 to 0.
    for (int left : {1, 0}) {
        list->ContextMenu()->findChild<QAction*>("itmDelete")->trigger();
        EXPECT_EQ(list->count(), left);
    }
    EXPECT_FALSE(list->isVisible()) << "hidden again once empty";
    EXPECT_EQ(attachments(), "");
}

TEST_F(RichViewEdit, WithoutAttachmentEditingTheListStaysHiddenWhateverTheRecordHolds)
{
    auto notes = NotesDataSet({StoredText("with"), StoredText("without")});
    // Gives the first row an attachment and leaves the second without one, so that moving between
    // them switches the list on and off.
    notes->Edit();
    notes->FieldByName("C_Attachments")->SetAsString("/tmp/a.txt");
    notes->Post();
    notes->First();
    TDataSource source;
    BindContent(source, *notes);
    auto* list = frame_->findChild<TqrDBAttachmentsEdit*>("aeAttachments");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    notes->Next();
    EXPECT_FALSE(list->isVisible()) << "a record without attachments";

    control_.SetAllowEditAttachment(false);
    for (const char* command : {"actInsAttachment", "actInsLinkToFile"})
        EXPECT_FALSE(Command(command)->isVisible()) << command;
    // Goes back to the row that has an attachment: the list would show here if the setting did not
    // hold it back.
    notes->First();
    EXPECT_FALSE(list->isVisible());
    notes->Edit();
    notes->FieldByName("C_Attachments")->SetAsString("/tmp/a.txt\r\n/tmp/b.txt");
    // The hidden list keeps following the record. That is why switching the setting on again can
    // show it at once, without a move to another row.
    EXPECT_EQ(list->count(), 2);
    EXPECT_FALSE(list->isVisible()) << "added elsewhere";

    control_.SetAllowEditAttachment(true);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(RichViewEdit, DateAndTimeComeFromTheClock)
{
    // Fixes the current time for this test. The expected text is built with the system locale, so
    // the test does not depend on the language of the machine.
    SettableClock clock(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    Run("actInsDate");
    EXPECT_EQ(editor_->toPlainText(), QLocale::system().toString(QDate(2024, 2, 29), QLocale::LongFormat));
    editor_->clear();
    Run("actInsDateTime");
    EXPECT_EQ(editor_->toPlainText(),
        QLocale::system().toString(QDate(2024, 2, 29), QLocale::LongFormat) + " "
            + QLocale::system().toString(QTime(13, 45, 10), QLocale::LongFormat));
}

TEST_F(RichViewEdit, PastedRtfKeepsItsFormattingAndCopiesCarryIt)
{
    auto* pasted = new QMimeData;
    pasted->setData("text/rtf", "{\\rtf1 plain {\\b strong}}");
    pasted->setText("plain strong");
    // The clipboard takes ownership of the data, so it is not deleted here. Both formats carry the
    // same words, and only the bold check tells that the RTF was used.
    QApplication::clipboard()->setMimeData(pasted);
    Run("actEditPaste");
    EXPECT_EQ(editor_->toPlainText(), "plain strong");
    // The word "plain" and its space fill positions 0 to 5, so position 8 lies inside the bold
    // word.
    EXPECT_EQ(FormatAt(8).fontWeight(), QFont::Bold);

    editor_->selectAll();
    Run("actEditCopy");
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->data("text/rtf").startsWith("{\\rtf1"));
    EXPECT_TRUE(copied->hasFormat(TqrDBRichViewEditor::NativeMimeType));
    editor_->clear();
    Run("actEditPaste");
    EXPECT_EQ(editor_->toPlainText(), "plain strong");
    EXPECT_EQ(FormatAt(8).fontWeight(), QFont::Bold) << "pasted in the stored form";
}

TEST_F(RichViewEdit, EditsReachTheBoundColumn)
{
    auto notes = NotesDataSet({StoredText("first note"), StoredText("second note")});
    TDataSource source;
    BindContent(source, *notes);
    EXPECT_EQ(editor_->toPlainText(), "first note");

    editor_->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor_, " edited");
    EXPECT_EQ(notes->State(), dsEdit) << "typing puts the row into edit state";
    // Typing only changes the row's state; this call writes the text into the column. It comes
    // before Post so that the posted row contains it.
    control_.CommitEdit();
    EXPECT_EQ(TRichViewUtils::GetPlainTextFromStream(notes->FieldByName("C_Content")->AsBytes()),
        "first note edited");
    notes->Post();

    notes->Next();
    EXPECT_EQ(editor_->toPlainText(), "second note");
    notes->First();
    EXPECT_EQ(editor_->toPlainText(), "first note edited");

    QTest::keyClicks(editor_, "more ");
    // The event is sent directly, because a real change of focus depends on the window system
    // making the window active.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(editor_, &leaving);
    EXPECT_TRUE(
        TRichViewUtils::GetPlainTextFromStream(notes->FieldByName("C_Content")->AsBytes()).contains("more"))
        << "leaving the editor writes the column";

    control_.SetReadOnly(true);
    EXPECT_TRUE(editor_->isReadOnly());
    control_.SetReadOnly(false);
    EXPECT_FALSE(editor_->isReadOnly());
}

TEST_F(RichViewEdit, ACancelledEditShowsTheColumnAsItWas)
{
    auto notes = NotesDataSet({StoredText("first note"), StoredText("second note")});
    TDataSource source;
    BindContent(source, *notes);
    const struct {
        const char* Name;
        // In the second case the column was never written, so Cancel finds the same value there as
        // before. The editor must still reload it and drop the typed text.
        bool Written;
    } edits[] = {{"written into the column", true}, {"typed only", false}};
    for (const auto& edit : edits) {
        editor_->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor_, " edited");
        if (edit.Written)
            control_.CommitEdit();
        notes->Cancel();
        EXPECT_EQ(editor_->toPlainText(), "first note") << edit.Name;
        // A flag left set would mark the discarded text as still waiting to be written.
        EXPECT_FALSE(editor_->ContentModified()) << edit.Name;
    }
}

TEST_F(RichViewEdit, EveryStoredFormShowsTheTextSearchesFind)
{
    const QList<QByteArray> contents
        = {StoredText("stored\nnote"), "{\\rtf1 {\\b rtf}\\par note}", "plain\r\nnote"};
    auto notes = NotesDataSet(contents);
    TDataSource source;
    BindContent(source, *notes);
    for (const QByteArray& content : contents) {
        const QString plainText = TRichViewUtils::GetPlainTextFromStream(content);
        EXPECT_TRUE(plainText.endsWith("\r\nnote")) << content.constData();
        // Compares the text taken from the raw bytes with the text of the document on display, so
        // that a match found in one can also be found in the other.
        EXPECT_EQ(TRichViewUtils::GetPlainText(*editor_->document()), plainText) << content.constData();
        notes->Next();
    }
}

TEST_F(RichViewEdit, TheDataSourceIsForgottenWhenItGoes)
{
    auto notes = NotesDataSet({StoredText("note")});
    {
        TDataSource source;
        source.SetDataSet(notes.get());
        control_.SetDataSource(&source);
        // Here the field is named after the source is set, the reverse of BindContent; the control
        // has to accept both orders.
        control_.SetDataField("C_Content");
        EXPECT_EQ(control_.DataSource(), &source);
    }
    // The source was destroyed at the end of the block while the control lives on. Both the
    // control and its inner editor keep a pointer to it, and both must be cleared.
    EXPECT_EQ(control_.DataSource(), nullptr);
    EXPECT_EQ(editor_->DataSource(), nullptr);
}

TEST_F(RichViewEdit, LooksRightWhenShown)
{
    // The program draws its icons from this theme.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setThemeName("breeze");
    // A control of its own, at a fixed size for the pictures. The locals below reuse the fixture's
    // names and hide them, so the steps act on this control.
    TqrDBRichViewEdit control;
    control.SetAdvancedEdit(true);
    // Has to come before the table command, which would otherwise not get its size from the
    // script.
    control.Frame()->SetPrompts(&prompts_);
    control.resize(760, 260);
    control.show();
    TqrDBRichViewEditFrame* frame_ = control.Frame();
    TqrDBRichViewEditor* editor_ = control.GetRichViewEdit();
    auto Run = [frame_](const char* action) { frame_->Action(QLatin1String(action))->trigger(); };
    QTest::keyClicks(editor_, "Rich text with ");
    Run("rvActionBold");
    QTest::keyClicks(editor_, "bold");
    prompts_.NextTableSize = QSize(3, 2);
    Run("actTabInsertTable");
    QTest::keyClicks(editor_, "cell");
    // Lets pending layout and paint events run before the size is checked and the picture is
    // taken.
    QApplication::processEvents();
    EXPECT_EQ(control.size(), QSize(760, 260));
    EXPECT_TRUE(frame_->findChild<QToolBar*>("tbMain")->isVisible());
    EXPECT_TRUE(frame_->findChild<QToolBar*>("tbAdvance")->isVisible());
    EXPECT_TRUE(editor_->toPlainText().startsWith("Rich text with bold"));
    EXPECT_NE(editor_->textCursor().currentTable(), nullptr);
    EXPECT_TRUE(morvallin::test::SavedScreenshot(control, QStringLiteral("richtext-frame.png")));
    QTest::mouseClick(frame_->findChild<QToolButton*>("btnInsertTableArrow"), Qt::LeftButton);
    TqrGridSizePicker* picker = frame_->TablePicker();
    QTest::keyClick(picker, Qt::Key_Right);
    QTest::keyClick(picker, Qt::Key_Right);
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*picker, QStringLiteral("richtext-picker.png")));
    EXPECT_EQ(picker->StatusText(), "2 x 2");
    QTest::keyClick(picker, Qt::Key_Escape);

    auto* menu = frame_->findChild<QMenu*>("pmEdit");
    ASSERT_NE(menu, nullptr);
    // popup returns at once, where exec would wait for the user and block the test.
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*menu, QStringLiteral("richtext-menu.png")));
    auto* table = menu->findChild<QMenu*>("miTable");
    ASSERT_NE(table, nullptr);
    table->popup(QPoint(0, 0));
    // The submenu holds the very same action object that the frame hands out by name, so its
    // enabled state is shared.
    EXPECT_TRUE(table->actions().contains(frame_->Action("actTabInsertTable")));
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*table, QStringLiteral("richtext-menu-table.png")));
    table->close();
    menu->close();
}
