#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

// Window and focus helpers of the user-interface thread.
class TUIUtils
{
public:
    // The program's main window, set once it exists; none before.
    static QWidget* MainForm();
    static void SetMainForm(QWidget* form);

    // The window's owner chain (parent windows) is raised first, outermost first, then the window itself.
    static void BringToFrontWithOwners(QWidget* control);
    // Enabled becomes !disabled; with recursive, the same for every child widget.
    static void SetControlDisabled(QWidget* control, bool disabled, bool recursive);

    // Busy periods nest: the hourglass stays until the last one ends, then the program's cursors
    // (the screen's and the main window's) are back as they were before the first.
    static void ShowBusyCursor(bool busy);
    // Runs the call under the busy cursor; the cursor goes back also when the call throws.
    static void RunWithBusyCursor(const std::function<void()>& call);

    // Makes every enclosing tab page current, innermost first, then focuses the control when it can take it.
    static void FocusControl(QWidget* control);
    static void FocusAndSelectAll(QLineEdit* edit);

    // The active window, or the outermost window containing it.
    static QWidget* GetActiveTopLevelForm();
    // count limited to 8..64.
    static int GetDropDownRows(int count);
    // The window that contains the control (the control itself when it is a window); none for none.
    static QWidget* GetParentForm(QWidget* control);
    // The control when given, else the main window when useMainForm, else the active window.
    static QWidget* GetDialogOwner(QWidget* control, bool useMainForm);
    // Read-only edits take the button-face colour, writable ones the window colour.
    static void SetEditReadOnly(QLineEdit* edit, bool readOnly);
    // A minimised window is restored; any other is shown.
    static void ShowForm(QWidget* form);
    // The focused widget is the control or lies inside it.
    static bool ContainsActiveControl(const QWidget* control);
};
