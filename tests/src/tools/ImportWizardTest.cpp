/*
 * Drives the import wizard as a user would: choose a CSV file, correct the proposed mapping, go on
 * to the summary, import, and read the words on the last page. The fixture keeps the rule folders
 * in a temporary directory, so forms of one test share what was learned. Steps run from 0 to 2,
 * and a file must be chosen before the first move forward. Where a message box is expected, a
 * prompter script with its answer is set up before the action that asks. Results are checked in
 * the window's widgets and, in some tests, in the database as well. A separate short test covers
 * the registration of the import command.
 */
#include "ImportTestHelpers.h"
#include "KoCurrentDBFile.h"
#include "ProgramDataFile.h"
#include "Screenshot.h"
#include "contacts/ContactViewFrm.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrPrompter.h"
#include "import/ImportFrm.h"
#include "import/ImportModule.h"
#include "lists/EventViewFrm.h"
#include "main/MainActions.h"
#include "qrDB.h"
#include "qrFileUtils.h"
#include "records/InfoTypeMgr.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

class ImportWizardTest : public ProgramDataFileTest
{
protected:
    void SetUp() override
    {
        ProgramDataFileTest::SetUp();
        RegisterContactViews();
        contactTypeID_ = InfoTypeID("TContact");
    }

    // NullInteger stands for the default folder of the contact type. The form has no parent, so
    // the returned pointer is its only owner.
    std::unique_ptr<TImportForm> NewForm(int folderID = NullInteger)
    {
        const int folder = folderID == NullInteger
            ? TInfoTypeMgr::GetInstance()->GetDefaultFolderID(contactTypeID_)
            : folderID;
        auto form = std::make_unique<TImportForm>(nullptr, contactTypeID_, folder, Folders());
        form->show();
        return form;
    }
    // Both paths lie in rules_, so a mapping learned by one form is found by the next form of the
    // same test.
    TImportRuleFolders Folders() const
    {
        return {rules_.file(QStringLiteral("custom/")), rules_.file(QStringLiteral("default/")), QString()};
    }
    QString WriteCsv(const QString& name, const QByteArray& bytes)
    {
        const QString fileName = dir_.file(name);
        QFile file(fileName);
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. The file is closed when it goes out of scope, so the form reads the
        // complete bytes.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return fileName;
    }
    // Gives the target's display name for each column of the file, in the file's order; an empty
    // string means the column is not mapped.
    static QStringList Targets(const TImportForm& form)
    {
        QStringList targets;
        for (int i = 0; i < form.lvFieldMapping->topLevelItemCount(); ++i)
            targets.append(form.lvFieldMapping->topLevelItem(i)->text(1));
        return targets;
    }
    // The target list changes the current row, so this must come before any change of
    // cbTargetFieldList's index.
    static void SelectRow(TImportForm& form, int row)
    {
        form.lvFieldMapping->setCurrentItem(form.lvFieldMapping->topLevelItem(row));
    }
    // Counts the whole table, so the expected numbers hold only if the test starts without
    // contacts.
    int CountContacts()
    {
        return TKoCurrentDBFile::GetConnection()
            ->OpenReadOnlyQuery(QStringLiteral("SELECT C_ID FROM T_Contact"))
            ->GetDataSet()
            .RecordCount();
    }

    std::unique_ptr<TImportForm> NewEventForm()
    {
        RegisterEventViews();
        const int eventTypeID = InfoTypeID("TEvent");
        auto form = std::make_unique<TImportForm>(
            nullptr, eventTypeID, TInfoTypeMgr::GetInstance()->GetDefaultFolderID(eventTypeID), Folders());
        form->show();
        return form;
    }
    // Imports the rows of subject, start date, start time, end date and end time through the wizard.
    void ImportEvents(TImportForm& form, const QByteArray& rows)
    {
        form.ChooseImportFile(WriteCsv(
            QStringLiteral("events.csv"), "Title,Start Date,Start Time,End Date,End Time\r\n" + rows));
        form.Next();
        const QStringList targets {QStringLiteral("Subject"), QStringLiteral("Start Date"),
            QStringLiteral("Start Time"), QStringLiteral("End Date"), QStringLiteral("End Time")};
        // Sets all five targets by hand, whatever was proposed. A display name that is missing
        // from the list gives index -1, which the comparison after the loop would reveal.
        for (int row = 0; row < targets.size(); ++row) {
            SelectRow(form, row);
            form.cbTargetFieldList->setCurrentIndex(form.cbTargetFieldList->findText(targets.at(row)));
        }
        // On failure this leaves only the helper, before the import; the calling test still runs
        // on to its own checks.
        ASSERT_EQ(Targets(form), targets);
        form.Next();
        form.Import();
    }

    int contactTypeID_ = 0;
    TempDir rules_;
};

TEST_F(ImportWizardTest, ImportsWithCorrectedMappingAndLearnsIt)
{
    // No rule files exist yet, so "First Name" is mapped by its display name alone, and the other
    // two columns start without a target.
    const QString csv = WriteCsv(
        QStringLiteral("people.csv"), "First Name,Surname X,Notes\r\nAnna,Berg,n1\r\nBen,Olsen,n2\r\n");
    auto form = NewForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Import Contacts"));
    form->ChooseImportFile(csv);
    EXPECT_EQ(form->edtImportFile->text(), csv);
    ASSERT_TRUE(SavedScreenshot(*form, QStringLiteral("import/step0.png")));
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    ASSERT_EQ(form->CurrentStep(), 1);
    EXPECT_EQ(Targets(*form), QStringList({QStringLiteral("First Name"), QString(), QString()}));
    SelectRow(*form, 1);
    EXPECT_EQ(form->lblSourceFieldName->text(), QStringLiteral("Surname X"));
    // This correction is what the second form must propose later.
    form->cbTargetFieldList->setCurrentIndex(form->cbTargetFieldList->findText(QStringLiteral("Last Name")));
    EXPECT_EQ(Targets(*form).at(1), QStringLiteral("Last Name"));
    ASSERT_TRUE(SavedScreenshot(*form, QStringLiteral("import/step1.png")));
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    ASSERT_EQ(form->CurrentStep(), 2);
    EXPECT_EQ(form->lblImportFromValue->text(), QStringLiteral("people.csv"));
    // The header line is not counted as a record.
    EXPECT_EQ(form->lblTotalValue->text(), QStringLiteral("2"));
    ASSERT_TRUE(SavedScreenshot(*form, QStringLiteral("import/step2.png")));
    QTest::mouseClick(form->btnImport, Qt::LeftButton);
    EXPECT_EQ(
        form->lblPrompt->text(), QStringLiteral("Import was successful! 2 records have been imported."));
    // After the run the same button closes the window, and clicking it then gives Accepted.
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("&Close"));
    ASSERT_TRUE(SavedScreenshot(*form, QStringLiteral("import/done.png")));
    EXPECT_EQ(CountContacts(), 2);
    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);

    // The corrected mapping is proposed again for the same header.
    auto again = NewForm();
    // The mapping is filled as soon as the file is chosen, so it can be read here without a call
    // to Next(). "Notes" was never mapped, so nothing was learned for it.
    again->ChooseImportFile(csv);
    EXPECT_EQ(
        Targets(*again), QStringList({QStringLiteral("First Name"), QStringLiteral("Last Name"), QString()}));
}

// An import that skipped records does not call itself successful.
TEST_F(ImportWizardTest, LastPageCountsRecordsWrittenAndSkippedAndNamesTheSkippedOnes)
{
    // Declared before the form, so it is destroyed after it; its destructor puts the previous
    // helper back for later tests.
    const ImportHelperOverride failing(QStringLiteral("TContact"),
        [] { return std::make_unique<ImportFailingAfterPostHelper<TImportInfoHelper>>(); });
    auto form = NewForm();
    form->ChooseImportFile(WriteCsv(QStringLiteral("some.csv"), "First Name\r\nAnna\r\nboom\r\nCid\r\n"));
    form->Next();
    form->Next();
    form->Import();
    EXPECT_EQ(form->lblPrompt->text(),
        QStringLiteral("2 record(s) were imported; 1 could not be imported and were skipped:\n"
                       "Line 3 (boom): the record failed after its row was posted"));
    EXPECT_EQ(CountContacts(), 2);
}

TEST_F(ImportWizardTest, RefusesFileWithoutDataOrWithTooManyNamesAndKeepsThePreviousOne)
{
    const QString good = WriteCsv(QStringLiteral("good.csv"), "First Name\r\nAnna\r\n");
    // One name plus 1000 more makes 1001, just one above the limit. The data row is there so that
    // the file is refused for its header and not for lack of data.
    QByteArray wideHeader = "First Name";
    for (int i = 1; i <= 1000; ++i)
        wideHeader += ",Name " + QByteArray::number(i);
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Told;
    } cases[] {
        {"empty.csv", "First Name,Last Name\r\n",
            QStringLiteral(
                "'%1' is not a valid CSV file, or there is no valid data that can be imported from "
                "this file.")},
        {"wide.csv", wideHeader + "\r\nAnna\r\n",
            QStringLiteral(
                "The first line of '%1' names 1001 fields; a file to import may name at most 1000.")},
    };
    auto form = NewForm();
    form->ChooseImportFile(good);
    for (const auto& row : cases) {
        const QString fileName = WriteCsv(QLatin1String(row.Name), row.Bytes);
        // A new script for each case, so Asked() holds only that case's question. The answer is
        // queued first, because the box appears inside ChooseImportFile().
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        form->ChooseImportFile(fileName);
        ASSERT_EQ(script.Asked().size(), 1u) << row.Name;
        EXPECT_EQ(script.Asked().front().text, row.Told.arg(fileName)) << row.Name;
        // The refused file's path must not replace that of the good one.
        EXPECT_EQ(form->edtImportFile->text(), good) << row.Name;
    }
}

TEST_F(ImportWizardTest, TheSuccessMessageCountsValuesCutToTheirFieldsSize)
{
    auto form = NewForm();
    // The values of 300 and 256 characters are both cut, so the field holds fewer than 256. "Ben"
    // fits, which gives 2 cut values in 3 imported records: cutting does not skip a record.
    form->ChooseImportFile(WriteCsv(QStringLiteral("long.csv"),
        "First Name\r\n" + QByteArray(300, 'a') + "\r\nBen\r\n" + QByteArray(256, 'c') + "\r\n"));
    form->Next();
    form->Next();
    form->Import();
    EXPECT_EQ(form->lblPrompt->text(),
        QStringLiteral("Import was successful! 3 records have been imported.\n\n"
                       "2 value(s) were longer than their fields and were cut to fit."));
    ASSERT_TRUE(SavedScreenshot(*form, QStringLiteral("import/cut.png")));
}

TEST_F(ImportWizardTest, TheSuccessMessageCountsValuesThatCouldNotBeRead)
{
    auto form = NewForm();
    // "someday" and "31.31.2026" cannot be read and make the count of 2. Dan's empty birthday is
    // not counted, and the long name adds the one cut value.
    form->ChooseImportFile(WriteCsv(QStringLiteral("dates.csv"),
        "First Name,Birthday\r\n" + QByteArray(300, 'a')
            + ",someday\r\nBen,1980-04-02\r\nCid,31.31.2026\r\nDan,\r\n"));
    form->Next();
    form->Next();
    form->Import();
    EXPECT_EQ(form->lblPrompt->text(),
        QStringLiteral("Import was successful! 4 records have been imported.\n\n"
                       "1 value(s) were longer than their fields and were cut to fit.\n\n"
                       "2 value(s) could not be read and were not imported."));
    // The page is laid out again once the run hands the window back to the event loop.
    QApplication::processEvents();
    ASSERT_TRUE(SavedScreenshot(*form, QStringLiteral("import/unreadable.png")));
    // Without a birthday are the long name, Cid and Dan; only Ben's date was stored.
    EXPECT_EQ(TKoCurrentDBFile::GetConnection()
                  ->OpenReadOnlyQuery(QStringLiteral("SELECT C_ID FROM T_Contact WHERE C_Birthday IS NULL"))
                  ->GetDataSet()
                  .RecordCount(),
        3);
}

// The last page tells what the import changed on its own: ends moved to their start, and the order of
// day and month that the file's dates decided, for each column.
TEST_F(ImportWizardTest, TheLastPageNamesMovedEndsAndTheOrderTheFilesDatesDecided)
{
    // A default-constructed QLocale copies the current default. The guard sets it back even when
    // an assertion leaves the test early.
    const QLocale previous;
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    // US English writes the month first, so the day-first reading below must come from the dates
    // in the file and not from the locale.
    QLocale::setDefault(QLocale(QLatin1String("en_US")));
    auto form = NewEventForm();
    // 25/12/2026 can only be day first, as there is no month 25, and it settles Start Date. The
    // End Date values, 05/12 and 04/12, read either way and follow Start Date. The first event
    // then ends on 5 December, before its start on the 25th, and the third ends an hour before it
    // starts; the second is left as it is.
    ImportEvents(*form,
        "Dentist,25/12/2026,10:00,05/12/2026,11:00\r\n"
        "Carols at the church of the old town,04/12/2026,18:00,04/12/2026,19:00\r\n"
        "Late shift,04/12/2026,22:00,04/12/2026,21:00\r\n");
    EXPECT_EQ(form->lblPrompt->text(),
        QStringLiteral("Import was successful! 3 records have been imported.\n\n"
                       "2 record(s) ended before they started; their end was set to their start:\n"
                       "Line 2 (Dentist)\n"
                       "Line 4 (Late shift)\n\n"
                       "Start Date: day first, from 1 date only that order reads; End Date: day first, as "
                       "Start Date"));
    QApplication::processEvents();
    // A maximum of 0 means there is nothing to scroll: the whole message fits the page.
    EXPECT_EQ(form->sbPrompt->verticalScrollBar()->maximum(), 0);
    ASSERT_TRUE(SavedScreenshot(*form, QStringLiteral("import/told.png")));
}

// The words of a run that skipped and changed many records take more room than the page has: they are
// shown whole, to be scrolled, where they were squeezed into the page and cut.
TEST_F(ImportWizardTest, WordsLongerThanTheLastPageAreShownWholeToBeScrolled)
{
    auto form = NewEventForm();
    QByteArray rows;
    for (int i = 0; i < 12; ++i) {
        // Ends before it starts, as 25 December comes after 5 December, so its end is moved and
        // reported.
        rows += "An event whose title runs on beyond the width of the page " + QByteArray::number(i)
            + ",25/12/2026,10:00,05/12/2026,11:00\r\n";
        // The start date cannot be read. Together the loop makes 24 rows with long titles.
        rows += "Another event whose title runs on beyond the width of the page " + QByteArray::number(i)
            + ",someday,10:00,05/12/2026,11:00\r\n";
    }
    ImportEvents(*form, rows);
    // The label and scroll bar get their final sizes only once the pending layout events have run.
    QApplication::processEvents();
    QLabel& words = *form->lblPrompt;
    // The label must be at least as high as its wrapped text needs at this width, or lines would
    // be cut. The next check shows that it is higher than the visible part.
    EXPECT_GE(words.height(), words.heightForWidth(words.width()));
    EXPECT_GT(form->sbPrompt->verticalScrollBar()->maximum(), 0);
    ASSERT_TRUE(SavedScreenshot(*form, QStringLiteral("import/long.png")));
}

TEST_F(ImportWizardTest, MappingStepNeedsOneMappedRowAndResetRestoresTheProposal)
{
    auto form = NewForm();
    form->ChooseImportFile(WriteCsv(QStringLiteral("one.csv"), "First Name,Other\r\nAnna,x\r\n"));
    form->Next();
    SelectRow(*form, 0);
    // The first entry of the list takes the target away. It was the only mapped row, so none is
    // left and Next() has to refuse.
    form->cbTargetFieldList->setCurrentIndex(0);
    EXPECT_EQ(Targets(*form), QStringList({QString(), QString()}));
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    form->Next();
    EXPECT_EQ(form->CurrentStep(), 1);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(
        script.Asked().front().text, QStringLiteral("Please specify a method for field mapping first."));
    // Restores the proposal made for the file; "Other" had none and stays empty.
    QTest::mouseClick(form->btnRestoreFieldMappingAsDefault, Qt::LeftButton);
    EXPECT_EQ(Targets(*form), QStringList({QStringLiteral("First Name"), QString()}));
}

TEST_F(ImportWizardTest, ChangingTheRecordTypeSelectsItsDefaultGroup)
{
    auto form = NewForm();
    const int noteTypeID = InfoTypeID("TNote");
    // Entries carry the type's ID as their data, so the lookup does not depend on their captions.
    form->cbInfoType->setCurrentIndex(form->cbInfoType->findData(noteTypeID));
    EXPECT_EQ(TTreeViewUtils::GetSelectedNodeData(form->tvFolderList),
        TInfoTypeMgr::GetInstance()->GetDefaultFolderID(noteTypeID));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Import Notes"));
}

TEST_F(ImportWizardTest, ARuleFileThatDoesNotCompileIsNamedWhenItsTypeIsChosen)
{
    // The form opens on contacts before the broken Note file is written, so the warning can only
    // come from choosing the type.
    auto form = NewForm();
    QDir().mkpath(rules_.file(QStringLiteral("default")));
    const QString broken = rules_.file(QStringLiteral("default/Note.ini"));
    TFileUtils::SaveTextFile(broken, QStringLiteral("[RegExprRule]\nTitle=(unclosed\n"));
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    form->cbInfoType->setCurrentIndex(form->cbInfoType->findData(InfoTypeID("TNote")));
    ASSERT_EQ(script.Asked().size(), 1U);
    EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::Warning);
    EXPECT_TRUE(script.Asked()[0].text.contains(broken));
    // The warning does not stop the change of type, and the window stays open.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Import Notes"));
    EXPECT_TRUE(form->isVisible());
}

// The main window offers Import once the module has registered its command.
TEST(ImportModuleTest, RegistersTheMainWindowImportCommand)
{
    RegisterImportModule();
    EXPECT_TRUE(bool(TMainCommands::Find(QStringLiteral("actToolsImport"))));
    // Registering an empty command makes Find() give nothing callable again, and keeps the import
    // command from staying behind for later tests.
    TMainCommands::Register(QStringLiteral("actToolsImport"), {});
    EXPECT_FALSE(bool(TMainCommands::Find(QStringLiteral("actToolsImport"))));
}

} // namespace
} // namespace morvallin::test
