#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>

// Knows whether a modal window, a common dialog or a message box is open, so that windows coming to the
// front can bring it back above them; the program becoming active again does so. The registrations are single
// slots, not stacks: an inner modal window replaces the outer one and clears the slot when it closes.
// Whatever activates a window that a modal one blocks, the modal one takes the keyboard instead: Qt drops
// every key that reaches a blocked window, and passes the keyboard on by itself only from a window blocked by
// one modal to the whole program.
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
    // front with its chain of owners; nothing when none is registered. The message box over that owner, or
    // the dialog (or the question over it), is activated; a modal base window keeps the keyboard where it is.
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
    // The modal window that blocks window, as Qt blocks it: from the newest modal window open to the
    // oldest, none once one is window or owns it, else the first one modal to the whole program or modal to
    // its owners and sharing one with window (window counts among its own owners); none when window is not
    // blocked.
    QWidget* BlockingModal(const QWidget* window) const;
    // Activates window, or the modal window that blocks it.
    void ActivateAnswering(QWidget* window) const;

    std::atomic<int> modalLevel_ {0};
    // In the order they opened.
    QList<QWidget*> modalWindows_;
    QPointer<QWidget> activeModalForm_;
    QPointer<QWidget> activeDialog_;
    QPointer<QWidget> activeWindow_;
};
