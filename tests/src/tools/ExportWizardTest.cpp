/*
 * Drives the export range controller and the export wizard through real widgets and checks the
 * rows, captions, prompts and files that come out. The range tests hand four radio buttons to a
 * controller and compare the titles in the data set it returns. The wizard tests open the contact
 * page, pass its grid setting and data set to the form and click on from step 0 to step 1. Where a
 * prompt is expected, a script with its answer is set up before the click that raises it. Two
 * further tests cover caption texts and the form that picks events or tasks.
 */
#include "DataSet.h"
#include "Exception.h"
#include "ExportFixture.h"
#include "KoCurrentDBFile.h"
#include "Screenshot.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrPrompter.h"
#include "export/ExportFrm.h"
#include "export/InfoRecordRangeSelectionController.h"
#include "export/SelectEventOrTaskTypeFrm.h"
#include "qrDB.h"
#include "records/ViewSetting.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace morvallin::test
{
namespace
{

// A table out of the reads' way, and back: what the file can give fails meanwhile.
void RenameTable(const QString& from, const QString& to)
{
    // The names go into the statement as they are, so both must be plain table names. Each test
    // that moves a table away renames it back before it reads again.
    TKoCurrentDBFile::GetConnection()->ExecSQL(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
}

class ExportRangeTest : public ExportTest
{
protected:
    // Exclusive as the windows' buttons are: siblings of one parent.
    struct Buttons {
        // Declared first, box is built before the buttons that take its address and destroyed
        // after them. A button leaves its parent when it is destroyed, so box never deletes a
        // member.
        QWidget box;
        QRadioButton view {&box}, group {&box}, subgroups {&box}, all {&box};
    };
    static QStringList Titles(TDataSet* dataSet)
    {
        // Sorted, so that expected lists do not depend on the order of the query. The walk leaves
        // the data set past its last row, and repeated titles stay in the list.
        QStringList titles;
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
            titles.append(dataSet->FieldByName(QStringLiteral("C_Title"))->AsString());
        titles.sort();
        return titles;
    }
};

TEST_F(ExportRangeTest, TheDefaultRangeFollowsWhatTheCallerHas)
{
    const int noteType = TNote::ClassType().GetInfoTypeID();
    const int parent = NewFolder(noteType, QStringLiteral("Parent"));
    const int child = NewFolder(noteType, QStringLiteral("Child"), parent);
    SaveNote(QStringLiteral("in parent"), {parent});
    SaveNote(QStringLiteral("in child"), {child});
    SaveNote(QStringLiteral("elsewhere"));
    // This note is in the parent folder too, yet the group case expects only "in parent" and the
    // case for all records leaves it out as well: both ranges skip the recycle bin.
    SaveNote(QStringLiteral("binned"), {parent}, true);
    const std::unique_ptr<TInfoViewDataSet> view = Open(AllNotes());

    const struct {
        const char* Name;
        int Group;
        bool WithView;
        // A pointer to member, so that a row can name its button before the Buttons object of its
        // loop pass exists.
        QRadioButton Buttons::*Checked;
        QStringList Titles;
    } cases[] {
        {"view without a group (search page)", NullInteger, true, &Buttons::view,
            {"binned", "elsewhere", "in child", "in parent"}},
        {"group without a view", parent, false, &Buttons::group, {"in parent"}},
        {"neither", NullInteger, false, &Buttons::all, {"elsewhere", "in child", "in parent"}},
    };
    for (const auto& row : cases) {
        // New buttons for each case, since the controller picks the default when it is
        // constructed. They are declared before the controller and so outlive it.
        Buttons b;
        TInfoRecordRangeSelectionController controller(&b.view, &b.group, &b.subgroups, &b.all, noteType,
            row.Group, row.WithView ? &view->DataSet() : nullptr, nullptr);
        EXPECT_TRUE((b.*row.Checked).isChecked()) << row.Name;
        // Both group ranges hang on the group alone and the view range on the data set alone,
        // whichever button is checked.
        EXPECT_EQ(b.group.isEnabled(), row.Group != NullInteger) << row.Name;
        EXPECT_EQ(b.subgroups.isEnabled(), row.Group != NullInteger) << row.Name;
        EXPECT_EQ(b.view.isEnabled(), row.WithView) << row.Name;
        // The view's rows are whatever the view shows; the test's view includes the recycle bin's.
        if (!row.WithView)
            EXPECT_EQ(Titles(controller.GetDataSet()), row.Titles) << row.Name;
        else
            EXPECT_EQ(controller.GetDataSet(), &view->DataSet()) << row.Name;
    }
}

TEST_F(ExportRangeTest, GroupRangesAndSwitchingBetweenThem)
{
    const int noteType = TNote::ClassType().GetInfoTypeID();
    const int parent = NewFolder(noteType, QStringLiteral("Parent"));
    const int child = NewFolder(noteType, QStringLiteral("Child"), parent);
    const int grandchild = NewFolder(noteType, QStringLiteral("Grandchild"), child);
    SaveNote(QStringLiteral("in parent"), {parent});
    // The folder between holds no note, so finding this one shows that the subgroup range goes
    // down more than one level.
    SaveNote(QStringLiteral("in grandchild"), {grandchild});
    SaveNote(QStringLiteral("elsewhere"));
    Buttons b;
    TInfoRecordRangeSelectionController controller(
        &b.view, &b.group, &b.subgroups, &b.all, noteType, parent, nullptr, nullptr);

    EXPECT_EQ(Titles(controller.GetDataSet()), QStringList {"in parent"});
    // The pointer is compared, not the rows: a second query would give equal titles but could hide
    // that the data was read again.
    TDataSet* groupRows = controller.GetDataSet();
    EXPECT_EQ(controller.GetDataSet(), groupRows) << "asked again without a change: kept";
    EXPECT_NE(controller.GetGridSetting(), nullptr);
    // Checking one button unchecks its siblings, and the next GetDataSet follows the new choice.
    // Here the range grows from one title to two, and with all records to three.
    b.subgroups.setChecked(true);
    EXPECT_EQ(Titles(controller.GetDataSet()), (QStringList {"in grandchild", "in parent"}));
    EXPECT_EQ(controller.GetRangeCaption(), b.subgroups.text());
    b.all.setChecked(true);
    EXPECT_EQ(Titles(controller.GetDataSet()), (QStringList {"elsewhere", "in grandchild", "in parent"}));
    // Back to the narrow range after the widest one: rows kept from the former choice would show
    // up as three titles instead of one.
    b.group.setChecked(true);
    EXPECT_EQ(Titles(controller.GetDataSet()), QStringList {"in parent"});
    controller.DisableChoice();
    EXPECT_FALSE(b.all.isEnabled());
}

TEST_F(ExportRangeTest, ARangeWhoseReadFailedIsReadAgainNotTakenForTheView)
{
    const int noteType = TNote::ClassType().GetInfoTypeID();
    const int group = NewFolder(noteType, QStringLiteral("Group"));
    SaveNote(QStringLiteral("in the group"), {group});
    SaveNote(QStringLiteral("elsewhere"));
    // The view shows one group, so it differs from all records.
    TInfoViewDataSetParams groupOnly = AllNotes();
    groupOnly.ShowAll = false;
    groupOnly.FolderID = group;
    const std::unique_ptr<TInfoViewDataSet> view = Open(groupOnly);
    // Stops the test if the view does not differ from all records, because the last check could
    // then not tell the two apart.
    ASSERT_EQ(Titles(&view->DataSet()), QStringList {"in the group"});
    Buttons b;
    TInfoRecordRangeSelectionController controller(
        &b.view, &b.group, &b.subgroups, &b.all, noteType, NullInteger, &view->DataSet(), nullptr);
    // The choice is made while the table is still there; only the read that GetDataSet does for it
    // fails.
    b.all.setChecked(true);
    RenameTable(QStringLiteral("T_Note"), QStringLiteral("T_NoteAside"));
    EXPECT_THROW(controller.GetDataSet(), Exception);

    RenameTable(QStringLiteral("T_NoteAside"), QStringLiteral("T_Note"));
    // No button is touched after the failure. Had the controller kept the view's data set for the
    // new range, only "in the group" would come back instead of both titles.
    EXPECT_EQ(Titles(controller.GetDataSet()), (QStringList {"elsewhere", "in the group"}));
}

TEST(ExportRangeCaptionTest, AllRecordsCaptionIsInSentenceCaseWithAnAccelerator)
{
    // The first "a" of the caption in either case takes the mark, which is the second letter in
    // "Das Ganze" and in the second word of "Übersicht aller". "every NOTE" has none, so "(&A)" is
    // added at the end. Letters after the first become lower case.
    const struct {
        const char* Caption;
        const char* Shown;
    } cases[] {{"All Contacts", "&All contacts"}, {"every NOTE", "Every note(&A)"},
        {"Das Ganze", "D&as ganze"}, {"Übersicht aller", "Übersicht &aller"}};
    for (const auto& row : cases)
        EXPECT_EQ(TInfoRecordRangeSelectionController::AllRecordsCaption(QString::fromUtf8(row.Caption)),
            QString::fromUtf8(row.Shown));
    // A mark added in brackets goes with its brackets and letter, while a mark inside a word loses
    // only the ampersand.
    EXPECT_EQ(
        TExportForm::WithoutAccelerator(QStringLiteral("Every note(&A)")), QStringLiteral("Every note"));
    EXPECT_EQ(
        TExportForm::WithoutAccelerator(QStringLiteral("&All contacts")), QStringLiteral("All contacts"));
}

class ExportWizardTest : public ExportTest
{
protected:
    std::unique_ptr<TExportForm> OpenWizard()
    {
        // The form gets pointers into the page's setting and data set, so the page must outlive
        // it. It does: page_ is released in TearDown, after the test's local form is gone. Tests
        // that count records save them before this call.
        OpenContactPage();
        auto form = std::make_unique<TExportForm>(nullptr, ContactTypeID(), QString(),
            &page_->GetViewSetting()->GetGridViewSetting(), &page_->GetDataSet()->DataSet(), NullInteger);
        form->show();
        return form;
    }
    void SaveTwoContacts()
    {
        SaveContact([](TContact& c) { SetColumn(c, QStringLiteral("C_FirstName"), QStringLiteral("Ann")); });
        SaveContact([](TContact& c) { SetColumn(c, QStringLiteral("C_FirstName"), QStringLiteral("Bo")); });
    }
};

TEST_F(ExportWizardTest, ExportsTheViewAndOffersClose)
{
    SaveTwoContacts();
    const auto form = OpenWizard();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Export Contacts"));
    // The form was given a data set but no group, so the view range is the default and the folder
    // range is off.
    EXPECT_TRUE(form->rbExportCurrentView->isChecked());
    EXPECT_FALSE(form->rbExportCurrentFolder->isEnabled());
    EXPECT_EQ(form->rbExportAllInfo->text(), QStringLiteral("&All contacts"));
    EXPECT_TRUE(SavedScreenshot(*form, QStringLiteral("export-wizard-step0.png")));

    const QString fileName = out_.file(QStringLiteral("contacts.csv"));
    form->edtExportToFile->setText(fileName);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    // The labels checked next belong to step 1, so there is no point in going on if the wizard
    // stayed behind.
    ASSERT_EQ(form->CurrentStep(), 1);
    EXPECT_EQ(form->lblExportTo->text(), QStringLiteral("contacts.csv"));
    EXPECT_EQ(form->lblExportRange->text(), QStringLiteral("All records in current view"));
    EXPECT_EQ(form->lblTotal->text(), QStringLiteral("2"));
    EXPECT_TRUE(SavedScreenshot(*form, QStringLiteral("export-wizard-step1.png")));

    TqrPrompter::TScript script;
    // The prompt comes up and is answered inside the mouse click on Export, so the answer must be
    // queued before it.
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form->btnExport, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Export was successful! 2 records have been exported."));
    // Two contacts and the line of column headers make three rows.
    EXPECT_EQ(ReadBack("read_csv.py", fileName).size(), 3);
    // After a successful export the cancel button serves as the close button, and pressing it ends
    // the form with Accepted, not Rejected.
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("&Close"));
    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

// The file dialog of "..." starts where the user last chose a file, not in the working folder.
TEST_F(ExportWizardTest, TheFileDialogStartsInTheFolderLastUsed)
{
    const auto form = OpenWizard();
    // The last used folder is static and so outlives this test; it is kept here and put back after
    // the dialog closes.
    const QString previous = TqrFileDialog::LastUsedFolder();
    TqrFileDialog::SetLastUsedFolder(out_.path());
    const QString fileName = out_.file(QStringLiteral("people.csv"));
    QString startedIn;
    // The click on the browse button does not return until the modal dialog closes. The timer is
    // therefore set first and fires in the dialog's own event loop, where the dialog is the active
    // modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        startedIn = dialog->directory().absolutePath();
        dialog->selectFile(fileName);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(form->btnBrowse, Qt::LeftButton);
    TqrFileDialog::SetLastUsedFolder(previous);
    EXPECT_EQ(startedIn, QDir(out_.path()).absolutePath());
    EXPECT_EQ(form->edtExportToFile->text(), fileName);
}

TEST_F(ExportWizardTest, TargetThatCannotBeWrittenIsRefusedBeforeTheExport)
{
    SaveTwoContacts();
    const auto form = OpenWizard();
    // A folder stands for a file another program holds: it cannot be opened for writing.
    const QString target = out_.file(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(target));
    form->edtExportToFile->setText(target);
    // Next takes the target without complaint; the refusal comes only with the click on Export.
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form->btnExport, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Asked()[0].text.startsWith(QStringLiteral("File '")))
        << script.Asked()[0].text.toStdString();
    // The wizard stays on the last step with the export button enabled, so the user can try again
    // once the target is free.
    EXPECT_EQ(form->CurrentStep(), 1);
    EXPECT_TRUE(form->btnExport->isEnabled());
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST_F(ExportWizardTest, NextOnRecordsTheFileCannotGiveShowsWhyAndStays)
{
    SaveTwoContacts();
    const auto form = OpenWizard();
    // On the button's circle: a wide radio button takes no click beyond its caption.
    QTest::mouseClick(
        form->rbExportAllInfo, Qt::LeftButton, {}, QPoint(6, form->rbExportAllInfo->height() / 2));
    // Makes sure that the click hit the button; otherwise the view range would stay chosen and the
    // failing read below would not be tested.
    ASSERT_TRUE(form->rbExportAllInfo->isChecked());
    form->edtExportToFile->setText(out_.file(QStringLiteral("contacts.csv")));
    // The page has already read its rows, but the range of all contacts needs a read of its own,
    // and that one happens on Next.
    RenameTable(QStringLiteral("T_Contact"), QStringLiteral("T_ContactAside"));
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::Warning);
    EXPECT_EQ(script.Asked()[0].owner, form.get()) << "the box comes over the wizard";
    EXPECT_TRUE(script.Asked()[0].text.contains(QStringLiteral("T_Contact")))
        << script.Asked()[0].text.toStdString();
    EXPECT_EQ(form->CurrentStep(), 0);

    // With the table back, the same button works without the range or file being entered again.
    RenameTable(QStringLiteral("T_ContactAside"), QStringLiteral("T_Contact"));
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->CurrentStep(), 1);
    // The radio button's text is "&All contacts"; the label shows it without the accelerator mark.
    EXPECT_EQ(form->lblExportRange->text(), QStringLiteral("All contacts"));
    EXPECT_EQ(form->lblTotal->text(), QStringLiteral("2"));
}

TEST_F(ExportWizardTest, CancelWhileExportingWritesNoFile)
{
    SaveTwoContacts();
    const auto form = OpenWizard();
    const QString fileName = out_.file(QStringLiteral("cancelled.htm"));
    form->rbExportToHtml->setChecked(true);
    form->edtExportToFile->setText(fileName);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);
    // Pressed while the export runs: the export's progress lets the click through.
    QTimer::singleShot(0, form->btnCancel, [&form] { form->btnCancel->click(); });
    QTest::mouseClick(form->btnExport, Qt::LeftButton);
    // The question about cancelling is the only prompt, so no success message follows it.
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Are you sure you want to cancel export?"));
    EXPECT_FALSE(QFileInfo::exists(fileName));
    // A confirmed cancel closes the wizard with Rejected, whereas the same button gives Accepted
    // after a finished export.
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST(SelectEventOrTaskTypeTest, OffersThePairOfThePurpose)
{
    const struct {
        TPrintPurpose Purpose;
        const char* Title;
        bool Exporting;
    } cases[] {{TPrintPurpose::Print, "Print", false}, {TPrintPurpose::PrintPreview, "Print Preview", false},
        {TPrintPurpose::Export, "Export", true}};
    for (const auto& row : cases) {
        TSelectEventOrTaskTypeForm form(nullptr, row.Purpose);
        // isVisible() is true only for a widget whose window is shown, so the form has to be shown
        // before the checks.
        form.show();
        EXPECT_EQ(form.windowTitle(), QString::fromLatin1(row.Title));
        EXPECT_EQ(form.rbExportEvents->isVisible(), row.Exporting) << row.Title;
        EXPECT_EQ(form.rbPrintEvents->isVisible(), !row.Exporting) << row.Title;
        // Events is the choice before anything is clicked, in the export pair as well as in the
        // print pair.
        EXPECT_EQ(form.Choice(), TEventOrTask::Events) << row.Title;
        (row.Exporting ? form.rbExportTasks : form.rbPrintTasks)->setChecked(true);
        EXPECT_EQ(form.Choice(), TEventOrTask::Tasks) << row.Title;
        // One picture is enough here, so only the first case takes it.
        if (row.Purpose == TPrintPurpose::Print) {
            EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("export-select-event-or-task.png")));
        }
    }
}

} // namespace
} // namespace morvallin::test
