/*
 * Tests the list page of desktop notes: importing a text file into a new note, exporting the
 * focused note, and ticking a check box in the grid. Each test saves the notes it needs, opens the
 * page, and replaces the file dialog with a chooser that returns a fixed name. Prompts are
 * answered by a script that must be in place before the action that raises them. Imported notes
 * are reached through the registry of open editors, which has to be empty again before the next
 * file is imported.
 */
#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridTableView.h"
#include "KoMultiLang.h"
#include "Screenshot.h"
#include "StickyNoteWindowsFixture.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoFormRegistry.h"
#include "notes/EditStickyNoteFrm.h"
#include "notes/StickyNoteViewFrm.h"
#include "qrFormat.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace morvallin::test
{
namespace
{

class StickyNoteViewFormTest : public StickyNoteWindowsFixture
{
protected:
    void SetUp() override
    {
        StickyNoteWindowsFixture::SetUp();
        RegisterStickyNoteViews();
        RegisterStickyNoteEditor();
    }
    void TearDown() override
    {
        page_.reset();
        StickyNoteWindowsFixture::TearDown();
        // Unregistered last, after the base tear-down has freed the editors still open.
        TEditInfoBaseForm::UnregisterEditFormClass(TStickyNote::ClassType());
    }

    TStickyNoteViewForm& OpenPage()
    {
        page_ = std::make_unique<TStickyNoteViewForm>();
        page_->resize(900, 600);
        page_->show();
        QApplication::setActiveWindow(page_.get());
        page_->SetInfoTypeID(TStickyNote::ClassType().GetInfoTypeID());
        page_->ShowAll();
        return *page_;
    }
    void ChooseFile(const QString& fileName)
    {
        // The lambda keeps its own copy of the name, so it outlives the caller's string.
        page_->SetTextFileChooser([fileName](QWidget*, bool) { return fileName; });
    }
    // The last editor in the registry, or null when none is open or the last one is of another
    // type.
    static TEditStickyNoteForm* LastEditor()
    {
        const QList<TEditInfoBaseForm*>& editors = TEditInfoFormRegistry::GetInstance().Forms();
        return editors.isEmpty() ? nullptr : dynamic_cast<TEditStickyNoteForm*>(editors.last());
    }

    TempDir files_;
    std::unique_ptr<TStickyNoteViewForm> page_;
};

TEST_F(StickyNoteViewFormTest, ImportedTextOpensANewChangedNoteWhateverItsEncoding)
{
    // Literals are split before "e" and "5" because a hex escape swallows every hex digit that
    // follows: "\x9Fe" would be one escape. The UTF-16 rows pass their length, 2 mark bytes plus 5
    // characters of 2 bytes = 12, since the text holds zero bytes at which a plain C string would
    // end.
    const struct {
        const char* kind;
        QByteArray bytes;
        // Unmarked text is expected with CR LF after every line, the last included, while marked
        // text gains no line end. In the legacy row, 0xFC cannot occur in UTF-8, so the bytes are
        // read as 8-bit text with 0x80 as the euro sign.
        QString content;
    } cases[] = {
        {"UTF-8 with mark",
            QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                       "e"),
            QStringLiteral("Gr\u00FC\u00DFe")},
        {"UTF-8",
            QByteArray("Gr\xC3\xBC\xC3\x9F"
                       "e\nmorgen"),
            QStringLiteral("Gr\u00FC\u00DFe\r\nmorgen\r\n")},
        {"UTF-16 LE",
            QByteArray("\xFF\xFEG\x00r\x00\xFC\x00\xDF\x00"
                       "e\x00",
                12),
            QStringLiteral("Gr\u00FC\u00DFe")},
        {"UTF-16 BE",
            QByteArray("\xFE\xFF\x00G\x00r\x00\xFC\x00\xDF\x00"
                       "e",
                12),
            QStringLiteral("Gr\u00FC\u00DFe")},
        {"legacy 8-bit",
            QByteArray("Gr\xFC\xDF"
                       "e \x80"
                       "5"),
            QStringLiteral("Gr\u00FC\u00DFe \u20AC5\r\n")},
        {"empty", QByteArray(), QString()},
    };
    OpenPage();
    for (const auto& c : cases) {
        const QString fileName = files_.file(QStringLiteral("import.txt"));
        writeFileBytes(fileName, c.bytes);
        ChooseFile(fileName);
        page_->ImportRecordFromFile();
        TEditStickyNoteForm* editor = LastEditor();
        ASSERT_NE(editor, nullptr) << c.kind;
        EXPECT_TRUE(editor->IsNewRecord()) << c.kind;
        // The cast relies on LastEditor having checked the editor's type.
        EXPECT_EQ(static_cast<TStickyNote*>(editor->Record())->GetContent(), c.content) << c.kind;
        // Closing the editor asks whether to save the imported note.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::No);
        editor->actFileClose->trigger();
        // A closed editor is deleted later through a posted event; delivering it here empties the
        // registry, so the next round cannot pick up this editor.
        FreeClosedWindows();
        EXPECT_EQ(script.Asked().size(), 1u) << c.kind;
        EXPECT_TRUE(TEditInfoFormRegistry::GetInstance().Forms().isEmpty()) << c.kind;
    }
}

TEST_F(StickyNoteViewFormTest, ExportWritesTheFocusedNoteAsUtf16AndSaysSo)
{
    // Saved before the page opens, so that the page lists it and has a note to export.
    NewStickyNote(QStringLiteral("Line one\r\nLine \u00E9"));
    OpenPage();
    const QString fileName = files_.file(QStringLiteral("note.txt"));
    ChooseFile(fileName);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    page_->ExportRecordToFile();
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::Information);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Exporting to file '%1' succeeded.").arg(fileName));
    // The length is 34: 2 mark bytes plus 16 characters of 2 bytes, counting CR and LF. It must be
    // given because of the zero bytes.
    EXPECT_EQ(readFileBytes(fileName),
        QByteArray("\xFF\xFEL\x00i\x00n\x00"
                   "e\x00 \x00o\x00n\x00"
                   "e\x00\r\x00\n\x00L\x00i\x00n\x00"
                   "e\x00 \x00\xE9\x00",
            34));
}

TEST_F(StickyNoteViewFormTest, AFailedExportShowsOnlyTheWarningAndLeavesNoFile)
{
    NewStickyNote(QStringLiteral("Secret plan"));
    OpenPage();
    // An existing folder cannot be written as a file, which makes the second case fail for another
    // reason than the first.
    const QString folderTarget = files_.file(QStringLiteral("a folder"));
    ASSERT_TRUE(QDir().mkpath(folderTarget));
    const struct {
        const char* kind;
        QString fileName;
    } cases[] = {
        {"missing folder", files_.file(QStringLiteral("missing/note.txt"))},
        {"a folder of that name", folderTarget},
    };
    for (const auto& c : cases) {
        ChooseFile(c.fileName);
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        page_->ExportRecordToFile();
        // One prompt means that no success message follows the warning.
        ASSERT_EQ(script.Asked().size(), 1u) << c.kind;
        EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::Warning) << c.kind;
        EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Failed to export to file '%1'.").arg(c.fileName))
            << c.kind;
        // isFile is false for the folder as well, so the check fits both cases. The listing after
        // it would also show a "missing" folder, had the export created one.
        EXPECT_FALSE(QFileInfo(c.fileName).isFile()) << c.kind;
        // No temporary file is left beside the target either.
        EXPECT_EQ(QDir(files_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList {QStringLiteral("a folder")})
            << c.kind;
    }
}

TEST_F(StickyNoteViewFormTest, TickingShowOnDesktopInTheListSavesItAtOnce)
{
    // Starts off the desktop, so that the key press has something to turn on.
    const int id = NewStickyNote(QStringLiteral("Dentist on Friday"), false);
    OpenPage();
    TGridTableView& table = *page_->Grid()->TableView();
    const int column = page_->Grid()->Model()->ColumnByFieldName(QStringLiteral("C_ShowOnDesktop"));
    // An invalid index yields 0 as its check state, which equals Qt::Unchecked, so a missing
    // column would slip through the next check.
    ASSERT_GE(column, 0);
    const QModelIndex cell = table.model()->index(0, column);
    EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    table.setCurrentIndex(cell);
    QTest::keyClick(&table, Qt::Key_Space);
    // Loads the note by its ID with no save in between, so the tick itself must have stored the
    // value.
    EXPECT_TRUE(LoadStickyNote(id)->GetShowOnDesktop());
    EXPECT_TRUE(SavedScreenshot(*page_, QStringLiteral("notes/sticky-note-page.png")));
}

} // namespace
} // namespace morvallin::test
