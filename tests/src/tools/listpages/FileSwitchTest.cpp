// Another file opened while a page, an editor, a desktop note or the reminders show records of the file
// before: nothing keeps rows of that file, and every window still paints.
#include "KoDBFileBase.h"
#include "KoDBFileMgr.h"
#include "ListPagesFixture.h"
#include "SqliteDatabase.h"
#include "lists/InfoViewBaseFrm.h"
#include "qrSqliteDB.h"
#include "reminders/ReminderModule.h"
#include "search/AdvancedFindFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace morvallin::test
{
namespace
{

class FileSwitchTest : public ListPagesFixture
{
protected:
    // What the data sets holding rows of the open file keep.
    static std::weak_ptr<const TSqliteRowsClaim> RowsOfOpenFile()
    {
        auto* connection = dynamic_cast<TqrSqliteConnection*>(TKoDBFileBase::GetInstance()->Connection());
        if (!connection)
            throw std::runtime_error("no data file open");
        return connection->RowsClaim();
    }
    // Opens the other file, as File > Open does once the file is chosen.
    void SwitchFile()
    {
        const QString other = TKoDBFileBase::GetInstance()->FileName() == DemoCopyFileName()
            ? home_.file(QStringLiteral("Other.mor"))
            : DemoCopyFileName();
        TKoDBFileMgr& files = window_->FileManager();
        ASSERT_TRUE(QFileInfo::exists(other) ? files.OpenFile(other) : files.New(other));
        Settle();
    }
    static void PaintEveryWindow(const char* shown)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                EXPECT_NO_THROW(window->grab()) << shown << ": " << window->objectName().toStdString();
            }
        }
    }
};

TEST_F(FileSwitchTest, NoWindowKeepsRowsOfTheFileItShowedBefore)
{
    const struct {
        const char* shown;
        std::function<void()> show;
    } cases[] = {
        {"the contacts with their details pane", [this] { ShowPanel("pnlContact"); }},
        {"a contact in its editor",
            [this] {
                ShowPanel("pnlContact");
                EnterOnRow(1);
            }},
        {"the notes", [this] { ShowPanel("pnlNote"); }},
        {"the events", [this] { ShowPanel("pnlEvent"); }},
        {"the tasks", [this] { ShowPanel("pnlTask"); }},
        {"the diary", [this] { ShowPanel("pnlDiary"); }},
        {"the desktop notes", [this] { ShowPanel("pnlStickyNote"); }},
        {"the passwords", [this] { ShowPanel("pnlPassword"); }},
        {"the favourite addresses", [this] { ShowPanel("pnlFavorite"); }},
        {"the calendar with its tasks", [this] { ShowPanel("pnlCalendars"); }},
        {"the today page", [this] { ShowPanel("pnlToday"); }},
        {"records found on the search page",
            [this] {
                ShowPanel("pnlAdvancedFind");
                auto* text
                    = Page().SearchBar()->findChild<QComboBox*>(QStringLiteral("edtTextConditionValue"));
                text->setEditText(QStringLiteral("e"));
                QTest::keyClick(text->lineEdit(), Qt::Key_Return);
            }},
        {"the recycle bin", [this] { ShowPanel("pnlRecycleBin"); }},
    };
    // The reminders as the program starts them, their window beside the main window.
    StartReminderModule();
    const auto stopReminders = qScopeGuard([] { StopReminderModule(); });
    CreateReminderWindow(window_.get());
    SwitchFile();
    for (const auto& test : cases) {
        if (TKoDBFileBase::GetInstance()->FileName() != DemoCopyFileName())
            SwitchFile();
        test.show();
        const std::weak_ptr<const TSqliteRowsClaim> rows = RowsOfOpenFile();
        SwitchFile();
        EXPECT_TRUE(rows.expired()) << test.shown;
        PaintEveryWindow(test.shown);
    }
}

} // namespace
} // namespace morvallin::test
