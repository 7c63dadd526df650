#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <atomic>

// Knows whether a modal window, a common dialog or a message box is open, so that windows coming to the
// front can bring it back above them; the program becoming active again does so. The registrations are single
// slots, not stacks: an inner modal window replaces the outer one and clears the slot when it closes.
class TModalFormMonitor final : public QObject
{
    Q_OBJECT

public:
    // The program makes one monitor at start and keeps it; GetInstance never makes one.
    TModalFormMonitor();
    ~TModalFormMonitor() override;

    static TModalFormMonitor* GetInstance();

    // The number of modal windows shown and not yet closed, base windows or not.
    int ModalLevel() const { return modalLevel_.load(std::memory_order_relaxed); }
    bool IsModal() const { return ModalLevel() > 0; }
    bool HasActiveDialog() const { return activeDialog_ != nullptr; }
    bool HasActiveWindow() const { return activeWindow_ != nullptr; }

    QWidget* ActiveModalForm() const { return activeModalForm_; }
    QWidget* ActiveDialog() const { return activeDialog_; }
    QWidget* ActiveWindow() const { return activeWindow_; }

    void SetActiveModalForm(QWidget* form) { activeModalForm_ = form; }
    void SetActiveDialog(QWidget* dialog) { activeDialog_ = dialog; }
    // The owner window of an open message box or folder picker.
    void SetActiveWindow(QWidget* window) { activeWindow_ = window; }

    // Brings the open message box's owner, else the open dialog, else the modal base window, to the
    // front with its chain of owners; nothing when none is registered.
    void BringActiveModalToFront() const;
    // Raises the modal window the user answers now, and its owners, above the program's other windows,
    // leaving the keyboard where it is; nothing when that window is minimised.
    void RaiseTopModal() const;

signals:
    // The first modal window has opened: ModalLevel has left 0.
    void FirstModalOpened();
    // The last modal window open has closed: ModalLevel is back at 0.
    void LastModalClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ModalBegin(QWidget* window);
    void ModalEnd(QWidget* window);

    std::atomic<int> modalLevel_ {0};
    QSet<QWidget*> modalWindows_;
    QPointer<QWidget> activeModalForm_;
    QPointer<QWidget> activeDialog_;
    QPointer<QWidget> activeWindow_;
};
