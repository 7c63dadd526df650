/*
 * Drives the diary editor as a user would, through its actions, keys and mouse clicks, and then
 * compares the record in the editor with the row in the file. The tests cover choosing a day for a
 * new or an existing entry, the icon list, the day heading and the groups. Dialogs block the code
 * that opens them, so each answer is set up before the action that needs it. The fixture's today
 * is 20 May 2024, the day a new entry starts with.
 */
#include "DiaryFile.h"
#include "LinkDialogAnswers.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "Screenshot.h"
#include "controls/qrDBControls.h"
#include "controls/qrDateEdit.h"
#include "dialogs/qrPrompter.h"
#include "diary/DiaryViewFrm.h"
#include "diary/EditDiaryFram.h"
#include "diary/EditDiaryFrm.h"
#include "diary/InputDateFrm.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace morvallin::test
{
namespace
{

class EditDiaryFormTest : public DiaryFileTest
{
protected:
    // Opens an editor on an unsaved entry. It uses EXPECT because the ASSERT macros work only in
    // functions returning void.
    TEditDiaryForm& NewEditor()
    {
        auto* editor = qobject_cast<TEditDiaryForm*>(
            TEditInfoBaseForm::NewRecord(nullptr, TDiary::ClassType(), NullInteger));
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    static TDiary& EntryOf(const TEditDiaryForm& editor) { return dynamic_cast<TDiary&>(*editor.Record()); }
    // "Select a Date" is answered as it opens: the day is picked and OK clicked, or Cancel without a day.
    static void AnswerDateDialog(QDate day, const QString& screenshot = QString())
    {
        // The zero timer fires once the dialog's own event loop runs, when the dialog is the
        // active modal widget. Call this before the action that opens the dialog, since that
        // action returns only after the dialog has closed.
        QTimer::singleShot(0, [day, screenshot] {
            auto* form = qobject_cast<TInputDateForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            if (!screenshot.isEmpty()) {
                EXPECT_TRUE(SavedScreenshot(*form, screenshot));
            }
            // An invalid QDate stands for Cancel.
            if (!day.isValid()) {
                QTest::mouseClick(form->btnCancel, Qt::LeftButton);
                return;
            }
            form->edtDate->SetDate(TDateUtils::FromQDate(day));
            QTest::mouseClick(form->btnOK, Qt::LeftButton);
        });
    }
    // The entry keeps its year and month beside the date, so all three have to move together.
    static void ExpectDay(const TDiary& entry, QDate day)
    {
        EXPECT_EQ(entry.GetDate(), TDateUtils::FromQDate(day));
        EXPECT_EQ(entry.GetYear(), day.year());
        EXPECT_EQ(entry.GetMonth(), day.month());
    }
};

TEST_F(EditDiaryFormTest, ANewEntryForAPreviousDayGetsThatDayYearAndMonth)
{
    TEditDiaryForm& editor = NewEditor();
    ExpectDay(EntryOf(editor), {2024, 5, 20});
    AnswerDateDialog({2023, 12, 30}, QStringLiteral("diary/select-a-date.png"));
    editor.actFileNewPreviousDayDiary->trigger();
    ASSERT_TRUE(editor.IsNewRecord());
    ExpectDay(EntryOf(editor), {2023, 12, 30});
    // The chosen day alone does not count as an edit, so an untouched new entry is not marked as
    // modified.
    EXPECT_FALSE(editor.IsModified());
    // 30 December 2023 is one day before day 365 - 1 + 1, the last of the year, hence 364.
    EXPECT_TRUE(
        editor.fraEditDiary->lblWeekNumDayNumInfo->text().endsWith(QStringLiteral("day 364 of the year")));
    EXPECT_FALSE(editor.fraEditDiary->lblWeekYearMonthDayInfo->text().isEmpty());

    QTest::keyClicks(editor.fraEditDiary->edtTitle, QStringLiteral("Year's end"));
    TqrPrompter::TScript script;
    editor.actFileSave->trigger();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(script.Asked().empty()) << script.Asked().front().text.toStdString();
    ASSERT_FALSE(editor.IsNewRecord());
    const int id = editor.Record()->GetID();
    EXPECT_EQ(ValueOf(QStringLiteral("T_Diary"), id, QStringLiteral("C_Year")).toInt(), 2023);
    EXPECT_EQ(ValueOf(QStringLiteral("T_Diary"), id, QStringLiteral("C_Month")).toInt(), 12);
    EXPECT_EQ(ValueOf(QStringLiteral("T_Diary"), id, QStringLiteral("C_Date")).toDouble(),
        TDateUtils::EncodeDate(2023, 12, 30));

    // Cancel starts nothing.
    AnswerDateDialog(QDate());
    editor.actFileNewPreviousDayDiary->trigger();
    EXPECT_EQ(editor.Record()->GetID(), id);

    // Ctrl+N starts an entry for today.
    QApplication::setActiveWindow(&editor);
    QTest::keyClick(editor.fraEditDiary->edtTitle, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(editor.IsNewRecord());
    ExpectDay(EntryOf(editor), {2024, 5, 20});
}

TEST_F(EditDiaryFormTest, TheListPageOpensANewEntryOfTheChosenDay)
{
    TDiaryViewForm page;
    page.SetInfoTypeID(diaryType_);
    page.ShowAll();
    // A leap day, to check that 29 February passes through the dialog unchanged.
    AnswerDateDialog({2024, 2, 29});
    page.NewRecordForPreviousDay();
    TEditDiaryForm* editor = nullptr;
    // NewRecordForPreviousDay hands back no editor, so the test looks for a visible one among the
    // top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* diaryEditor = qobject_cast<TEditDiaryForm*>(window);
            diaryEditor && diaryEditor->isVisible())
            editor = diaryEditor;
    }
    ASSERT_NE(editor, nullptr);
    ExpectDay(EntryOf(*editor), {2024, 2, 29});
    // The page was showing all entries, and the new one gets the default folder of the diary type.
    EXPECT_EQ(editor->FolderID(), TInfoTypeMgr::GetInstance()->GetDefaultFolderID(diaryType_));
}

TEST_F(EditDiaryFormTest, MovingAnEntryChangesItsDayWithTheSave)
{
    const int id = SaveEntry(QStringLiteral("trip"), {2024, 5, 20}, QStringLiteral("Up the hill at dawn"),
        TDiaryIconKind::PartlyCloudy);
    auto* editor = qobject_cast<TEditDiaryForm*>(
        TEditInfoBaseForm::EditRecord(nullptr, TDiary::ClassType(), id, NullInteger));
    ASSERT_NE(editor, nullptr);
    editor->resize(700, 520);
    QCoreApplication::processEvents();
    EXPECT_TRUE(SavedScreenshot(*editor, QStringLiteral("diary/editor.png")));
    AnswerDateDialog({2024, 4, 2});
    editor->actEditMoveTo->trigger();
    ExpectDay(EntryOf(*editor), {2024, 4, 2});
    EXPECT_TRUE(editor->IsModified());
    // In the leap year 2024, 2 April is day 31 + 29 + 31 + 2 = 93.
    EXPECT_TRUE(
        editor->fraEditDiary->lblWeekNumDayNumInfo->text().endsWith(QStringLiteral("day 93 of the year")));
    // The move changes only the record in the editor; the file keeps May until the save.
    EXPECT_EQ(ValueOf(QStringLiteral("T_Diary"), id, QStringLiteral("C_Month")).toInt(), 5);
    editor->actFileSave->trigger();
    EXPECT_EQ(ValueOf(QStringLiteral("T_Diary"), id, QStringLiteral("C_Month")).toInt(), 4);
    EXPECT_EQ(ValueOf(QStringLiteral("T_Diary"), id, QStringLiteral("C_Date")).toDouble(),
        TDateUtils::EncodeDate(2024, 4, 2));
}

TEST_F(EditDiaryFormTest, TheIconListWritesTheKindAndFollowsTheRow)
{
    const int sunny = SaveEntry(QStringLiteral("sunny"), {2024, 5, 19});
    {
        auto entry = TDomainObject::Create<TDiary>(sunny);
        entry->SetIconKind(TDiaryIconKind::Fine);
        entry->Save();
    }
    TEditDiaryForm& editor = NewEditor();
    TqrDBComboBox* icons = editor.fraEditDiary->cbIconKind;
    ASSERT_EQ(icons->count(), 12);
    EXPECT_EQ(icons->currentIndex(), 0);
    icons->setFocus();
    // The list starts at index 0, so six presses of Down reach index 6, which is Happy. The kind
    // is in the record without a save.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(icons, Qt::Key_Down);
    EXPECT_EQ(EntryOf(editor).GetIconKind(), TDiaryIconKind::Happy);
    editor.OpenRecord(sunny);
    // Opening another record moves the list to the stored kind: Fine is number 3 and is shown as
    // "Sunny".
    EXPECT_EQ(icons->currentIndex(), 3);
    EXPECT_EQ(icons->currentText(), QStringLiteral("Sunny"));
}

// The heading follows the calendar options of an open editor.
TEST_F(EditDiaryFormTest, TheDayHeadingFollowsTheCalendarOptions)
{
    // Saturday 7 January 2023: week 2 when weeks start on Monday, week 1 when they start on Sunday.
    const int id = SaveEntry(QStringLiteral("first weekend"), {2023, 1, 7});
    TOptions* options = TOptions::GetInstance();
    // 1 January 2023 was a Sunday. With weeks starting on Monday it is alone in week 1 and the 7th
    // falls in week 2; with weeks starting on Sunday, the 1st to the 7th are all week 1.
    options->SetFirstWeekOfYear(1);
    options->SetFirstDayOfWeek(1);
    auto* editor = qobject_cast<TEditDiaryForm*>(
        TEditInfoBaseForm::EditRecord(nullptr, TDiary::ClassType(), id, NullInteger));
    ASSERT_NE(editor, nullptr);
    const QLabel* weekAndDay = editor->fraEditDiary->lblWeekNumDayNumInfo;
    EXPECT_EQ(weekAndDay->text(), QStringLiteral("Week 2, day 7 of the year"));
    options->SetFirstDayOfWeek(7);
    // The notice tells open editors that the calendar options changed; the same label must then
    // show the new week without the entry being reopened.
    TOptionsNotificationMgr::GetInstance()->Notify(ocfCalendar);
    EXPECT_EQ(weekAndDay->text(), QStringLiteral("Week 1, day 7 of the year"));
}

TEST_F(EditDiaryFormTest, TheBodysGroupsWaitForTheEditorsSaveButTheListsPaneSavesThemAtOnce)
{
    const int travel = NewFolder(diaryType_, QStringLiteral("Travel"));
    const int home = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(diaryType_);
    const int id = SaveEntry(QStringLiteral("trip"), {2024, 5, 20});
    // Loads the entry anew at each call, so it shows the groups in the file and not those pending
    // in an editor.
    const auto storedGroups = [id] { return TDomainObject::Create<TDiary>(id)->GetFolders().GetIDs(); };
    const QList<int> before = storedGroups();

    auto* editor = qobject_cast<TEditDiaryForm*>(
        TEditInfoBaseForm::EditRecord(nullptr, TDiary::ClassType(), id, NullInteger));
    ASSERT_NE(editor, nullptr);
    TEditInfoAssociatedInfosFrame& strip = *editor->fraEditDiary->fraContactsCategories;
    EXPECT_TRUE(strip.pnlContacts->isVisible());
    EXPECT_EQ(strip.btnFolders->text(), QStringLiteral("&Groups..."));
    AnswerSelectGroups(travel);
    QTest::mouseClick(strip.btnFolders, Qt::LeftButton);
    EXPECT_EQ(strip.edtFolders->text(), QStringLiteral("Travel"));
    // The strip already shows "Travel", but the file must not change before the editor's save.
    EXPECT_EQ(storedGroups(), before);
    editor->actFileSave->trigger();
    EXPECT_EQ(storedGroups(), QList<int> {travel});
    // Closes the editor before the list page shows the same entry.
    editor->FreeWithoutQuery();

    TDiaryViewForm page;
    page.resize(900, 600);
    page.show();
    page.SetInfoTypeID(diaryType_);
    page.ShowAll();
    auto* body = qobject_cast<TEditDiaryFrame*>(page.CommentFrame());
    ASSERT_NE(body, nullptr);
    TEditInfoAssociatedInfosFrame& paneStrip = *body->fraContactsCategories;
    // No keyboard road leads to the list's pane.
    EXPECT_EQ(paneStrip.btnFolders->text(), QStringLiteral("Groups..."));
    // The only entry is shown in the pane without a click, with the group saved by the editor.
    EXPECT_EQ(paneStrip.edtFolders->text(), QStringLiteral("Travel"));
    AnswerSelectGroups(home);
    QTest::mouseClick(paneStrip.btnFolders, Qt::LeftButton);
    // No save action comes between the click and this check: in the list's pane the choice of
    // groups is stored straight away.
    EXPECT_EQ(storedGroups(), QList<int> {home});
}

} // namespace
} // namespace morvallin::test
