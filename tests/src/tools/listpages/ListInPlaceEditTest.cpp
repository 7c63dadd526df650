#include "KoDBFileBase.h"
#include "ListPagesFixture.h"
#include "dialogs/qrPrompter.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainFrm.h"
#include "qrDB.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <ostream>

namespace morvallin::test
{
namespace
{

// A title typed into the list's own cell editor, as the user does: a click on the row selected alone,
// the text typed over the old one and Enter.
class ListInPlaceEditTest : public ListPagesFixture
{
public:
    struct TList {
        friend void PrintTo(const TList& list, std::ostream* out) { *out << list.Name; }

        const char* Name;
        const char* Panel;
        const char* Table;
    };

protected:
    void SetUp() override
    {
        ListPagesFixture::SetUp();
        // The tip of the day comes up in front at the start; the keys go to the main window.
        QApplication::setActiveWindow(window_.get());
        Settle();
    }

    // Types the text over the first record's title in the list's cell editor and presses Enter; answers
    // the record's ID.
    int TypeTitleInPlace(const QString& text)
    {
        QAbstractItemView& view = ListView();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Home);
        Settle();
        const int id = Page().GetCurrentObject()->GetID();
        QTest::mouseClick(
            view.viewport(), Qt::LeftButton, {}, view.visualRect(TitleCell(view.currentIndex())).center());
        // The click's edit starts after the time a second click would have made a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        Settle();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor == nullptr || !view.isAncestorOf(editor))
            throw std::runtime_error("no cell editor");
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        return id;
    }

    QString StoredTitle(const char* table, int id) const
    {
        const IDataSetSourcePtr stored = TKoDBFileBase::GetInstance()->Connection()->OpenQuery(
            QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3")
                .arg(Page().InfoClass().GetTitleFieldName(), QLatin1String(table))
                .arg(id),
            TQueryKind::ReadOnly);
        return stored->Fields()[0]->AsString();
    }

    QString ShownTitle() const { return TitleCell(ListView().currentIndex()).data().toString(); }
};

class ListInPlaceEditCases : public ListInPlaceEditTest,
                             public ::testing::WithParamInterface<ListInPlaceEditTest::TList>
{
};

// The record editor's title box takes no more than the column's 255 characters; neither does the cell.
TEST_P(ListInPlaceEditCases, ATitleTypedPastTheColumnsSizeKeepsTheCharactersTheColumnHolds)
{
    ShowPanel(GetParam().Panel);
    const QString typed = QStringLiteral("Typed ") + QString(294, u'x');
    TqrPrompter::TScript quiet;

    const int id = TypeTitleInPlace(typed);

    EXPECT_TRUE(quiet.Asked().empty());
    EXPECT_EQ(StoredTitle(GetParam().Table, id).toStdString(), typed.left(255).toStdString());
    EXPECT_EQ(ShownTitle().toStdString(), typed.left(255).toStdString());
}

// The file refuses to change the table's rows: the user is told, and the row shows what is stored.
TEST_P(ListInPlaceEditCases, ATitleTheFileRefusesIsToldInABoxOverTheWindowAndTheRowKeepsItsTitle)
{
    ShowPanel(GetParam().Panel);
    TKoDBFileBase::GetInstance()->Connection()->ExecSQL(
        QStringLiteral("CREATE TRIGGER RefuseUpdates BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, "
                       "'disk full'); END")
            .arg(QLatin1String(GetParam().Table)));
    const QString before = ShownTitle();
    ASSERT_FALSE(before.isEmpty());
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);

    const int id = TypeTitleInPlace(QStringLiteral("Refused title"));

    EXPECT_TRUE(script.AllAnswered());
    ASSERT_EQ(script.Asked().size(), 1U);
    const TqrPrompt& failure = script.Asked().front();
    EXPECT_EQ(failure.kind, TqrPromptKind::Warning);
    EXPECT_TRUE(failure.text.contains(QStringLiteral("disk full"))) << failure.text.toStdString();
    EXPECT_EQ(failure.owner, window_.get());
    EXPECT_EQ(ShownTitle().toStdString(), before.toStdString());
    EXPECT_EQ(StoredTitle(GetParam().Table, id).toStdString(), before.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Lists, ListInPlaceEditCases,
    ::testing::Values(ListInPlaceEditTest::TList {"FavoritesTable", "pnlFavorite", "T_FavoriteURL"},
        ListInPlaceEditTest::TList {"TaskTree", "pnlTask", "T_Task"}),
    [](const ::testing::TestParamInfo<ListInPlaceEditTest::TList>& info) { return info.param.Name; });

} // namespace
} // namespace morvallin::test
