/*
 * Takes a document through loading, listener calls and an optional print, preview or page setup.
 * Navigate records the address and queues Load on the event loop; Load fills the document and
 * hands over to DocumentComplete, which runs the pending command. A command asked for too early is
 * merely stored in pending_, where a later one replaces it. After a command the system navigates
 * to the blank page, which also deletes a file marked for removal.
 */
#include "export/qrHtmlPrintSystem.h"

#include "DocumentPrinter.h"
#include "export/ReportTableFit.h"
#include "qrFileUtils.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

const QString THtmlPrintSystem::BlankAddress = QStringLiteral("about:blank");

THtmlPrintSystem::THtmlPrintSystem(QWidget* owner)
    : QObject(owner)
    , owner_(owner)
{
}

THtmlPrintSystem::~THtmlPrintSystem()
{
    RemoveUsedFile();
}

QWidget* THtmlPrintSystem::DialogOwner() const
{
    return owner_ ? owner_.data() : QApplication::activeWindow();
}

void THtmlPrintSystem::LoadDocument(const QString& address, TDocumentFile file)
{
    // A report written anew under the name of the one before is the document now, not a used one.
    if (usedFile_ == address)
        usedFile_.clear();
    // Navigate deletes the file named in usedFile_, so the new name is stored after it; stored
    // before, the new document would be gone before Load reads it.
    Navigate(address);
    pending_ = NoCommand;
    if (file == TDocumentFile::RemovedAfterUse)
        usedFile_ = address;
}

void THtmlPrintSystem::Navigate(const QString& address)
{
    RemoveUsedFile();
    address_ = address;
    loaded_ = false;
    // Two calls before the event loop runs may take numbers 1 and 2: Load(1) then finds
    // navigation_ at 2 and returns, and just the second address is loaded.
    const quint64 navigation = ++navigation_;
    QTimer::singleShot(0, this, [this, navigation] { Load(navigation); });
}

void THtmlPrintSystem::Load(quint64 navigation)
{
    if (navigation != navigation_)
        return;
    // The loop runs over a copy, so a listener may add or remove listeners without upsetting the
    // iteration; one removed meanwhile is still called this round.
    for (const auto& [id, listener] : std::vector(progressListeners_))
        listener(*this, 0, 100);
    if (address_.compare(BlankAddress, Qt::CaseInsensitive) == 0)
        document_.clear();
    else {
        // Our own report file; nothing it names is fetched.
        document_.setHtml(TFileUtils::LoadTextFile(address_));
        TReportTableFit::FitColumns(document_, DocumentPrinter::PageTextWidth());
    }
    for (const auto& [id, listener] : std::vector(progressListeners_))
        listener(*this, 100, 100);
    DocumentComplete();
}

void THtmlPrintSystem::DocumentComplete()
{
    // Set before the listeners run, so that one calling Print has it executed at once instead of
    // stored.
    loaded_ = true;
    if (address_.compare(BlankAddress, Qt::CaseInsensitive) != 0) {
        for (const auto& [id, listener] : std::vector(completeListeners_))
            listener(*this);
    }
    if (pending_ != NoCommand) {
        // Emptied before the command runs; otherwise the blank page that follows would run it
        // again on completing.
        const TCommand command = std::exchange(pending_, NoCommand);
        Execute(command);
        Navigate(BlankAddress);
    }
}

void THtmlPrintSystem::Execute(TCommand command)
{
    DocumentPrinter& printer = DocumentPrinter::Current();
    switch (command) {
    case PrintCommand:
        printer.Print(DialogOwner(), document_);
        break;
    case PrintPreviewCommand:
        printer.PrintPreview(DialogOwner(), document_);
        break;
    case PageSetupCommand:
        printer.PageSetup(DialogOwner());
        break;
    case NoCommand:
        break;
    }
}

void THtmlPrintSystem::Print()
{
    if (!loaded_) {
        pending_ = PrintCommand;
        return;
    }
    Execute(PrintCommand);
    Navigate(BlankAddress);
}

void THtmlPrintSystem::PrintPreview()
{
    if (!loaded_) {
        pending_ = PrintPreviewCommand;
        return;
    }
    Execute(PrintPreviewCommand);
    Navigate(BlankAddress);
}

void THtmlPrintSystem::PageSetup()
{
    Navigate(BlankAddress);
    // Load runs from the event loop at the earliest, so the command is in place when the blank
    // page completes.
    pending_ = PageSetupCommand;
}

void THtmlPrintSystem::RemoveUsedFile()
{
    if (!usedFile_.isEmpty())
        QFile::remove(std::exchange(usedFile_, QString()));
}

int THtmlPrintSystem::AddDocumentCompleteListener(TDocumentCompleteListener listener)
{
    completeListeners_.emplace_back(++nextListenerID_, std::move(listener));
    return nextListenerID_;
}

void THtmlPrintSystem::RemoveDocumentCompleteListener(int id)
{
    std::erase_if(completeListeners_, [id](const auto& entry) { return entry.first == id; });
}

int THtmlPrintSystem::AddProgressListener(TProgressListener listener)
{
    progressListeners_.emplace_back(++nextListenerID_, std::move(listener));
    return nextListenerID_;
}

void THtmlPrintSystem::RemoveProgressListener(int id)
{
    std::erase_if(progressListeners_, [id](const auto& entry) { return entry.first == id; });
}
