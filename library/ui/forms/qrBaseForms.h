#pragma once

#include <QDialog>
#include <QFrame>

// Runs the window modally while the modal-window monitor knows it as the active modal form; the result.
// Once an end from outside has begun the window is not shown and the result is Rejected, as by Escape.
int ShowModalRegistered(QDialog* form);

// The base of the program's windows. A window translates itself into the loaded language before it is
// first shown (its children exist by then), stays above its owner window, and registers with the
// modal-window monitor while it runs modally. Enter presses the button that has the focus, else the
// button made the default one, if any: never another button, whatever had the focus before. Once an end
// from outside has begun (TUIUtils::IsEndingFromOutside) no window is shown, nor made on the display to be
// shown: the display may be gone, and the end needs none.
class TqrBaseForm : public QDialog
{
    Q_OBJECT

public:
    explicit TqrBaseForm(QWidget* owner = nullptr);

    // Runs the window modally; returns the dialog result.
    virtual int ShowModal();
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TakeButtonsOutOfAutoDefault();

    bool translated_ = false;
};

// Makes the window a top-level window with a taskbar button of its own and no owner window, which the
// owner still frees.
void MakeAppWindow(QDialog& window, QWidget* owner);

// A window with a taskbar button of its own: it has no owner window, yet the owner still frees it.
class TqrAppWindowBaseForm : public TqrBaseForm
{
    Q_OBJECT

public:
    explicit TqrAppWindowBaseForm(QWidget* owner = nullptr);
};

// A frame that translates itself into the loaded language before it is first shown.
class TqrBaseFrame : public QFrame
{
    Q_OBJECT

public:
    explicit TqrBaseFrame(QWidget* owner = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    bool translated_ = false;
};
