/*
 * Checks two commands of the main window on the demo data: printing the contacts and exporting the
 * notes. The print test adds fifty contacts, has the recording printer write a PDF, and reads that
 * file back with pdftotext and pdfinfo to count split addresses and pages. The export test drives
 * the modal wizard from a timer, because the command that opens it does not return until the
 * wizard is closed.
 */
#include "DocumentPrinter.h"
#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "WaitBounds.h"
#include "contacts/Contact.h"
#include "dialogs/qrPrompter.h"
#include "export/ExportFrm.h"
#include "main/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace morvallin::test
{
namespace
{

class ListPrintTest : public ListPagesFixture
{
protected:
    // Fifty more contacts beside the demo file's four, their addresses as long as the demo's.
    static QStringList AddContacts()
    {
        const char* first[]
            = {"Olivia", "Jonas", "Marta", "Pieter", "Ines", "Tomas", "Greta", "Luca", "Nadia", "Oskar"};
        const char* last[] = {"Hartmann", "Lindqvist", "Moreau", "Novak", "Santos"};
        QStringList addresses;
        for (int i = 0; i < 50; ++i) {
            const QString firstName = QString::fromLatin1(first[i % 10]);
            const QString lastName = QString::fromLatin1(last[i / 10]);
            auto contact = TDomainObject::Create<TContact>(NullInteger);
            contact->EnsureEditing();
            contact->FieldByName(QStringLiteral("C_FirstName")).SetValue(firstName);
            contact->FieldByName(QStringLiteral("C_LastName")).SetValue(lastName);
            contact->FieldByName(QStringLiteral("C_Company"))
                .SetValue(QStringLiteral("Example Trading Ltd."));
            contact->FieldByName(QStringLiteral("C_BusinessPhone")).SetValue(QStringLiteral("555-0101"));
            // The lower case matters to the caller, whose search in the PDF text is
            // case-sensitive; the string saved is also the one returned.
            const QString address = QStringLiteral("%1.%2@example.org").arg(firstName, lastName).toLower();
            contact->FieldByName(QStringLiteral("C_Email")).SetValue(address);
            contact->Save();
            addresses.append(address);
        }
        return addresses;
    }

    // Runs a command from the main window's menus, as the user does.
    void Trigger(const char* actionName)
    {
        auto* action = window_->findChild<QAction*>(QLatin1String(actionName));
        ASSERT_NE(action, nullptr) << actionName;
        action->trigger();
        Settle();
    }

    static QString Run(const QString& program, const QStringList& arguments)
    {
        // A program that cannot start, runs over the bound or exits with a code other than 0 gives
        // the same empty string, so a caller needs one check for all three.
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(int(kProgramRunBound.count())) || process.exitCode() != 0)
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

TEST_F(ListPrintTest, PrintedContactsKeepTheirAddressesWholeOnFewPages)
{
    ShowPanel("pnlContact");
    QStringList addresses {QStringLiteral("anna.sample@example.com"), QStringLiteral("li.demo@example.org"),
        QStringLiteral("mark.placeholder@example.net"), QStringLiteral("sofia.fictional@example.com")};
    addresses += AddContacts();
    Settle();
    TempDir out;
    RecordingDocumentPrinter printer;
    // The file name has to be set before the command runs, as the printing happens inside Trigger.
    printer.pdfFileName = out.file(QStringLiteral("contacts.pdf"));
    Trigger("actFilePrint");
    ASSERT_EQ(printer.commands, QStringList {QStringLiteral("print")});

    // poppler-utils, which the install script brings.
    const QString text = Run(QStringLiteral("pdftotext"), {printer.pdfFileName, QStringLiteral("-")});
    // Without this check a failed pdftotext would look like 54 broken addresses.
    ASSERT_FALSE(text.isEmpty());
    // Squeezed to a fixed share of the page, every address broke over several lines. Now only the
    // longest may break, where a portrait page cannot hold every column's longest word.
    QStringList broken;
    // An address that wraps in its cell has a line break inside it in the extracted text, so
    // contains() finds only those printed in one piece.
    for (const QString& address : addresses)
        if (!text.contains(address))
            broken.append(address);
    EXPECT_LE(broken.size(), 4) << broken.join(u' ').toStdString();
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(Run(QStringLiteral("pdfinfo"), {printer.pdfFileName}));
    ASSERT_TRUE(pages.hasMatch());
    EXPECT_LE(pages.captured(1).toInt(), 4) << "five before";
}

// Once the success box is answered the export is over: the wizard's page no longer asks to wait.
TEST_F(ListPrintTest, AnExportFromTheToolsMenuEndsWithItsPageSayingNoMoreThanItIsDone)
{
    ShowPanel("pnlNote");
    TempDir out;
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QStringList shownAfterward;
    // The timer fires in the event loop of the wizard that Trigger opens below. The locals
    // captured by reference are still alive then, as Trigger comes back only once the wizard is
    // closed.
    QTimer::singleShot(0, [&] {
        auto* wizard = qobject_cast<TExportForm*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        wizard->edtExportToFile->setText(out.file(QStringLiteral("notes.csv")));
        QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
        QTest::mouseClick(wizard->btnExport, Qt::LeftButton);
        // Read after the export and before the click that closes the wizard; isVisible() leaves
        // out the labels of pages not shown.
        for (const QLabel* label : wizard->findChildren<QLabel*>())
            if (label->isVisible())
                shownAfterward.append(label->text());
        EXPECT_TRUE(SavedScreenshot(*wizard, QStringLiteral("list-pages/export-done.png")));
        QTest::mouseClick(wizard->btnCancel, Qt::LeftButton);
    });
    Trigger("actToolsExport");
    ASSERT_EQ(script.Asked().size(), 1U);
    EXPECT_TRUE(script.Asked()[0].text.startsWith(QStringLiteral("Export was successful!")));
    // An empty list would let the next check pass without a single label having been read.
    EXPECT_FALSE(shownAfterward.isEmpty());
    EXPECT_FALSE(
        shownAfterward.contains(QStringLiteral("Please wait while the application exports data...")));
}

} // namespace
} // namespace morvallin::test
