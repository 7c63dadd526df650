#pragma once

#include "TestSupport.h"
#include "VirtualDisplay.h"
#include "WaitBounds.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace morvallin::test
{

// Polls until the condition holds, at most the given milliseconds; Eventually with one of the bounds of
// WaitBounds.h says what the wait is for.
bool Eventually(const std::function<bool()>& condition, int milliseconds);

// What runs beside the program on its display: nothing, or a window manager that frames, stacks, focuses
// and places the windows as a desktop's does.
enum class WindowManager { None, Openbox };

// The program as a user runs it: on a virtual X server of its own, over a copy of the demo file, with a
// home, XDG folders and a runtime folder of its own, so that nothing else running on the machine meets it.
class ProgramOnDisplay
{
public:
    explicit ProgramOnDisplay(WindowManager windowManager = WindowManager::None);
    ~ProgramOnDisplay();
    ProgramOnDisplay(const ProgramOnDisplay&) = delete;
    ProgramOnDisplay& operator=(const ProgramOnDisplay&) = delete;

    // Sets a variable of the program's environment; before Start.
    void SetEnvironment(const QString& name, const QString& value);
    // Sends the program's output, its errors with it, to the file (a pipe too) instead of Output; before
    // Start.
    void SetOutputFile(const QString& path);
    // A file in the program's home folder.
    QString HomeFile(const QString& name) const { return home_.file(name); }
    // Starts the X server and the program; true once the program holds its data file and shows its main
    // window, with the tip of the day that comes up at a first start closed. A box the program shows as it
    // comes up, before the tip, is for answerFirstBox to answer (when given); false from it fails the start
    // at once.
    bool Start(const std::function<bool()>& answerFirstBox = {});
    // Starts the program again on the same display and over the same home, once it has ended; true as for
    // Start.
    bool StartAgain(const std::function<bool()>& answerFirstBox);
    // Starts the X server, when it does not run, and the program, without waiting for its start to settle:
    // true once the program holds its data file and shows its main window, whatever it still reads or
    // shows after.
    bool Launch();
    QProcess& Program() { return program_; }
    // The program's output so far.
    QString Output();
    // Ends the X server, as a session's end or a crash of the server does.
    void StopServer();
    // Gives the focus to the program's window whose title contains title (no window manager does), then
    // sends it key presses (xdotool's names, "ctrl+n"); true once the number of the program's visible
    // windows has become windowsAfter.
    bool PressKeys(const QString& title, const QStringList& keys, int windowsAfter);
    // Gives the focus to the program's window of that id (no window manager does).
    void Focus(const QString& id);
    // Clicks button (1 left, 3 right) clicks times at x, y inside the program's window whose title matches
    // title (a pattern), then presses keys where the focus is; true once the number of the program's
    // visible windows has become windowsAfter.
    bool Click(const QString& title, int x, int y, int button, int clicks, const QStringList& keys,
        int windowsAfter);
    // Presses the keys where the focus is, as a user does who looks at no window in particular.
    void PressKeys(const QStringList& keys);
    // Types the text into the control that has the focus.
    void Type(const QString& text);
    // Asks the window manager to activate the program's first window whose title contains title, shown or
    // minimised, or to minimise its first visible one.
    void Activate(const QString& title);
    void Minimise(const QString& title);
    // The title of the window the window manager holds active; empty when none is.
    QString ActiveWindowTitle();
    // The titles of the program's managed windows, bottom to top as the window manager stacks them.
    QStringList StackedWindows();
    // The window manager's states of the first visible window whose title contains title
    // ("_NET_WM_STATE_ABOVE" ...).
    QStringList WindowStates(const QString& title);
    // Where that window's client area stands on the screen; empty when no such window is visible.
    QRect WindowGeometry(const QString& title);
    // The same with the frame the window manager draws around it.
    QRect WindowFrame(const QString& title);
    // The screen of the display, at (0, 0).
    QRect Screen();
    // The program's visible windows whose title contains title (a pattern); all of them for an empty one.
    int VisibleWindows(const QString& title = {});
    // The ids of those windows.
    QStringList VisibleWindowIds(const QString& title = {});
    // What the window is: POPUP for one the window manager has no say on (a menu), else the last part of
    // the type the program gave it; then its title ("DIALOG Options", "POPUP MorvallinPIM").
    QString WindowKind(const QString& id);

    // Runs the statements on the data file; before Start, as the program holds the file while it runs.
    void ChangeFile(const QString& sql) const;
    // The contacts in the data file; readable while the program does not hold it.
    int ContactCount() const;
    // The first column of the first row the query returns from the data file; empty for none.
    QString QueryValue(const QString& sql) const;
    // The program has ended as an end from outside ends it: by the signal, or with status 1 for 0 (the
    // display lost).
    ::testing::AssertionResult EndedBy(int signalNumber);
    // The files and folders left in the program's runtime folder, below it too (the single-instance lock and
    // socket while it runs), by their paths from there.
    QStringList RuntimeFiles() const;
    // The report files kept in the folder of the program's written files, by their paths from there.
    QStringList KeptReportFiles() const;
    // Which file the data file's name stands for: a file rebuilt under that name (a repair) is another.
    QString DataFileIdentity() const;
    // The size and time of the data file's rollback journal, which an exclusive open keeps between
    // writes: it changes when a write begins.
    QString JournalState() const;
    // The data file's mark of a close that finished ("-1"); empty while the program holds the file.
    QString CloseMark() const;
    // The first line of the engine's integrity check of the data file: "ok" for a sound file.
    QString IntegrityCheck() const;
    QString SettingsFileName() const;
    // Writes the settings file the program reads as it starts; before Start.
    void WriteSettings(const QByteArray& text) const;
    // The automatic backups of the data file, made at its complete close.
    QStringList AutoBackups() const;

private:
    static QStringList FilesBelow(const QString& folder);
    QString Query(const char* sql) const;
    QProcessEnvironment Environment() const;
    QString RunXdotool(const QStringList& arguments);
    QString RunTool(const QString& tool, const QStringList& arguments);
    QStringList WindowSearch(const QString& title, bool onlyVisible = true) const;
    QString FirstWindow(const QString& title);
    bool StartWindowManager();

    TempDir home_;
    QProcessEnvironment extraEnvironment_;
    WindowManager windowManagerKind_;
    QString dataFile_;
    VirtualDisplay display_;
    QProcess windowManager_;
    QProcess program_;
};

} // namespace morvallin::test
