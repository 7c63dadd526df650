/*
 * Tests the note page over a small file of two groups and two notes, mostly through mouse clicks,
 * keys and notifications sent to the real widgets. Tests open the page, choose a group or all
 * records, act, and then look at the grid, the stored rows or the view settings. The fixture holds
 * the page, so a test can destroy it and open another to see what was really stored. Settings live
 * in a folder of the test's own, and each test starts with the options shut down.
 */
#include "ContentFieldLists.h"
#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridCardView.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "ListFile.h"
#include "NoteTestEditor.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "RichTextStore.h"
#include "Screenshot.h"
#include "TreeList.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoFormRegistry.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrOfficeTheme.h"
#include "lists/InfoViewFilterInfo.h"
#include "notes/NoteViewFrm.h"
#include "qrDomainNotificationMgr.h"
#include "records/Folder.h"
#include "records/InfoTypeMgr.h"
#include "records/ViewSetting.h"
#include "richtext/qrDBRichViewEdit.h"
#include "richtext/qrDBRichViewEditor.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>

namespace morvallin::test
{
namespace
{

// The note page with a tree list, as the pages of record types that form a tree have; the tree stays
// hidden, so the page shows its table.
class TTreeNoteViewForm : public TNoteViewForm
{
public:
    TTreeNoteViewForm() { tree_->hide(); }
    TTreeList* GetTreeList() const override { return tree_; }

private:
    // Created once the base page is complete and owned by it as a child widget. Virtual calls made
    // in the base constructor do not reach the override of GetTreeList() yet.
    TTreeList* tree_ = new TTreeList(this);
};

// A filter bar that keeps the filter it is given and filters by a fixed condition.
class TTestFilterInfo : public IInfoViewFilterInfo
{
public:
    QString GetFilterXml() const override { return Xml; }
    void SetFilterXml(const QString& xml) override { Xml = xml; }
    QString GetFilterCondition() const override { return Condition; }

    QString Xml;
    QString Condition;
};

// Notes in groups A and B, and the note page over them, shown offscreen with its settings in a
// fresh configuration folder.
class NoteViewFormTest : public ListFileTest
{
protected:
    void SetUp() override
    {
        // The folder has to be set before anything reads the options; shutting them down next
        // drops an instance that an earlier test may have left.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        TOptions::ShutDown();
        ListFileTest::SetUp();
        RegisterNoteViews();
        noteType_ = TNote::ClassType().GetInfoTypeID();
        a_ = NewFolder(noteType_, QStringLiteral("A"));
        b_ = NewFolder(noteType_, QStringLiteral("B"));
        // "first" is in both groups and "second" in A only: A lists two notes, B one, and all
        // records two, not three. The row counts in the tests rest on this.
        first_ = SaveNote(QStringLiteral("first"), {a_, b_});
        second_ = SaveNote(QStringLiteral("second"), {a_});
    }
    void TearDown() override
    {
        // Open editors go first, then the page, and the base last, because both still work on the
        // records it provides.
        TEditInfoFormRegistry::GetInstance().FreeAll();
        page_.reset();
        ListFileTest::TearDown();
        TOptions::ShutDown();
    }

    // Shows and activates the page, so that keys and focus reach it, and sets its record type. The
    // caller still has to choose the records with ShowFolder() or ShowAll().
    TNoteViewForm& OpenPage()
    {
        page_ = std::make_unique<TNoteViewForm>();
        page_->resize(900, 600);
        page_->show();
        QApplication::setActiveWindow(page_.get());
        page_->SetInfoTypeID(noteType_);
        return *page_;
    }
    TGridTableView& Table() const { return *page_->Grid()->TableView(); }
    int TitleColumn() const { return page_->Grid()->Model()->ColumnByFieldName(QStringLiteral("C_Title")); }
    // The point is in viewport coordinates, as visualRect() gives them, so clicks have to be sent
    // to the table's viewport and not to the table.
    QPoint CellCentre(int row, int column) const
    {
        return Table().visualRect(Table().model()->index(row, column)).center();
    }

    TempDir config_;
    int noteType_ = 0;
    int a_ = 0, b_ = 0, first_ = 0, second_ = 0;
    std::unique_ptr<TNoteViewForm> page_;
};

TEST_F(NoteViewFormTest, ColumnWidthsStayWithTheirGroupAcrossFileSessions)
{
    OpenPage().ShowFolder(a_);
    const int designed = page_->Grid()->ColumnWidth(TitleColumn());
    // The 77 extra pixels make A's width differ from the designed one, which B and the list of all
    // records have to keep.
    page_->Grid()->SetColumnWidth(TitleColumn(), designed + 77);
    page_->ShowFolder(b_);
    EXPECT_EQ(page_->Grid()->ColumnWidth(TitleColumn()), designed);
    // The page is destroyed before the file is reopened, so the width seen afterwards can only
    // come from stored settings.
    page_.reset();

    ReopenFile();
    OpenPage().ShowFolder(a_);
    EXPECT_EQ(page_->Grid()->ColumnWidth(TitleColumn()), designed + 77);
    page_->ShowFolder(b_);
    EXPECT_EQ(page_->Grid()->ColumnWidth(TitleColumn()), designed);
    page_->ShowAll();
    EXPECT_EQ(page_->Grid()->ColumnWidth(TitleColumn()), designed);
}

TEST_F(NoteViewFormTest, DeletingTheShownGroupLeavesAWorkingPageOfAllRecords)
{
    OpenPage().ShowFolder(b_);
    ASSERT_EQ(page_->GetDataSet()->DataSet().RecordCount(), 1);
    int heard = 0;
    page_->AddListChangedHandler([&heard](IInfoRecordNavigator&) { ++heard; });

    auto group = TDomainObject::Create<TFolder>(b_);
    group->Delete();
    // The data set is gone as soon as the group is deleted; the list of all records arrives only
    // once events are processed.
    EXPECT_EQ(page_->GetDataSet(), nullptr);
    QCoreApplication::processEvents();

    ASSERT_NE(page_->GetDataSet(), nullptr);
    EXPECT_TRUE(page_->GetDataSet()->GetShowAll());
    EXPECT_EQ(page_->GetFolderID(), NullInteger);
    // Deleting the group removes no notes: "first" was in it and is still listed.
    EXPECT_EQ(page_->Grid()->Model()->rowCount(), 2);
    EXPECT_GT(heard, 0);
    // The group's layout went with the group and was not written back.
    EXPECT_EQ(CountRows(QStringLiteral("T_ViewSetting"), QStringLiteral("C_FolderID = %1").arg(b_)), 0);
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(1, TitleColumn()));
    EXPECT_EQ(page_->GetSelectedIDs().size(), 1);
}

TEST_F(NoteViewFormTest, DoubleClickOpensANewRecordOnEmptySpaceAndTheRecordOnARow)
{
    const NoteEditorRegistration editors;
    RegisterNoteViews();
    OpenPage().ShowFolder(a_);
    // A reference to the registry's own list, so its size grows as editors open below.
    const QList<TEditInfoBaseForm*>& open = TEditInfoFormRegistry::GetInstance().Forms();
    // Two rows fill only the top of the table, so a point 5 pixels above the bottom edge lies
    // below the last row.
    QTest::mouseDClick(Table().viewport(), Qt::LeftButton, {}, QPoint(50, Table().viewport()->height() - 5));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->Record()->GetID(), NullInteger);
    // The new record's editor is given the group shown on the page.
    EXPECT_EQ(open[0]->FolderID(), a_);

    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(1, TitleColumn()));
    // The ID is read from the row after a single click, so the test does not depend on how the
    // list is sorted.
    const int clicked = page_->GetCurrentObject()->GetID();
    QTest::mouseDClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(1, TitleColumn()));
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[1]->Record()->GetID(), clicked);
}

TEST_F(NoteViewFormTest, DeleteKeyDeletesTheSelectedRecordsButNotInsideAnInPlaceEditor)
{
    OpenPage().ShowAll();
    Table().setFocus();
    Table().setCurrentIndex(Table().model()->index(0, TitleColumn()));
    const int focused = page_->GetCurrentObject()->GetID();

    // An unexpected question would fail the test: none is scripted while editing.
    TqrPrompter::TScript script;
    // F2 opens the in-place editor, which takes the focus; from here Delete belongs to the text
    // and not to the list.
    QTest::keyClick(&Table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_TRUE(script.Asked().empty());
    EXPECT_EQ(page_->Grid()->Model()->rowCount(), 2);
    // One character went: "first" has 5, so 4 remain. The check needs that note in row 0.
    EXPECT_EQ(editor->text().size(), QStringLiteral("first").size() - 1);
    QTest::keyClick(editor, Qt::Key_Escape);

    Table().setFocus();
    // With the in-place editor closed, the same key now asks once and needs an answer.
    script.NextAnswer(TqrAnswer::Yes);
    QTest::keyClick(&Table(), Qt::Key_Delete);
    EXPECT_EQ(script.Asked().size(), 1u);
    // The record is only marked as deleted: its row can still be read from the table, while the
    // list drops it.
    EXPECT_TRUE(ValueOf(QStringLiteral("T_Note"), focused, QStringLiteral("C_DeletedFlag")).toBool());
    EXPECT_EQ(page_->Grid()->Model()->rowCount(), 1);
}

TEST_F(NoteViewFormTest, ACommentTypedInThePaneIsSavedWhenOtherRowsLeaveTheList)
{
    OpenPage().ShowAll();
    auto* editor = page_->findChild<TqrDBRichViewEditor*>();
    ASSERT_NE(editor, nullptr);
    // The pane edits the data set's current record, so the typed text belongs to "first", the note
    // that stays in the list.
    ASSERT_TRUE(page_->GetDataSet()->LocateByID(first_));
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("typed"));

    // Another window moves the other note into the recycle bin, by a bulk statement.
    TDomainNotificationMgr::GetInstance()->NotifyDeletedFlagChanged(TNote::ClassType(), {second_}, true);

    EXPECT_EQ(page_->Grid()->Model()->rowCount(), 1);
    QString stored;
    // The content is stored as rich text, so it is compared by its plain text, trimmed of a
    // possible closing line break.
    ASSERT_TRUE(TRichTextStore::PlainText(
        ValueOf(QStringLiteral("T_Note"), first_, QStringLiteral("C_Content")).toByteArray(), stored));
    EXPECT_EQ(stored.trimmed(), QStringLiteral("typed"));
}

TEST_F(NoteViewFormTest, StoredSettingsTheListCannotShowFallBackToTheDefaults)
{
    {
        auto setting = TViewSetting::Create(noteType_, vstAllRecords, NullInteger, true);
        // This page has no tree list, so a stored tree view cannot be shown and the table takes
        // its place.
        setting->GetGridViewSetting().SetGridViewType(gvtTree);
        setting->GetGeneralViewSetting().ShowDetails = true;
        // 250 percent is more than the whole height; the page still has to open and list both
        // notes.
        setting->GetGeneralViewSetting().DetailsCommentHeightPercent = 250;
        ASSERT_TRUE(setting->SaveChanges());
    }
    OpenPage().ShowAll();
    EXPECT_EQ(page_->GetGridViewType(), gvtTable);
    EXPECT_EQ(page_->Grid()->Model()->rowCount(), 2);
}

TEST_F(NoteViewFormTest, FilterBarFiltersTheListAndKeepsItsFilterWithEachGroup)
{
    {
        auto setting = TViewSetting::Create(noteType_, vstFolder, a_, true);
        setting->GetGridViewSetting().SetFilterInfo(QStringLiteral("<filter of A/>"));
        ASSERT_TRUE(setting->SaveChanges());
    }
    TTestFilterInfo filterBar;
    // The condition is fixed and independent of the XML: row counts show the filtering, while Xml
    // shows which stored filter was handed to the bar.
    filterBar.Condition = QStringLiteral("C_Title = 'first'");
    OpenPage().SetFilterInfo(&filterBar);

    page_->ShowFolder(a_);
    EXPECT_EQ(filterBar.Xml, QStringLiteral("<filter of A/>"));
    EXPECT_EQ(page_->Grid()->Model()->rowCount(), 1);
    EXPECT_EQ(page_->GetCurrentObject()->GetID(), first_);

    filterBar.Xml = QStringLiteral("<filter changed in A/>");
    // Leaving A stores the bar's current filter with A; B has none, so the bar is given an empty
    // one.
    page_->ShowFolder(b_);
    EXPECT_EQ(filterBar.Xml, QString());
    // The page keeps a pointer to a bar on this test's stack and outlives the test body, so the
    // bar is detached here. Without it, both notes are listed again.
    page_->SetFilterInfo(nullptr);
    page_->ShowAll();
    EXPECT_EQ(page_->Grid()->Model()->rowCount(), 2);
    EXPECT_EQ(TViewSetting::Create(noteType_, vstFolder, a_, true)->GetGridViewSetting().FilterInfo(),
        QStringLiteral("<filter changed in A/>"));
    EXPECT_EQ(
        TViewSetting::Create(noteType_, vstAllRecords, NullInteger, true)->GetGridViewSetting().FilterInfo(),
        QString());
}

TEST_F(NoteViewFormTest, ListFontFollowsTheSettingsWhenTheFontsChange)
{
    QFont font(QStringLiteral("Serif"), 17);
    TOptions::GetInstance()->SetRecordListFont({font, {}});
    page_ = std::make_unique<TTreeNoteViewForm>();
    EXPECT_EQ(page_->Grid()->font().pointSize(), 17);

    font.setPointSize(19);
    TOptions::GetInstance()->SetRecordListFont({font, {}});
    // A notification without the fonts flag leaves the list at 17 although the setting already
    // says 19; the flags are combined as bits, and ocfFonts makes the difference.
    TOptionsNotificationMgr::GetInstance()->Notify(ocfGeneral);
    EXPECT_EQ(page_->Grid()->font().pointSize(), 17);
    TOptionsNotificationMgr::GetInstance()->Notify(ocfGeneral | ocfFonts);
    EXPECT_EQ(page_->Grid()->font().pointSize(), 19);
    EXPECT_EQ(page_->GetTreeList()->font().pointSize(), 19);
}

TEST_F(NoteViewFormTest, InterfaceSchemeMessageRestylesGridTreeAndSplitters)
{
    page_ = std::make_unique<TTreeNoteViewForm>();
    page_->resize(900, 600);
    page_->show();
    page_->SetInfoTypeID(noteType_);
    page_->ShowAll();
    // The schemes run from native to non-native, so the last two cases also prove that the native
    // header style is taken back.
    const struct {
        int Scheme;
        bool Native;
    } cases[] = {{4, true}, {7, true}, {0, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scheme);
        TOptions::GetInstance()->SetInterfaceScheme(c.Scheme);
        QEvent schemeChanged(InterfaceSchemeChangedEvent);
        // sendEvent() delivers the message before it returns, so the headers can be checked at
        // once.
        QApplication::sendEvent(page_.get(), &schemeChanged);
        EXPECT_EQ(Table().Header()->NativeStyle(), c.Native);
        EXPECT_EQ(page_->GetTreeList()->Header()->NativeStyle(), c.Native);
    }
    for (const char* name : {"spltrList", "spltrDetails"}) {
        const QSplitter* splitter = page_->findChild<QSplitter*>(QLatin1String(name));
        ASSERT_NE(splitter, nullptr) << name;
        // Handle 0 of a QSplitter is always hidden; handle 1 is the first one between two panes.
        // The colour is that of scheme 3, the last one set.
        EXPECT_EQ(splitter->handle(1)->palette().color(QPalette::Window), TqrOfficeColors::GetSplitterColor())
            << name;
    }
    EXPECT_TRUE(SavedScreenshot(*page_, QStringLiteral("listroad/note-table-xp-scheme.png")));
}

TEST_F(NoteViewFormTest, ScreenshotsOfTableCardAndCommentPane)
{
    auto note = TDomainObject::Create<TNote>(first_);
    note->SetContent(QByteArrayLiteral("A note's content shown in the pane below the list."));
    note->Save();
    OpenPage().ShowFolder(a_);
    // The click makes the row current, which decides whose content the pane shows in the
    // screenshots.
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(0, TitleColumn()));
    EXPECT_TRUE(SavedScreenshot(*page_, QStringLiteral("listroad/note-table.png")));
    page_->SetGridViewType(gvtCard);
    EXPECT_EQ(page_->GetGridViewType(), gvtCard);
    EXPECT_TRUE(SavedScreenshot(*page_, QStringLiteral("listroad/note-cards.png")));
    EXPECT_TRUE(SavedScreenshot(*page_->CommentFrame(), QStringLiteral("listroad/note-comment.png")));
}

TEST_F(NoteViewFormTest, SearchImportAndExportOfferTheContentThroughItsPlainText)
{
    OpenPage().ShowAll();
    // The find lists are written as caption=field, the import list as field=caption, and the
    // export list adds the width after an @ sign.
    const TContentFieldLists lists = ContentFieldListsOf(*page_);
    // The content brief is searched although hidden and not edited in the list.
    EXPECT_EQ(lists.TextFinds,
        QStringList({"[Any]=C_Title", "Title=C_Title", "Content Brief=C_ContentBrief",
            "Note Content=C_ContentPlainText"}));
    EXPECT_EQ(lists.DateFinds,
        QStringList({"Creation Time=C_CreationTime", "Last Modification Time=C_LastModificationTime"}));
    // Imported content goes to the plain text field; the brief is searched but is no target for
    // import.
    EXPECT_EQ(lists.Imports, QStringList({"C_Title=Title", "C_ContentPlainText=Content"}));
    // Twice the brief's width, its designed one while it is hidden.
    EXPECT_EQ(
        lists.Exports.value(lists.Exports.size() - 1), QStringLiteral("C_ContentPlainText=Content@600"));
}

} // namespace
} // namespace morvallin::test
