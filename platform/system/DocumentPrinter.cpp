#include "DocumentPrinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace
{

// One printer for the program, so that the page setup holds for the prints that follow.
QPrinter& SharedDocumentPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

class QtDocumentPrinter : public DocumentPrinter
{
public:
    void Print(QWidget* parent, const QTextDocument& document) override
    {
        QPrintDialog dialog(&SharedDocumentPrinter(), parent);
        if (dialog.exec() == QDialog::Accepted)
            document.print(&SharedDocumentPrinter());
    }

    void PrintPreview(QWidget* parent, const QTextDocument& document) override
    {
        QPrintPreviewDialog dialog(&SharedDocumentPrinter(), parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&document](QPrinter* printer) { document.print(printer); });
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        dialog.exec();
    }

    void PageSetup(QWidget* parent) override
    {
        QPageSetupDialog dialog(&SharedDocumentPrinter(), parent);
        dialog.exec();
    }
};

DocumentPrinter*& InstalledDocumentPrinter()
{
    static DocumentPrinter* printer = nullptr;
    return printer;
}

} // namespace

DocumentPrinter& DocumentPrinter::Current()
{
    static QtDocumentPrinter qtPrinter;
    DocumentPrinter* installed = InstalledDocumentPrinter();
    return installed ? *installed : qtPrinter;
}

void DocumentPrinter::Install(DocumentPrinter* printer)
{
    InstalledDocumentPrinter() = printer;
}

bool DocumentPrinter::PrintToPdf(const QTextDocument& document, const QString& fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

qreal DocumentPrinter::PageTextWidth()
{
    // QTextDocument::print leaves 2 cm at each side.
    constexpr qreal kPrintMargin = 2 / 2.54 * 72;
    return SharedDocumentPrinter().pageLayout().paintRect(QPageLayout::Point).width() - 2 * kPrintMargin;
}

RecordingDocumentPrinter::RecordingDocumentPrinter()
{
    Install(this);
}

RecordingDocumentPrinter::~RecordingDocumentPrinter()
{
    Install(nullptr);
}

void RecordingDocumentPrinter::Print(QWidget*, const QTextDocument& document)
{
    commands.append(QStringLiteral("print"));
    texts.append(document.toPlainText());
    if (!pdfFileName.isEmpty())
        PrintToPdf(document, pdfFileName);
}

void RecordingDocumentPrinter::PrintPreview(QWidget*, const QTextDocument& document)
{
    commands.append(QStringLiteral("preview"));
    texts.append(document.toPlainText());
}

void RecordingDocumentPrinter::PageSetup(QWidget*)
{
    commands.append(QStringLiteral("pagesetup"));
}
