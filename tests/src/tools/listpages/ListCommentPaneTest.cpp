#include "DataGrid.h"
#include "DataSetModel.h"
#include "ListPagesFixture.h"
#include "RichTextContent.h"
#include "Screenshot.h"
#include "TreeList.h"
#include "lists/InfoCommentFrm.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "qrDomainBase.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "richtext/qrDBRichViewEdit.h"
#include "richtext/qrDBRichViewEditor.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace morvallin::test
{
namespace
{

class ListCommentPaneTest : public ListPagesFixture
{
protected:
    // The comment pane's rich-text editor; nullptr while it has not been made.
    TqrDBRichViewEdit* CommentEditor() const { return Page().findChild<TqrDBRichViewEdit*>(); }

    QString EditorText() const { return CommentEditor()->GetRichViewEdit()->toPlainText().trimmed(); }

    // Clicks the title of the list's row, as the user focuses a record.
    void ClickRow(int row)
    {
        QAbstractItemView& view = ListView();
        const QModelIndex cell = view.model()->index(row, TitleColumn());
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
        Settle();
    }

    int TitleColumn() const
    {
        const QString title = Page().InfoClass().GetTitleFieldName();
        if (Page().GetGridViewType() != gvtTree)
            return Page().Grid()->Model()->ColumnByFieldName(title);
        const TGridColumns& columns = Page().GetTreeList()->Columns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].FieldName == title)
                return int(i);
        return -1;
    }

    int FocusedID() const
    {
        const TInfoObject* current = Page().GetCurrentObject();
        return current ? current->GetID() : NullInteger;
    }

    // The comment of the record as the file holds it, as plain text.
    QString StoredComment(int id) const
    {
        const TInfoClass& records = Page().InfoClass();
        const TDomainPtr<> record = records.Create(id, false);
        return TRichTextContent::PlainText(record->FieldByName(records.GetCommentFieldName()).AsBytes())
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .trimmed();
    }
};

// The comment pane's editor is made when the pane first shows, not with the page; from then on it shows the
// focused record's comment and what is typed into it is saved with that record.
TEST_F(ListCommentPaneTest, TheCommentEditorIsMadeWhenThePaneShowsAndEditsTheFocusedRecordsComment)
{
    const struct {
        const char* panel;
        bool shownAtFirst;
    } cases[] = {{"pnlTask", false}, {"pnlNote", true}};
    // Clicks move the focus only in the active window.
    QApplication::setActiveWindow(window_.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        ShowPanel(c.panel);
        ClickRow(0);
        if (!c.shownAtFirst) {
            EXPECT_EQ(CommentEditor(), nullptr) << "no editor behind a hidden pane";
            window_->Actions().Action(QStringLiteral("actViewInfoCommentShow"))->trigger();
            Settle();
        }
        ASSERT_NE(CommentEditor(), nullptr);
        EXPECT_TRUE(CommentEditor()->isVisible());
        const int first = FocusedID();
        ASSERT_NE(first, NullInteger);
        EXPECT_EQ(EditorText().toStdString(), StoredComment(first).toStdString());

        QTextEdit& text = *CommentEditor()->GetRichViewEdit();
        QTest::mouseClick(text.viewport(), Qt::LeftButton, {}, text.viewport()->rect().center());
        QTest::keyClick(&text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&text, QStringLiteral(" Typed in the pane."));
        ClickRow(1);
        ASSERT_NE(FocusedID(), first);
        EXPECT_EQ(EditorText().toStdString(), StoredComment(FocusedID()).toStdString());
        EXPECT_TRUE(StoredComment(first).endsWith(QStringLiteral("Typed in the pane.")))
            << StoredComment(first).toStdString();

        ClickRow(0);
        EXPECT_TRUE(EditorText().endsWith(QStringLiteral("Typed in the pane.")));
        EXPECT_TRUE(SavedScreenshot(*window_, QStringLiteral("list-pages/comment-%1.png").arg(c.panel)));
    }
}

// Notes edit their content in the pane with the whole toolbar; the other record types' comments take the
// simple one.
TEST_F(ListCommentPaneTest, OnlyTheNotePageCommentsWithTheAdvancedToolbar)
{
    const struct {
        const char* panel;
        bool advanced;
    } cases[] = {{"pnlContact", false}, {"pnlEvent", false}, {"pnlTask", false}, {"pnlNote", true},
        {"pnlPassword", false}, {"pnlFavorite", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        ShowPanel(c.panel);
        const auto* frame = Page().findChild<TInfoRichViewEditCommentFrame*>();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(dynamic_cast<const TInfoAdvancedRichViewEditCommentFrame*>(frame) != nullptr, c.advanced);
    }
}

} // namespace
} // namespace morvallin::test
