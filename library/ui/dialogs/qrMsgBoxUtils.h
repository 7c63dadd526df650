#pragma once

#include <QString>

#include <exception>

class QWidget;

// Flags of the program's message boxes.
enum TqrMsgBoxFlag : int {
    MsgBoxTaskModal = 1, // no owner window; modal to the whole program
    MsgBoxTopMost = 2, // stays above other windows
};

// The program's message boxes, captioned with the application title. The window that asks is, in this
// order: none for a task-modal box, the given window, the active window, the main window; a box that is
// not task-modal with none of them is an assertion failure. The box opens over a window the user sees
// (TUIUtils::GetShownOwner; a task-modal box too, while it stays modal to the whole program), which is
// registered with the modal-window monitor while the box is open.
class TMsgBoxUtils
{
public:
    static void ShowInformation(const QString& text, QWidget* parent = nullptr, int flags = 0);
    static void ShowWarning(const QString& text, QWidget* parent = nullptr, int flags = 0);
    // defaultButton: 1 (or 0) Yes, 2 No.
    static bool AskYesNo(
        const QString& text, int defaultButton = 1, QWidget* parent = nullptr, int flags = 0);
    // 1 Yes, 2 No, 3 Cancel; defaultButton 1 (or 0) to 3 as the answers.
    static int AskYesNoCancel(
        const QString& text, int defaultButton = 1, QWidget* parent = nullptr, int flags = 0);

    // A yes/no question in the message form with the "don't show again" check box bound to dontShowAgain;
    // true when Yes was chosen.
    static bool Confirm(const QString& text, bool& dontShowAgain, QWidget* control = nullptr);

    // Tells of a failure in a warning box. The program's own exceptions carry a text written for the user,
    // which is shown; a broken internal contract or another library's exception is told in words, naming
    // the command that failed by its caption (action, accelerator and dots left out; none: what the
    // program was doing), with its own text in the box's details.
    static void ShowFailure(
        const std::exception& error, const QString& action, QWidget* parent = nullptr, int flags = 0);
};
