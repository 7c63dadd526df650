#include "MRUFileList.h"
#include "MainCommandsFixture.h"
#include "Screenshot.h"
#include "forms/qrHotkeyUtils.h"

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>

namespace
{

using RecentFilesMenuTest = morvallin::test::MainCommandsFixture;

// A "&" in a path is part of the name, not a hotkey: the File menu shows the path as it is, under
// the entry's number as its hotkey.
TEST_F(RecentFilesMenuTest, APathHoldingAnAmpersandIsShownAsItIsInTheFileMenu)
{
    Start();
    const QString fileName = QDir(home_.path()).filePath(QStringLiteral("R&D/Plans & Budgets.mor"));
    window_->GetRecentFiles().Add(fileName);
    QMenu* fileMenu = Menu("siFile");
    fileMenu->popup(window_->mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();

    const QList<QAction*> items = fileMenu->actions();
    const auto item = std::find_if(items.begin(), items.end(), [](const QAction* action) {
        return QKeySequence::mnemonic(action->text()) == QKeySequence(Qt::ALT | Qt::Key_1);
    });
    ASSERT_NE(item, items.end());
    EXPECT_EQ(
        THotkeyUtils::RemoveHotkeyMarkers((*item)->text()).toStdString(), ("1 " + fileName).toStdString());
    EXPECT_TRUE(
        morvallin::test::SavedScreenshot(*fileMenu, QStringLiteral("mainwin-menus/recent-files.png")));
    fileMenu->hide();
}

} // namespace
