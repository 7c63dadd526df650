/*
 * Opens a contact's editor from the list, drops down the popup of its birthday field and compares
 * the popup's texts with English ones. The steps build on each other: the row has to be found, the
 * editor made active and its detail page shown before the field can be clicked.
 */
#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "contacts/ContactDetailsPage.h"
#include "contacts/EditContactFrm.h"
#include "controls/qrDateEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace morvallin::test
{
namespace
{

using LunarDatePopupTest = ListPagesFixture;

// In the English interface the drop-down of a lunar birthday speaks English like the editor around it.
TEST_F(LunarDatePopupTest, TheLunarDropDownSpeaksTheInterfacesLanguage)
{
    ShowPanel("pnlContact");
    const int row = ShownTitles().indexOf(QStringLiteral("Li Demo"));
    ASSERT_GE(row, 0);
    EnterOnRow(row);
    TEditContactForm* editor = nullptr;
    // Only a visible editor counts. Were several visible, the last would win; with none, the
    // assertion below ends the test.
    for (TEditContactForm* shown : ContactEditors())
        if (shown->isVisible())
            editor = shown;
    ASSERT_NE(editor, nullptr);
    QApplication::setActiveWindow(editor);
    QTabBar* tabs = editor->pcMain->tabBar();
    // The tab is looked up by its page, so the click finds it wherever it stands in the order.
    QTest::mouseClick(
        tabs, Qt::LeftButton, {}, tabs->tabRect(editor->pcMain->indexOf(editor->tsDetail)).center());
    auto* birthday = editor->tsDetail->findChild<TqrDBDateEdit*>(QStringLiteral("edtBirthday"));
    ASSERT_NE(birthday->PopupEdit(), nullptr);
    QTest::mouseClick(birthday->PopupEdit(), Qt::LeftButton);
    QTest::keyClick(birthday->PopupEdit(), Qt::Key_F4);
    TqrDateEditPopupControl* popup = birthday->Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    QStringList texts;
    // The order of the names sets the order of the texts compared: three buttons, then the
    // caption.
    for (const char* name : {"btnToday", "btnClear", "btnOK"})
        texts.append(popup->findChild<QPushButton*>(QLatin1String(name))->text());
    texts.append(popup->findChild<QLabel*>(QStringLiteral("lblGregorianCaption"))->text());
    EXPECT_EQ(texts, QStringList({"Today", "Clear", "OK", "Gregorian date:"}));
    EXPECT_TRUE(SavedScreenshot(*popup, QStringLiteral("contacts/LunarBirthdayDropDown.png")));
    popup->hide();
    editor->FreeWithoutQuery();
}

} // namespace
} // namespace morvallin::test
