#include "main/FormBounds.h"

#include "Options.h"
#include "TestSupport.h"

#include <QDialog>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

class FormBoundsTest : public ::testing::Test
{
protected:
    QString Entry(const char* className) const
    {
        return TIniFile(fileName_).ReadString(QStringLiteral("FormBounds"), QLatin1String(className), {});
    }
    void Store(const char* className, const char* value)
    {
        TIniFile(fileName_).WriteString(
            QStringLiteral("FormBounds"), QLatin1String(className), QLatin1String(value));
    }

    morvallin::test::TempDir dir_;
    QString fileName_ = dir_.file(QStringLiteral("settings.ini"));
    TOptions options_ {fileName_, TOptions::TStorage::Direct};
};

TEST_F(FormBoundsTest, NormalWindowIsStoredAsItStands)
{
    QWidget window;
    window.setGeometry(40, 60, 320, 240);
    window.show();
    TFormBoundsUtils::SaveFormBounds(options_, window);
    EXPECT_EQ(Entry("QWidget"), QStringLiteral("0,40,60,320,240"));
}

TEST_F(FormBoundsTest, MaximisedWindowReopensMaximisedWithItsExactNormalSize)
{
    QWidget window;
    window.setGeometry(40, 60, 320, 240);
    window.show();
    window.showMaximized();
    TFormBoundsUtils::SaveFormBounds(options_, window);
    EXPECT_EQ(Entry("QWidget"), QStringLiteral("2,40,60,320,240"));

    QWidget reopened;
    TFormBoundsUtils::LoadFormBounds(options_, reopened, false);
    EXPECT_TRUE(reopened.windowState().testFlag(Qt::WindowMaximized));
    reopened.showNormal();
    EXPECT_EQ(reopened.geometry(), QRect(40, 60, 320, 240));
}

TEST_F(FormBoundsTest, WindowMinimisedFromMaximisedCountsAsMaximised)
{
    QWidget window;
    window.setGeometry(40, 60, 320, 240);
    window.show();
    window.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    TFormBoundsUtils::SaveFormBounds(options_, window);
    EXPECT_TRUE(Entry("QWidget").startsWith(QStringLiteral("2,")));
}

TEST_F(FormBoundsTest, StoredBoundsPlaceTheWindow)
{
    Store("QDialog", "0,15,25,400,300");
    QDialog dialog;
    TFormBoundsUtils::LoadFormBounds(options_, dialog, false);
    EXPECT_EQ(dialog.geometry(), QRect(15, 25, 400, 300));
    EXPECT_FALSE(dialog.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(FormBoundsTest, EntryOfFourNumbersIsIgnored)
{
    Store("QWidget", "0,15,25,400");
    Store("QDialog", "0,15,25,400");

    QWidget mainWindow;
    mainWindow.resize(500, 300);
    TFormBoundsUtils::LoadFormBounds(options_, mainWindow, true);
    const QRect desktop = mainWindow.screen()->availableGeometry();
    const QSize first = TFormBoundsUtils::FirstMainWindowSize({500, 300}, desktop.size());
    EXPECT_EQ(mainWindow.size(), first);
    EXPECT_EQ(mainWindow.pos(),
        QPoint(std::max(0, (desktop.width() - first.width()) / 2),
            std::max(0, (desktop.height() - first.height()) / 2)));
    EXPECT_TRUE(mainWindow.windowState().testFlag(Qt::WindowMaximized));

    QDialog dialog;
    dialog.setGeometry(5, 6, 210, 110);
    TFormBoundsUtils::LoadFormBounds(options_, dialog, false);
    EXPECT_EQ(dialog.geometry(), QRect(5, 6, 210, 110));
    EXPECT_FALSE(dialog.windowState().testFlag(Qt::WindowMaximized));
}

TEST(FirstMainWindowSize, FourFifthsOfTheScreenWithinTheDesignedSizeAndTheScreen)
{
    const struct {
        QSize Screen;
        QSize Expected;
    } cases[] = {
        {{1280, 900}, {1024, 720}},
        {{1920, 1080}, {1536, 864}},
        {{800, 600}, {773, 544}},
        {{640, 480}, {640, 480}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormBoundsUtils::FirstMainWindowSize({773, 544}, c.Screen), c.Expected)
            << c.Screen.width() << "x" << c.Screen.height();
}

} // namespace
