/*
 * Runs the program in a home folder of its own and lets a test act on it from outside, as a user
 * and a desktop would. The display comes up first, then the window manager if one is wanted, then
 * the program, and the destructor takes them down the other way round. Windows are found and
 * handled by short runs of X tools, whose printed text is parsed here. The data file is read
 * beside the program, and its close mark tells whether the program holds it. As nothing reports
 * when the program has reacted, steps that change windows poll for the expected state.
 */
#include "ProgramOnDisplay.h"

#include "SqliteDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

namespace morvallin::test
{

bool Eventually(const std::function<bool()>& condition, int milliseconds)
{
    // The conversion picks the overload that takes a duration; passing the plain int would call
    // this function again without end.
    return Eventually(condition, std::chrono::milliseconds(milliseconds));
}

namespace
{

// The window manager's own settings, not the machine's: a new window takes the focus, the mouse moves none.
const char* const kOpenboxSettings = R"(<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
</openbox_config>
)";

} // namespace

// The data file's path is built from home_, which has to stay declared before dataFile_ in the
// class, as members are initialised in that order.
ProgramOnDisplay::ProgramOnDisplay(WindowManager windowManager)
    : windowManagerKind_(windowManager)
    , dataFile_(home_.file(QStringLiteral("Demo.mor")))
{
    program_.setProcessChannelMode(QProcess::MergedChannels);
    // An ASSERT returns from the function and cannot be used in a constructor, so a failed copy is
    // recorded as a failure and the object is still built.
    EXPECT_TRUE(QFile::copy(QStringLiteral(MORVALLIN_DEMO_FILE), dataFile_));
    QFile::setPermissions(dataFile_, QFile::ReadOwner | QFile::WriteOwner);
}

// The clients end before the server they are connected to. Each is waited for, as a QProcess must
// not be destroyed while its process runs.
ProgramOnDisplay::~ProgramOnDisplay()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.kill();
        windowManager_.waitForFinished();
    }
    StopServer();
}

bool ProgramOnDisplay::Start(const std::function<bool()>& answerFirstBox)
{
    if (!display_.Start())
        return false;
    if (windowManagerKind_ == WindowManager::Openbox && !StartWindowManager())
        return false;
    return StartAgain(answerFirstBox);
}

bool ProgramOnDisplay::StartAgain(const std::function<bool()>& answerFirstBox)
{
    // Built anew for each start, so that it carries the display's present name and the variables
    // set since.
    program_.setProcessEnvironment(Environment());
    program_.start(QStringLiteral(MORVALLIN_PROGRAM), {dataFile_});
    // Called right after the process is launched, so the callback itself has to wait for its box
    // to appear.
    if (answerFirstBox && !answerFirstBox())
        return false;
    // The windows come up after the file is open, the tip last.
    const QString tip = QStringLiteral("Tip of the Day");
    if (!Eventually([&] { return CloseMark() != QLatin1String("-1"); }, kProgramRunBound)
        || !Eventually([&] { return VisibleWindows(tip) == 1; }, kProgramRunBound))
        return false;
    // A reminder due at the start may show meanwhile: what counts is that the tip has gone.
    PressKeys(tip, {QStringLiteral("Escape")}, VisibleWindows() - 1);
    return Eventually([&] { return VisibleWindows(tip) == 0; });
}

// Also serves after StopServer: a display that has ended is started again, and the window manager
// with it. On a display still running both are left as they are. The tip of the day is not closed
// here, so it may count among the visible windows later.
bool ProgramOnDisplay::Launch()
{
    if (!display_.IsRunning()) {
        if (!display_.Start())
            return false;
        if (windowManagerKind_ == WindowManager::Openbox && !StartWindowManager())
            return false;
    }
    program_.setProcessEnvironment(Environment());
    program_.start(QStringLiteral(MORVALLIN_PROGRAM), {dataFile_});
    // The window is looked for only once the file is held, and each of the two waits has the full
    // bound to itself.
    return Eventually([&] { return CloseMark() != QLatin1String("-1"); }, kProgramRunBound)
        && Eventually(
            [&] { return VisibleWindows(QStringLiteral("MorvallinPIM -")) == 1; }, kProgramRunBound);
}

bool ProgramOnDisplay::StartWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    EXPECT_FALSE(openbox.isEmpty()) << "openbox is one of the project's packages";
    // One that ran on an X server since ended may not have noticed it yet.
    if (windowManager_.state() != QProcess::NotRunning) {
        // A QProcess that still counts as running refuses a new start, so the old one has to be
        // gone first.
        windowManager_.kill();
        windowManager_.waitForFinished();
    }
    const QString settings = home_.file(QStringLiteral("openbox.xml"));
    writeFileBytes(settings, kOpenboxSettings);
    windowManager_.setProcessEnvironment(Environment());
    windowManager_.setProcessChannelMode(QProcess::MergedChannels);
    windowManager_.start(
        openbox, {QStringLiteral("--config-file"), settings, QStringLiteral("--sm-disable")});
    // Ready once it has announced itself on the root window.
    return Eventually([&] {
        // While the property is not set, xprop prints a line without "window id", and the poll
        // asks again.
        return RunTool(
            QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
            .contains(QLatin1String("window id"));
    });
}

void ProgramOnDisplay::SetEnvironment(const QString& name, const QString& value)
{
    // Only stored here; it takes effect when the next process is given its environment, the X
    // tools included.
    extraEnvironment_.insert(name, value);
}

void ProgramOnDisplay::SetOutputFile(const QString& path)
{
    // QProcess opens the file at the next start, so a program already running is not redirected.
    // The merged channels set in the constructor bring the errors along.
    program_.setStandardOutputFile(path);
}

// The order decides who wins. A test's own variables replace the base ones, but the removals and
// the two inserts after them replace the test's: a DISPLAY set through SetEnvironment has no
// effect, so the program cannot end up on the desktop of the machine.
QProcessEnvironment ProgramOnDisplay::Environment() const
{
    QProcessEnvironment environment = programEnvironment(home_.path());
    environment.insert(extraEnvironment_);
    for (const char* name : {"WAYLAND_DISPLAY", "SESSION_MANAGER"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), display_.Name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QString ProgramOnDisplay::Output()
{
    // Reading empties the buffer: a second call returns only what has been written since the
    // first.
    return QString::fromLocal8Bit(program_.readAll());
}

void ProgramOnDisplay::StopServer()
{
    display_.Stop();
}

QString ProgramOnDisplay::RunXdotool(const QStringList& arguments)
{
    return RunTool(QStringLiteral("xdotool"), arguments);
}

// Blocks until the tool ends and returns its standard output alone. A tool that is missing, fails
// or is killed gives an empty or partial text instead of an error, which the callers take as
// "nothing found".
QString ProgramOnDisplay::RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(tool, arguments);
    // A wait for a window that never comes (xdotool's --sync) ends with the time allowed.
    if (!process.waitForFinished(int(kStepBound.count()))) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Builds for example "search --onlyvisible --all --pid 1234 --name Options". With --all a window
// has to match both the process and the title; xdotool would otherwise accept either. The title
// comes last so that callers can append a further command, which then acts on the first window
// found.
QStringList ProgramOnDisplay::WindowSearch(const QString& title, bool onlyVisible) const
{
    QStringList search {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
        QString::number(program_.processId()), QStringLiteral("--name"), title};
    if (onlyVisible)
        search.insert(1, QStringLiteral("--onlyvisible"));
    return search;
}

int ProgramOnDisplay::VisibleWindows(const QString& title)
{
    return int(VisibleWindowIds(title).size());
}

QStringList ProgramOnDisplay::VisibleWindowIds(const QString& title)
{
    // Skipping empty parts matters for no match: splitting an empty output would otherwise give
    // one empty id and a count of 1.
    return RunXdotool(WindowSearch(title)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// In the sample line below, the part after the first "_NET_WM_WINDOW_TYPE_" is "DIALOG, ", and
// cutting at the comma leaves "DIALOG". The name of the property itself does not split the text,
// as a bracket follows it and not an underscore. A window without the property gets an empty type,
// so the result begins with a space.
QString ProgramOnDisplay::WindowKind(const QString& id)
{
    // A popup (menu) passes the window manager by: "Override Redirect State: yes".
    const bool popup = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id})
                           .contains(QLatin1String("Override Redirect State: yes"));
    // "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_WINDOW_TYPE_NORMAL"
    const QString type = popup
        ? QStringLiteral("POPUP")
        : RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")})
              .section(QStringLiteral("_NET_WM_WINDOW_TYPE_"), 1, 1)
              .section(QLatin1Char(','), 0, 0)
              .trimmed();
    return type + QLatin1Char(' ') + RunXdotool({QStringLiteral("getwindowname"), id}).trimmed();
}

// The expected number is worked out by the caller before any key is sent: with two windows
// visible, a key that opens a dialog is given 3. For keys that open or close nothing the count
// holds from the beginning, so true then says nothing about their effect.
bool ProgramOnDisplay::PressKeys(const QString& title, const QStringList& keys, int windowsAfter)
{
    RunXdotool(WindowSearch(title) + QStringList {QStringLiteral("windowfocus"), QStringLiteral("--sync")});
    PressKeys(keys);
    return Eventually([&] { return VisibleWindows() == windowsAfter; });
}

void ProgramOnDisplay::Focus(const QString& id)
{
    RunXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
}

void ProgramOnDisplay::PressKeys(const QStringList& keys)
{
    for (const QString& key : keys) {
        RunXdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"), key});
        // Gives the program time to react before the next key: in "alt+t", "i" the menu has to be
        // open when the "i" arrives. Three keys thus take at least 900 ms.
        QThread::msleep(300);
    }
}

bool ProgramOnDisplay::Click(
    const QString& title, int x, int y, int button, int clicks, const QStringList& keys, int windowsAfter)
{
    // The "%1" is for xdotool, not for QString::arg: it stands for the first window of the search,
    // and x and y count from that window's corner. The click then goes to wherever the pointer is.
    RunXdotool(WindowSearch(title)
        + QStringList {QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("%1"),
            QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("--repeat"),
            QString::number(clicks), QString::number(button)});
    // Lets the click move the focus or open its menu before the keys follow.
    QThread::msleep(300);
    PressKeys(keys);
    return Eventually([&] { return VisibleWindows() == windowsAfter; });
}

void ProgramOnDisplay::Type(const QString& text)
{
    // The time for a tool run applies to the whole text. At 20 ms a character, 100 characters need
    // about two seconds, and a text that exceeds the bound is cut off.
    RunXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

QString ProgramOnDisplay::FirstWindow(const QString& title)
{
    // value(0) gives an empty string when nothing matches, which the callers test for.
    return RunXdotool(WindowSearch(title)).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
}

void ProgramOnDisplay::Activate(const QString& title)
{
    // Minimised windows too: the window manager brings them back.
    RunXdotool(WindowSearch(title, false)
        + QStringList {QStringLiteral("windowactivate"), QStringLiteral("--sync")});
}

void ProgramOnDisplay::Minimise(const QString& title)
{
    RunXdotool(
        WindowSearch(title) + QStringList {QStringLiteral("windowminimize"), QStringLiteral("--sync")});
}

QString ProgramOnDisplay::ActiveWindowTitle()
{
    // The first command hands the window it finds to the second. If it finds none, nothing is
    // printed and the title is empty.
    return RunXdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}).trimmed();
}

QStringList ProgramOnDisplay::StackedWindows()
{
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x200008, 0x400007"
    const QString stacking = RunTool(
        QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QStringList titles;
    const QRegularExpression windowId(QStringLiteral("0x[0-9a-f]+"));
    // The ids come in hexadecimal and are passed on in decimal: 0x200008 becomes 2097160. There is
    // no filter by process, so a managed window of another client on this display would be listed
    // too.
    for (const QRegularExpressionMatch& id : windowId.globalMatch(stacking))
        titles.append(
            RunXdotool({QStringLiteral("getwindowname"), QString::number(id.captured().toULong(nullptr, 16))})
                .trimmed());
    return titles;
}

QStringList ProgramOnDisplay::WindowStates(const QString& title)
{
    const QString window = FirstWindow(title);
    if (window.isEmpty())
        return {};
    // "_NET_WM_STATE(ATOM) = _NET_WM_STATE_ABOVE, _NET_WM_STATE_FOCUSED"
    const QString states
        = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")});
    // The sample above gives two entries. When the property is not set the output has no "=", so
    // the section is empty and so is the list.
    return states.section(QLatin1Char('='), 1).simplified().split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

QRect ProgramOnDisplay::WindowGeometry(const QString& title)
{
    const QString window = FirstWindow(title);
    if (window.isEmpty())
        return {};
    // "WINDOW=4194311\nX=390\nY=259\nWIDTH=482\nHEIGHT=324\nSCREEN=0"
    QHash<QString, int> values;
    for (const QString& line :
        RunXdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
    // The sample gives a rectangle at (390, 259) of 482 by 324. A key that was not printed counts
    // as 0, so a failed query ends as an empty rectangle.
    return {values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
        values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT"))};
}

QRect ProgramOnDisplay::WindowFrame(const QString& title)
{
    const QRect client = WindowGeometry(title);
    if (client.isEmpty())
        return {};
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 21, 4": left, right, top, bottom
    const QStringList extents = RunTool(QStringLiteral("xprop"),
        {QStringLiteral("-id"), FirstWindow(title), QStringLiteral("_NET_FRAME_EXTENTS")})
                                    .section(QLatin1Char('='), 1)
                                    .split(QLatin1Char(','));
    // Without a window manager nothing sets the extents; the text then has no "=" and splits into
    // one empty part, and the client area stands for the whole window.
    if (extents.size() != 4)
        return client;
    const auto extent = [&extents](int index) { return extents[index].trimmed().toInt(); };
    // The left and top edges move outwards by subtraction. With the extents above, a client at
    // (390, 259) of 482 by 324 becomes a frame at (389, 238) of 484 by 349.
    return client.adjusted(-extent(0), -extent(2), extent(1), extent(3));
}

QRect ProgramOnDisplay::Screen()
{
    // "1280 1024"
    const QStringList size = RunXdotool({QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
    return size.size() == 2 ? QRect(0, 0, size[0].toInt(), size[1].trimmed().toInt()) : QRect();
}

// Opens the file read-only and turns every failure, a lock held by the program among them, into an
// empty answer. CloseMark relies on that. No busy timeout is set, so a locked file is reported at
// once and the callers' polling does the waiting.
QString ProgramOnDisplay::Query(const char* sql) const
{
    sqlite3* db = nullptr;
    QString answer;
    if (sqlite3_open_v2(QFile::encodeName(dataFile_).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when the open fails, so it is closed on both paths, and
    // after the statement is finalized, as an open statement would keep the connection from
    // closing.
    sqlite3_close(db);
    return answer;
}

void ProgramOnDisplay::ChangeFile(const QString& sql) const
{
    // The database object is a temporary and gone at the end of this statement, so it does not
    // stay beside a program started next.
    TSqliteDatabase(dataFile_, TSqliteDatabase::TOpenMode::Existing).Exec(sql);
}

int ProgramOnDisplay::ContactCount() const
{
    // An unreadable file counts as 0 contacts, the same as an empty table.
    return Query("SELECT COUNT(*) FROM T_Contact").toInt();
}

QString ProgramOnDisplay::QueryValue(const QString& sql) const
{
    // Through the engine: text comparisons use the collation it registers.
    return TSqliteDatabase(dataFile_, TSqliteDatabase::TOpenMode::Existing).QueryValue(sql);
}

::testing::AssertionResult ProgramOnDisplay::EndedBy(int signalNumber)
{
    // On Unix, QProcess reports a death by signal as CrashExit and gives the signal's number as
    // the exit code. For SIGTERM that is CrashExit with 15; a program that caught the signal and
    // exited with status 15 would not pass. Meaningful only once the process has ended.
    const bool signalled = program_.exitStatus() == QProcess::CrashExit;
    const int expected = signalNumber != 0 ? signalNumber : 1;
    if (signalled == (signalNumber != 0) && program_.exitCode() == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << (signalled ? "killed by signal " : "exited with status ") << program_.exitCode();
}

QStringList ProgramOnDisplay::RuntimeFiles() const
{
    return FilesBelow(home_.file(QStringLiteral(".runtime")));
}

QStringList ProgramOnDisplay::KeptReportFiles() const
{
    return FilesBelow(home_.file(QStringLiteral(".config/MorvallinPIM/Report/Files")));
}

QStringList ProgramOnDisplay::FilesBelow(const QString& folder)
{
    const QDir top(folder);
    QStringList files;
    // System is needed for sockets, which are neither files nor folders to the iterator, and
    // Hidden for names that begin with a dot. A folder that does not exist gives an empty list.
    QDirIterator found(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (found.hasNext())
        files.append(top.relativeFilePath(found.next()));
    return files;
}

QString ProgramOnDisplay::DataFileIdentity() const
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(dataFile_).constData(), &status) != 0)
        return {};
    // Device and inode together name one file: writing into it keeps them, while a new file put in
    // its place has another inode.
    return QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino);
}

QString ProgramOnDisplay::JournalState() const
{
    // The file information is made anew for each call, so no cached size or time is returned. With
    // no journal the size is 0 and the time empty, which differs from the state once one exists.
    const QFileInfo journal(dataFile_ + QStringLiteral("-journal"));
    return QString::number(journal.size()) + QLatin1Char(' ')
        + journal.lastModified().toString(Qt::ISODateWithMs);
}

QString ProgramOnDisplay::CloseMark() const
{
    return Query("SELECT C_CloseOK FROM T_Common");
}

QString ProgramOnDisplay::IntegrityCheck() const
{
    // Through the engine: the indexes use the collation it registers.
    return TSqliteDatabase(dataFile_, TSqliteDatabase::TOpenMode::Existing)
        .QueryValue(QStringLiteral("PRAGMA integrity_check"));
}

QString ProgramOnDisplay::SettingsFileName() const
{
    return home_.file(QStringLiteral(".config/MorvallinPIM/morvallinpim.ini"));
}

void ProgramOnDisplay::WriteSettings(const QByteArray& text) const
{
    // Before the program's first start the folder may not exist yet; mkpath also succeeds when it
    // does.
    QDir().mkpath(QFileInfo(SettingsFileName()).path());
    writeFileBytes(SettingsFileName(), text);
}

QStringList ProgramOnDisplay::AutoBackups() const
{
    QStringList backups;
    // Each question mark stands for exactly one character: "Demo-123456.mor" matches, while the
    // data file "Demo.mor" in the same home does not.
    QDirIterator found(
        home_.path(), {QStringLiteral("Demo-??????.mor")}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        backups.append(found.next());
    return backups;
}

} // namespace morvallin::test
