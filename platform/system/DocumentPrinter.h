#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;
class QWidget;

// Prints documents. The program prints through Qt's print support with its dialogs; tests install a
// recording printer, which may write a PDF file so that the printed text can be checked.
class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;

    // Shows the print dialog and prints the document when the user accepts it.
    virtual void Print(QWidget* parent, const QTextDocument& document) = 0;
    // Shows the print preview of the document, from which the user may print.
    virtual void PrintPreview(QWidget* parent, const QTextDocument& document) = 0;
    // Shows the page setup dialog; its choice holds for the next prints.
    virtual void PageSetup(QWidget* parent) = 0;

    // The printer in use: Qt's print support unless a test installed another.
    static DocumentPrinter& Current();
    // Installs a printer (not owned; it must outlive its use); nullptr goes back to Qt's print support.
    static void Install(DocumentPrinter* printer);

    // Writes the document as a PDF file, without a dialog; raises nothing, answers false on failure.
    static bool PrintToPdf(const QTextDocument& document, const QString& fileName);
    // The width in points a document's text takes on the pages set up now: the printable width less
    // the margins printing leaves at both sides.
    static qreal PageTextWidth();
};

// Records every command and the plain text of every document instead of showing a dialog; installs
// itself while it lives. With pdfFileName set, Print also writes the document there as PDF.
class RecordingDocumentPrinter : public DocumentPrinter
{
public:
    RecordingDocumentPrinter();
    ~RecordingDocumentPrinter() override;
    RecordingDocumentPrinter(const RecordingDocumentPrinter&) = delete;
    RecordingDocumentPrinter& operator=(const RecordingDocumentPrinter&) = delete;

    void Print(QWidget* parent, const QTextDocument& document) override;
    void PrintPreview(QWidget* parent, const QTextDocument& document) override;
    void PageSetup(QWidget* parent) override;

    // "print", "preview" or "pagesetup", in the order asked.
    QStringList commands;
    // The plain text of each printed or previewed document.
    QStringList texts;
    QString pdfFileName;
};
