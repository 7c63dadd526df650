/*
 * Checks how contact reports are built, loaded into the HTML print system and passed on to a
 * printer that records the commands it gets. Loading finishes in the event loop, so a command
 * given too early stays pending, and the tests call RunPendingEvents() to let the load and the
 * waiting command go through. Most tests save contacts, open the contact page and build the report
 * from that page's view and data, in this order. Others load a plain HTML file to follow its
 * removal, or check which menu commands the export module supplies.
 */
#include "DataSet.h"
#include "DocumentPrinter.h"
#include "ExportFixture.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "WaitBounds.h"
#include "export/ExportModule.h"
#include "export/ReportBuilderFrm.h"
#include "export/qrHtmlPrintSystem.h"
#include "main/MainActions.h"
#include "records/ViewSetting.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QWidget>

namespace morvallin::test
{
namespace
{

// Runs several passes, because handling one event can post another: a finished load may lead to a
// waiting command, and that to a further load.
void RunPendingEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class ReportPrintTest : public ExportTest
{
protected:
    // Returns the path of the report file, which is empty if none was made. The columns and
    // records come from page_, so OpenContactPage() has to run first. Without a title the report
    // takes a caption of the record type.
    QString Build(THtmlPrintSystem& printSystem, const QString& title = QString())
    {
        return TReportBuilderForm::BuildReport(printSystem, ContactTypeID(), nullptr,
            &page_->GetViewSetting()->GetGridViewSetting(), &page_->GetDataSet()->DataSet(), NullInteger,
            title);
    }

    QWidget window_;
    // Shared by all print systems of a test, so its command list grows over the whole test and
    // shows the order across them.
    RecordingDocumentPrinter printer_;
};

TEST_F(ReportPrintTest, PrintAskedBeforeTheReportLoadedRunsOnceAfterwards)
{
    SaveContact([](TContact& c) { SetColumn(c, QStringLiteral("C_FirstName"), QStringLiteral("Ann")); });
    OpenContactPage();
    THtmlPrintSystem printSystem(&window_);
    const QString report = Build(printSystem);
    ASSERT_FALSE(report.isEmpty());
    // No events have run since the build, so the document is not loaded yet and the command can
    // only be remembered.
    printSystem.Print();
    EXPECT_EQ(printSystem.PendingCommand(), THtmlPrintSystem::PrintCommand);
    EXPECT_TRUE(printer_.commands.isEmpty()) << "nothing loaded yet";

    RunPendingEvents();
    // A list of exactly one entry also proves that the waiting print did not run twice.
    EXPECT_EQ(printer_.commands, QStringList {"print"});
    ASSERT_EQ(printer_.texts.size(), 1);
    EXPECT_TRUE(printer_.texts[0].contains(QStringLiteral("Ann")));
    EXPECT_EQ(printSystem.Address(), THtmlPrintSystem::BlankAddress) << "back to the blank page";
    EXPECT_EQ(printSystem.PendingCommand(), THtmlPrintSystem::NoCommand);
}

TEST_F(ReportPrintTest, PageSetupWaitsForTheBlankPageAndPreviewOfALoadedReportRunsAtOnce)
{
    SaveContact([](TContact& c) { SetColumn(c, QStringLiteral("C_FirstName"), QStringLiteral("Ann")); });
    OpenContactPage();
    THtmlPrintSystem printSystem(&window_);
    // No report was built, so what the command waits for here is the blank page itself.
    printSystem.PageSetup();
    EXPECT_TRUE(printer_.commands.isEmpty());
    RunPendingEvents();
    EXPECT_EQ(printer_.commands, QStringList {"pagesetup"});

    Build(printSystem);
    RunPendingEvents();
    ASSERT_TRUE(printSystem.Loaded());
    // The report is loaded by now, so the preview is expected in the list before any further event
    // runs.
    printSystem.PrintPreview();
    EXPECT_EQ(printer_.commands, (QStringList {"pagesetup", "preview"}));
    // More events must not repeat the preview, which would happen if it had also been kept as
    // pending.
    RunPendingEvents();
    EXPECT_EQ(printer_.commands.size(), 2);
}

// A document file loaded to be removed after use goes once the system has left it: after the print or preview
// it was loaded for, at the page setup that follows, or with the system. Loaded anew under its name, as the
// next report of a record type is, it waits for its own use. A kept file stays.
TEST_F(ReportPrintTest, ADocumentFileRemovedAfterUseGoesWhenTheSystemLeavesIt)
{
    using TFile = THtmlPrintSystem::TDocumentFile;
    using TUse = void (*)(THtmlPrintSystem&, const QString&, TFile);
    // Each case gives a way of using the file and whether it still exists while the system is
    // alive. What remains after the system is destroyed follows from the kind of file alone.
    const struct {
        const char* Name;
        TFile File;
        TUse Use;
        bool LeftAfterUse;
    } cases[] {
        {"printed", TFile::RemovedAfterUse,
            [](THtmlPrintSystem& system, const QString& file, TFile kind) {
                // Print is asked before the load has finished, so the removal has to wait for the
                // pending print as well.
                system.LoadDocument(file, kind);
                system.Print();
                RunPendingEvents();
            },
            false},
        {"previewed once loaded", TFile::RemovedAfterUse,
            [](THtmlPrintSystem& system, const QString& file, TFile kind) {
                system.LoadDocument(file, kind);
                RunPendingEvents();
                system.PrintPreview();
            },
            false},
        {"left for the page setup", TFile::RemovedAfterUse,
            [](THtmlPrintSystem& system, const QString& file, TFile kind) {
                system.LoadDocument(file, kind);
                RunPendingEvents();
                system.PageSetup();
                RunPendingEvents();
            },
            false},
        {"loaded anew before its use", TFile::RemovedAfterUse,
            [](THtmlPrintSystem& system, const QString& file, TFile kind) {
                system.LoadDocument(file, kind);
                // The second load of the same name must not count as leaving the first document,
                // or the file would be deleted before the new load could use it.
                system.LoadDocument(file, kind);
                RunPendingEvents();
            },
            true},
        {"kept", TFile::Kept,
            [](THtmlPrintSystem& system, const QString& file, TFile kind) {
                system.LoadDocument(file, kind);
                system.Print();
                RunPendingEvents();
            },
            true},
    };
    const QString file = out_.file(QStringLiteral("report.htm"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Written anew for each case, since the case before may have removed it.
        writeFileBytes(file, "<html><body>Ann</body></html>");
        {
            // The inner block ends the system's life before the last check, so its destructor has
            // its chance to remove a file that was never used.
            THtmlPrintSystem printSystem(&window_);
            c.Use(printSystem, file, c.File);
            EXPECT_EQ(QFileInfo::exists(file), c.LeftAfterUse);
        }
        EXPECT_EQ(QFileInfo::exists(file), c.File == TFile::Kept) << "with the system";
    }
    // The case loaded twice gives no command, so five cases leave four entries: print, preview,
    // page setup, and the print of the kept file.
    EXPECT_EQ(printer_.commands, (QStringList {"print", "preview", "pagesetup", "print"}));
}

TEST_F(ReportPrintTest, ReportTitleAndFile)
{
    SaveContact([](TContact& c) { SetColumn(c, QStringLiteral("C_FirstName"), QStringLiteral("Ann")); });
    OpenContactPage();
    THtmlPrintSystem printSystem(&window_);
    const QString first = Build(printSystem);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Contacts.htm"));
    EXPECT_TRUE(QFileInfo(first).absolutePath().endsWith(QStringLiteral("/Report/Files")));
    RunPendingEvents();
    EXPECT_EQ(printSystem.Document().metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Contact"))
        << "one record without a caller's title: the singular caption";

    // The second build writes to the same path, so a report built earlier for this record type is
    // replaced.
    EXPECT_EQ(Build(printSystem, QStringLiteral("Mine")), first) << "one report file per record type";
    RunPendingEvents();
    EXPECT_EQ(printSystem.Document().metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Mine"));

    // The page stays open while the second contact is saved. With two records in its data the
    // default title changes from the singular to the plural caption.
    SaveContact([](TContact& c) { SetColumn(c, QStringLiteral("C_FirstName"), QStringLiteral("Bo")); });
    Build(printSystem);
    RunPendingEvents();
    EXPECT_EQ(
        printSystem.Document().metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Contacts"));
}

TEST_F(ReportPrintTest, PrintToPdfHoldsTheRecordsText)
{
    SaveContact([](TContact& c) {
        SetColumn(c, QStringLiteral("C_FirstName"), QStringLiteral("Annabel"));
        SetColumn(c, QStringLiteral("C_Company"), QStringLiteral("Quill & Sons"));
    });
    OpenContactPage();
    // With a file name set, the recording printer also writes the printed document there as a PDF.
    printer_.pdfFileName = out_.file(QStringLiteral("report.pdf"));
    THtmlPrintSystem printSystem(&window_);
    // The angle brackets here and the ampersand in the company name have to be escaped in the
    // HTML. Left as they are, "<list>" would be read as a tag and be missing from the printed
    // text.
    Build(printSystem, QStringLiteral("Address <list>"));
    printSystem.Print();
    RunPendingEvents();
    ASSERT_TRUE(QFileInfo::exists(printer_.pdfFileName));

    QProcess pdftotext;
    // The dash as the output name makes pdftotext write to standard output, where the test reads
    // it.
    pdftotext.start(QStringLiteral("pdftotext"), {printer_.pdfFileName, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(int(kProgramRunBound.count())))
        << "pdftotext (poppler-utils) must be installed";
    ASSERT_EQ(pdftotext.exitCode(), 0);
    // Cells wrap their lines as the page's width allows.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const char* expected : {"Address <list>", "Annabel", "Quill & Sons"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ReportPrintTest, PreviewLooksLikeAReport)
{
    for (const char* name : {"Ann", "Bo", "Cy"})
        SaveContact([name](TContact& c) {
            SetColumn(c, QStringLiteral("C_FirstName"), QString::fromLatin1(name));
            SetColumn(c, QStringLiteral("C_Company"), QStringLiteral("Quill & Sons"));
        });
    OpenContactPage();
    THtmlPrintSystem printSystem(&window_);
    Build(printSystem, QStringLiteral("Contacts to call"));
    RunPendingEvents();
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    // The dialog draws nothing by itself: it asks for its pages through this signal, and the
    // document is printed onto the printer it passes. The print system is declared before the
    // dialog and so outlives the captured reference.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&printSystem](QPrinter* target) { printSystem.Document().print(target); });
    preview.resize(900, 700);
    preview.show();
    RunPendingEvents();
    EXPECT_TRUE(SavedScreenshot(preview, QStringLiteral("export-print-preview.png")));
}

TEST(PrintCommandsTest, TheModuleMakesThePrintAndExportActionsAvailable)
{
    // An empty handler takes away what an earlier test may have registered, so the commands found
    // afterwards must come from RegisterExportModule().
    const char* actions[] {"actFilePrint", "actFilePrintPreview", "actFilePageSetup", "actToolsExport"};
    for (const char* action : actions)
        TMainCommands::Register(QString::fromLatin1(action), {});
    RegisterExportModule();
    for (const char* action : actions)
        EXPECT_TRUE(TMainCommands::Find(QString::fromLatin1(action))) << action;
    // The registry outlives the test, so the handlers are emptied again for the tests that follow
    // in the same program.
    for (const char* action : actions)
        TMainCommands::Register(QString::fromLatin1(action), {});
}

} // namespace
} // namespace morvallin::test
