#include "ListPagesFixture.h"
#include "NavBar.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainFrm.h"
#include "main/MainMenus.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace morvallin::test
{
namespace
{

class SearchPanelTest : public ListPagesFixture
{
protected:
    // The record type the page shown is about, by its class name.
    std::string ShownType() const
    {
        TWorkPageKind kind = wpkToday;
        int infoTypeID = NullInteger;
        window_->GetCurrentWorkPage(kind, infoTypeID);
        const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
        return infoClass ? infoClass->ClassName().toStdString() : "";
    }
    // The text box of the Search page shown.
    QComboBox& SearchText() const
    {
        auto* box = Page().findChild<QComboBox*>(QStringLiteral("edtTextConditionValue"));
        if (box == nullptr)
            throw std::runtime_error("no search text box");
        return *box;
    }
};

// The Search and Recycle Bin panels open on the record type of the page shown before them: events from the
// Today and calendar pages, the type of the list from a list page, also from the Search page or the bin.
TEST_F(SearchPanelTest, TheSearchAndBinPanelsOpenOnTheTypeOfThePageShownBefore)
{
    // The panels in the order the user clicks them, with the type the Search page or the bin opens on.
    const struct {
        const char* panel;
        const char* type;
    } clicks[] = {
        {"pnlToday", nullptr},
        {"pnlAdvancedFind", "TEvent"},
        {"pnlNote", nullptr},
        {"pnlAdvancedFind", "TNote"},
        {"pnlCalendars", nullptr},
        {"pnlAdvancedFind", "TEvent"},
        {"pnlContact", nullptr},
        {"pnlAdvancedFind", "TContact"},
        {"pnlTask", nullptr},
        {"pnlRecycleBin", "TTask"},
        {"pnlAdvancedFind", "TTask"},
        {"pnlRecycleBin", "TTask"},
        {"pnlToday", nullptr},
        {"pnlRecycleBin", "TEvent"},
        {"pnlPassword", nullptr},
        {"pnlAdvancedFind", "TPassword"},
    };
    for (const auto& click : clicks) {
        ShowPanel(click.panel);
        if (click.type != nullptr) {
            EXPECT_EQ(ShownType(), click.type) << click.panel;
        }
    }
}

// On the Search page a second click on its panel, or Go > Search, goes back to the list of the type it
// searched; the Go menu's item, like the panel, opens the Search page from a list.
TEST_F(SearchPanelTest, TheSearchPanelAndGoSearchGoBackFromTheSearchPageToItsList)
{
    QMenu* go = window_->findChild<QMenu*>(QStringLiteral("siGoto"));
    ASSERT_NE(go, nullptr);
    QAction* goSearch = go->actions().at(13);
    ASSERT_EQ(goSearch->text(), QStringLiteral("Search"));
    const struct {
        const char* how;
        std::function<void()> act;
        const char* panel;
        bool searchPage;
    } steps[] = {
        {"a click on Notes", [this] { ShowPanel("pnlNote"); }, "pnlNote", false},
        {"a click on Search", [this] { ShowPanel("pnlAdvancedFind"); }, "pnlAdvancedFind", true},
        {"a second click on Search", [this] { ShowPanel("pnlAdvancedFind"); }, "pnlNote", false},
        {"Go > Search", [goSearch] { goSearch->trigger(); }, "pnlAdvancedFind", true},
        {"Go > Search again", [goSearch] { goSearch->trigger(); }, "pnlNote", false},
    };
    for (const auto& step : steps) {
        step.act();
        Settle();
        EXPECT_EQ(CurrentPanel().toStdString(), step.panel) << step.how;
        TWorkPageKind kind = wpkToday;
        int infoTypeID = NullInteger;
        window_->GetCurrentWorkPage(kind, infoTypeID);
        EXPECT_EQ(kind, step.searchPage ? wpkAdvancedFind : wpkInfo) << step.how;
        EXPECT_EQ(ShownType(), "TNote") << step.how;
        EXPECT_TRUE(window_->NavBar()
                        ->findChild<QAbstractButton*>(QStringLiteral("btn") + CurrentPanel())
                        ->isChecked())
            << step.how;
    }
}

// The Search page opened from a list whose Locate box holds text starts with that text selected, so that
// what the user types replaces it. Each text searched comes first in the box's drop-down, once, there and
// after the program starts again.
TEST_F(SearchPanelTest, TheLocateTextComesSelectedAndSearchedTextsAreOfferedNewestFirst)
{
    ShowPanel("pnlContact");
    QLineEdit* locate = window_->Menus().LocateOrFilterBox()->lineEdit();
    QTest::mouseClick(locate, Qt::LeftButton);
    QTest::keyClicks(locate, QStringLiteral("Kat"));
    ShowPanel("pnlAdvancedFind");
    ASSERT_EQ(ShownType(), "TContact");
    QComboBox& text = SearchText();
    EXPECT_EQ(text.currentText(), QStringLiteral("Kat"));
    ASSERT_EQ(QApplication::focusWidget(), &text);
    QTest::keyClicks(&text, QStringLiteral("Bergen"));
    EXPECT_EQ(text.currentText(), QStringLiteral("Bergen"));

    QTest::keyClick(&text, Qt::Key_Return);
    for (const QString& searched : {QStringLiteral("Oslo"), QStringLiteral("Bergen")}) {
        QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&text, searched);
        QTest::keyClick(&text, Qt::Key_Return);
        Settle();
    }
    const QStringList searched {"Bergen", "Oslo"};
    EXPECT_EQ(Offered(text), searched);

    CloseWindow();
    Start();
    Settle();
    ShowPanel("pnlContact");
    ShowPanel("pnlAdvancedFind");
    EXPECT_EQ(Offered(SearchText()), searched);
}

} // namespace
} // namespace morvallin::test
