#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

// Loads HTML documents in the background and prints, previews and sets up pages for them through
// the document printer. A document loads after the caller returned to the event loop, so a command
// asked for before then waits as the pending command and runs once the document has loaded; after a
// print or preview the system goes back to the blank page, and page setup waits for the blank page.
// A document file loaded to be removed after use is removed when the system leaves it: after its print or
// preview, at the next load or page setup, or with the system.
class THtmlPrintSystem : public QObject
{
    Q_OBJECT

public:
    enum TCommand : int { NoCommand = 0, PrintCommand = 6, PrintPreviewCommand = 7, PageSetupCommand = 8 };
    enum class TDocumentFile { Kept, RemovedAfterUse };

    using TDocumentCompleteListener = std::function<void(THtmlPrintSystem& sender)>;
    using TProgressListener = std::function<void(THtmlPrintSystem& sender, int progress, int maximum)>;

    static const QString BlankAddress;

    // owner: the window the dialogs belong to; null takes the application's active window.
    explicit THtmlPrintSystem(QWidget* owner);
    ~THtmlPrintSystem() override;

    // address: a local file name, or "about:blank". Clears the loaded state and the pending command.
    void LoadDocument(const QString& address, TDocumentFile file = TDocumentFile::Kept);
    void Print();
    void PrintPreview();
    void PageSetup();

    bool Loaded() const { return loaded_; }
    const QString& Address() const { return address_; }
    TCommand PendingCommand() const { return pending_; }
    const QTextDocument& Document() const { return document_; }

    // Listeners are called in the order they were added; the answer identifies one for removal.
    int AddDocumentCompleteListener(TDocumentCompleteListener listener);
    void RemoveDocumentCompleteListener(int id);
    int AddProgressListener(TProgressListener listener);
    void RemoveProgressListener(int id);

private:
    void Navigate(const QString& address);
    void RemoveUsedFile();
    void Load(quint64 navigation);
    void DocumentComplete();
    void Execute(TCommand command);
    QWidget* DialogOwner() const;

    QPointer<QWidget> owner_;
    QTextDocument document_;
    QString address_;
    // The document file to remove once the system leaves it; empty for none.
    QString usedFile_;
    bool loaded_ = false;
    TCommand pending_ = NoCommand;
    // Only the last navigation completes; an earlier one still queued is dropped.
    quint64 navigation_ = 0;
    int nextListenerID_ = 0;
    std::vector<std::pair<int, TDocumentCompleteListener>> completeListeners_;
    std::vector<std::pair<int, TProgressListener>> progressListeners_;
};
