/*
 * Drives the holiday import dialog as a user would, by clicks, keys and ticks, against a folder of
 * small holiday files written in SetUp, and then reads the widgets, the messages shown and the
 * events stored. Messages are answered by a TqrPrompter script, whose answers have to be queued
 * before the click that leads to them, because the click on Import returns when the import is
 * over.
 */
#include "HolidayImportFixture.h"
#include "KoDataGatewayBase.h"
#include "Screenshot.h"
#include "dialogs/qrPrompter.h"
#include "holidays/HolidayModule.h"
#include "holidays/ImportHolidaysFrm.h"
#include "main/MainActions.h"
#include "qrLanguageIDs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

class HolidayImportDialogTest : public HolidayImportFixture
{
protected:
    void SetUp() override
    {
        HolidayImportFixture::SetUp();
        // The letters in front set the order of the groups, which follows the file names and not
        // the titles: Neutral stands before Home.
        WriteHolidayFile(QStringLiteral("a-neutral.mph"),
            QStringLiteral("[Info]\nTitle=Neutral\n[Gregorian]\nA=1.1,New Year,12.25,Christmas\n"));
        // Takes the language of whoever runs the test, so that this group matches under any
        // locale.
        WriteHolidayFile(QStringLiteral("b-user.mph"),
            QStringLiteral("[Info]\nTitle=Home\nLangID=%1\n[Gregorian]\nA=11.4Thursday,Thanksgiving,5.-1Mon,"
                           "Memorial Day\n[Special]\nE=Easter-2,Good Friday\n")
                .arg(TqrLanguageIDs::GetUserDefaultLangID()));
        // Three parts make an odd list, which is dropped whole and leaves the file without a
        // holiday.
        WriteHolidayFile(
            QStringLiteral("c-broken.mph"), QStringLiteral("[Gregorian]\nA=1.1,New Year,12.25\n"));
        WriteHolidayFile(QStringLiteral("d-untitled.mph"), QStringLiteral("[Gregorian]\nA=7.4,Picnic\n"));
    }

    static QStringList Items(const QComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items.append(box.itemText(i));
        return items;
    }

    static QStringList Checked(const QListWidget& list)
    {
        QStringList checked;
        for (int i = 0; i < list.count(); ++i) {
            if (list.item(i)->checkState() == Qt::Checked)
                checked.append(list.item(i)->text());
        }
        return checked;
    }
};

TEST_F(HolidayImportDialogTest, TheGroupOfTheUsersLanguageIsChosenAndItsHolidaysAllTicked)
{
    // The second option decides whether an entry for all predefined holidays is offered; false
    // leaves just the files.
    TImportHolidaysForm form(nullptr, {HolidayFolder(), false});
    form.show();
    // A file without a valid holiday is no group; one without a title goes by its file name.
    EXPECT_EQ(Items(*form.cbPredefinedHolidayGroups),
        QStringList({QStringLiteral("Neutral"), QStringLiteral("Home"), QStringLiteral("d-untitled.mph")}));
    // Home is second in the list, so its language chose it and not its place.
    EXPECT_EQ(form.cbPredefinedHolidayGroups->currentText(), QStringLiteral("Home"));
    EXPECT_EQ(form.lblHolidayGroupTitle->text(), QStringLiteral("Home:"));
    EXPECT_EQ(Checked(*form.clbHolidays),
        QStringList(
            {QStringLiteral("Thanksgiving"), QStringLiteral("Memorial Day"), QStringLiteral("Good Friday")}));
    EXPECT_TRUE(form.btnImport->isEnabled());
    EXPECT_FALSE(form.edtHolidaysFile->isEnabled());
    EXPECT_FALSE(form.lblPrompt->isVisible());
    EXPECT_EQ(form.cbRemindDays->currentText(), QStringLiteral("5"));
    ASSERT_TRUE(SavedScreenshot(form, QStringLiteral("holidays/import-holidays.png")));

    QTest::mouseClick(form.btnUnselectAll, Qt::LeftButton);
    EXPECT_TRUE(Checked(*form.clbHolidays).isEmpty());
    EXPECT_FALSE(form.btnImport->isEnabled());
    // Ticks Memorial Day alone; one tick is enough to enable Import, and reversing then gives the
    // other two.
    form.clbHolidays->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(form.btnImport->isEnabled());
    QTest::mouseClick(form.btnReverseSelect, Qt::LeftButton);
    EXPECT_EQ(Checked(*form.clbHolidays),
        QStringList({QStringLiteral("Thanksgiving"), QStringLiteral("Good Friday")}));
    QTest::mouseClick(form.chkRemind, Qt::LeftButton);
    EXPECT_FALSE(form.cbRemindDays->isEnabled());

    form.cbPredefinedHolidayGroups->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it to have the new group loaded.
    emit form.cbPredefinedHolidayGroups->activated(0);
    EXPECT_EQ(
        Checked(*form.clbHolidays), QStringList({QStringLiteral("New Year"), QStringLiteral("Christmas")}));
}

TEST_F(HolidayImportDialogTest, AllPredefinedHolidaysComeFirstAndChosenWhenOffered)
{
    TImportHolidaysForm form(nullptr, {HolidayFolder(), true});
    form.show();
    EXPECT_EQ(form.cbPredefinedHolidayGroups->currentIndex(), 0);
    EXPECT_EQ(form.cbPredefinedHolidayGroups->currentText(), QStringLiteral("[All Predefined Holidays]"));
    // Two from Neutral, three from Home and one from the untitled file; the broken one adds none.
    EXPECT_EQ(form.clbHolidays->count(), 6);
    EXPECT_EQ(form.lblHolidayGroupTitle->text(), QStringLiteral("[All Predefined Holidays]:"));
}

// Counts no month holds once hung or ended the program as the dialog read the folder: they give the
// month's last or first such weekday.
TEST_F(HolidayImportDialogTest, HostileCountsInTheFolderAreClampedAndMissingDaysNamed)
{
    WriteHolidayFile(QStringLiteral("e-wrap.mph"), QStringLiteral("[Gregorian]\n1=5.400000000Mon,Wrap\n"));
    WriteHolidayFile(QStringLiteral("f-min.mph"), QStringLiteral("[Gregorian]\n1=5.-2147483648Mon,Min\n"));
    WriteHolidayFile(QStringLiteral("g-leap.mph"),
        QStringLiteral("[Info]\nTitle=Leap\n[Gregorian]\nA=2.29,Leap Day,5.-2Mon,Victoria Day,"
                       "5.2147483647Mon,Max\n"));
    TImportHolidaysForm form(nullptr, {HolidayFolder(), false});
    form.show();
    EXPECT_EQ(Items(*form.cbPredefinedHolidayGroups),
        QStringList({QStringLiteral("Neutral"), QStringLiteral("Home"), QStringLiteral("d-untitled.mph"),
            QStringLiteral("e-wrap.mph"), QStringLiteral("f-min.mph"), QStringLiteral("Leap")}));
    // Home is still the chosen group and has no refused entry, so the label stays hidden until
    // Leap is chosen.
    EXPECT_FALSE(form.lblRefusedHolidays->isVisible());
    form.cbPredefinedHolidayGroups->setFocus();
    // End moves to the last group, Leap, and counts as a choice by the user, so activated is
    // emitted by Qt itself.
    QTest::keyClick(form.cbPredefinedHolidayGroups, Qt::Key_End);
    EXPECT_EQ(
        Checked(*form.clbHolidays), QStringList({QStringLiteral("Victoria Day"), QStringLiteral("Max")}));
    EXPECT_TRUE(form.lblRefusedHolidays->isVisible());
    EXPECT_EQ(form.lblRefusedHolidays->text(),
        QStringLiteral("Not offered, as their day is missing in some years: Leap Day (2.29)"));
    ASSERT_TRUE(SavedScreenshot(form, QStringLiteral("holidays/import-holidays-refused.png")));
}

TEST_F(HolidayImportDialogTest, ImportWritesTheTickedHolidaysAndSaysHowMany)
{
    TImportHolidaysForm form(nullptr, {HolidayFolder(), false});
    form.show();
    // Leaves out Memorial Day, so two of the three holidays are to be written.
    form.clbHolidays->item(1)->setCheckState(Qt::Unchecked);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Import was successful! 2 records have been imported."));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.LastResult().Imported, 2);
    const QStringList stored = StoredHolidays();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("Good Friday|12|5|2|1|7200|")));
    EXPECT_TRUE(stored[1].startsWith(QStringLiteral("Thanksgiving|12|4|2|1|7200|")));
}

TEST_F(HolidayImportDialogTest, HolidaysThatCouldNotBeWrittenAreNamedAfterTheCount)
{
    // With false the refusal costs one holiday and the import goes on; the test with true has it
    // end the whole import.
    RefuseEvent(QStringLiteral("Thanksgiving"), false);
    TImportHolidaysForm form(nullptr, {HolidayFolder(), false});
    form.show();
    TqrPrompter::TScript script;
    // Two messages follow each other: the count, 3 ticked less 1 refused, and then the names left
    // out.
    script.NextAnswer(TqrAnswer::Ok);
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Import was successful! 2 records have been imported."));
    EXPECT_EQ(script.Asked()[1].text, QStringLiteral("1 holiday(s) could not be imported:\r\nThanksgiving"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(EventCount(), 2);
}

TEST_F(HolidayImportDialogTest, CancelDuringTheImportAsksAndThenLeavesTheFileUnchanged)
{
    // An event from before the import tells a full undo from an emptied file: one event must be
    // left.
    SavedSingle(At(2026, 3, 11, 9), At(2026, 3, 11, 10), QStringLiteral("Dentist"));
    TImportHolidaysForm form(nullptr, {HolidayFolder(), false});
    form.show();
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::No);
    script.NextAnswer(TqrAnswer::Yes);
    bool sawImporting = false;
    // The import lets the program run between holidays: the first click is answered No, the second Yes.
    QTimer::singleShot(0, &form, [&form, &sawImporting] {
        // Runs from inside the click on Import below, once the import lets events through, so the
        // dialog can be seen at work. The findings go into a flag that is checked afterwards: had
        // the timer not fired during the import, it would still be false. The screenshot comes
        // last in the chain and is taken when the rest holds.
        sawImporting = form.IsImporting() && form.lblPrompt->isVisible() && form.pbImport->isVisible()
            && !form.btnImport->isEnabled() && form.btnCancel->isEnabled()
            && SavedScreenshot(form, QStringLiteral("holidays/import-holidays-importing.png"));
        // Answered No, this click lets the import go on, so the second still finds it running and
        // can ask again.
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    EXPECT_TRUE(sawImporting);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Are you sure you want to cancel import?"));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(EventCount(), 1);
}

TEST_F(HolidayImportDialogTest, AnErrorEndingTheImportIsShownAndTheDialogGoesBackToIdle)
{
    RefuseEvent(QStringLiteral("Thanksgiving"), true);
    TImportHolidaysForm form(nullptr, {HolidayFolder(), false});
    form.show();
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::Warning);
    EXPECT_FALSE(form.IsImporting());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.lblPrompt->isVisible());
    EXPECT_TRUE(form.btnImport->isEnabled());
    EXPECT_TRUE(form.clbHolidays->isEnabled());
    // Nothing stays written, not even the holidays that were not refused.
    EXPECT_EQ(EventCount(), 0);
    // An open transaction left behind would take in whatever is written next.
    EXPECT_EQ(TKoDataGateway::GetConnection().TransactionLevel(), 0);
}

TEST_F(HolidayImportDialogTest, ReminderDaysOutsideOneToNinetyNineAreRefusedBeforeAnythingIsWritten)
{
    TImportHolidaysForm form(nullptr, {HolidayFolder(), false});
    form.show();
    // An empty field is no number from 1 to 99. The holidays are still ticked, so the days alone
    // can stop the import.
    form.cbRemindDays->setEditText(QString());
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnImport, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Please enter a number of days from 1 to 99."));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.IsImporting());
    EXPECT_EQ(EventCount(), 0);
}

TEST_F(HolidayImportDialogTest, TheMainWindowCommandIsRegistered)
{
    RegisterHolidayModule();
    EXPECT_TRUE(static_cast<bool>(TMainCommands::Find(QStringLiteral("actToolsImportHolidays"))));
    // The registry is static and outlasts the test, so an empty handler is put in place of the one
    // just registered.
    TMainCommands::Register(QStringLiteral("actToolsImportHolidays"), {});
}

} // namespace
} // namespace morvallin::test
