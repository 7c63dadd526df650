#include "DataSet.h"
#include "KoCurrentDBFile.h"
#include "KoDBFileBase.h"
#include "KoDataGatewayBase.h"
#include "ListPagesFixture.h"
#include "SqliteDatabase.h"
#include "clipboard/qrDomainClipbrd.h"
#include "controls/qrDBControls.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "notes/EditNoteFrm.h"
#include "reminders/Reminder.h"
#include "secrets/Note.h"
#include "stickies/DesktopStickyNoteFrm.h"
#include "stickies/DesktopStickyNoteManager.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// How the data file closes: at an end from outside (a signal, the display's loss), which may find the display
// gone, or at the program's own end.
struct Close {
    const char* Name;
    bool FromOutside;
};

// The main window over the demo file with what shows it on the windows' side: a list page, a desktop note's
// window moved by the user, a record on the record clipboard, and past reminders still being read under the
// busy pointer.
class EndFromOutsideTest : public RemindersFixture, public ::testing::WithParamInterface<Close>
{
protected:
    void TearDown() override
    {
        // Told late, as no end from outside lets it be, so that the next test finds none of this file's.
        if (GetParam().FromOutside) {
            TReminder::GetInstance()->FileClosing(TKoDBFileBase::GetInstance(false));
            TDesktopStickyNoteManager::GetInstance()->FileClosing(TKoCurrentDBFile::GetDBFile());
            TDomainClipboard::GetInstance()->FileClosing(TKoCurrentDBFile::GetDBFile());
        }
        CloseEditors();
        RemindersFixture::TearDown();
    }

    // The first desktop note's window, moved; its note's ID and its new place.
    std::pair<int, QPoint> MoveNoteWindow()
    {
        const QList<TDesktopStickyNoteForm*> windows
            = TDesktopStickyNoteManager::GetInstance()->NoteWindows();
        if (windows.isEmpty())
            throw std::runtime_error("the demo file shows no desktop note");
        TDesktopStickyNoteForm& window = *windows.first();
        const QPoint place = window.pos() + QPoint(37, 23);
        window.move(place);
        Settle();
        return {window.ID(), window.geometry().topLeft()};
    }

    // Past reminders, more than one part of them: they are being read, under the busy pointer, until the
    // event loop turns.
    static void StartReadingPastReminders()
    {
        TKoDataGateway::GetConnection().ExecSQL(QStringLiteral(
            "INSERT INTO T_Event (C_ID, C_CreationTime, C_LastModificationTime, C_AnniversaryType, "
            "C_Color, C_Content, C_StartTime, C_EndTime, C_Priority, C_RemindType, "
            "C_RemindBeforeMinutes, C_NextRemindTime, C_RecurrencePattern, C_CalendarID, "
            "C_Workdays, C_FirstDayOfWeek) "
            "SELECT C_ID + 9000, C_CreationTime, C_LastModificationTime, C_AnniversaryType, "
            "C_Color, C_Content, 46000.5, 46000.6, C_Priority, 1, 30, 46000.48, 0, "
            "C_CalendarID, C_Workdays, C_FirstDayOfWeek FROM T_Event"));
        TReminder& engine = *TReminder::GetInstance();
        engine.SetReadAtOnce(1);
        engine.Reload();
        engine.SetReadAtOnce(TReminder::DefaultReadAtOnce);
    }

    static QString Query(const QString& fileName, const QString& sql)
    {
        return TSqliteDatabase(fileName, TSqliteDatabase::TOpenMode::Existing).QueryValue(sql);
    }
};

const Close kCloses[] = {{"FromOutside", true}, {"Ordinary", false}};

// What only shows the data file hears nothing of an end from outside's file work, which may run with the
// display gone, where any request to it ends the process before the file is closed: neither the editor's
// record stored nor the close. The data's side does its work all the same: the record and the desktop note's
// new place are stored and the file is closed. At the program's own end the windows' side hears of the
// close as always.
TEST_P(EndFromOutsideTest, TheWindowsSideHearsOfTheCloseOnlyAtAnOrdinaryEnd)
{
    const bool fromOutside = GetParam().FromOutside;
    const QString fileName = TKoDBFileBase::GetInstance()->FileName();
    ShowPanel("pnlNote");
    const auto [noteID, notePlace] = MoveNoteWindow();
    TDomainClipboard& clipboard = *TDomainClipboard::GetInstance();
    clipboard.CopyByIDs(TNote::ClassType(), {Page().GetCurrentObject()->GetID()});
    const QString typed = QStringLiteral("Typed before the end");
    const int listed = Page().GetDataSet()->DataSet().RecordCount();
    if (fromOutside) {
        auto& editor = NewRecordOnPanel<TEditNoteForm>("pnlNote", "actActionNewInfo");
        QTest::keyClicks(editor.edtTitle, typed);
    }
    StartReadingPastReminders();
    TReminder& engine = *TReminder::GetInstance();
    ASSERT_TRUE(engine.IsReading());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window_->cursor().shape(), Qt::WaitCursor)
        << "the reading's pointer is not the program's busy one";

    if (fromOutside)
        window_->EndWithoutFreeing();
    else
        window_->Shutdown();

    // The data's side.
    EXPECT_FALSE(TKoDBFileBase::GetInstance()->IsOpen());
    EXPECT_EQ(Query(fileName, QStringLiteral("SELECT C_CloseOK FROM T_Common")), QStringLiteral("-1"));
    EXPECT_EQ(Query(fileName,
                  QStringLiteral("SELECT C_FormLeft || ',' || C_FormTop FROM T_StickyNote WHERE C_ID = %1")
                      .arg(noteID)),
        QStringLiteral("%1,%2").arg(notePlace.x()).arg(notePlace.y()));
    if (fromOutside) {
        EXPECT_EQ(
            Query(fileName, QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_Title = '%1'").arg(typed)),
            QStringLiteral("1"));
    }

    // The windows' side.
    const struct {
        const char* Name;
        bool HeardOfTheClose;
    } heard[] = {
        {"the reminders' reading", !engine.IsReading()},
        {"the reading's busy pointer", QApplication::overrideCursor() == nullptr},
        {"the desktop notes' windows", TDesktopStickyNoteManager::GetInstance()->NoteWindows().isEmpty()},
        {"the record clipboard", !clipboard.HasData(TNote::ClassType())},
    };
    for (const auto& row : heard) {
        EXPECT_EQ(row.HeardOfTheClose, !fromOutside) << row.Name;
    }
    if (fromOutside) {
        EXPECT_EQ(Page().GetDataSet()->DataSet().RecordCount(), listed)
            << "the list page heard of the record stored";
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, EndFromOutsideTest, ::testing::ValuesIn(kCloses),
    [](const ::testing::TestParamInfo<Close>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace morvallin::test
