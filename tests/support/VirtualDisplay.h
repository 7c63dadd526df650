#pragma once

#include <QProcess>
#include <QString>

namespace morvallin::test
{

// A virtual X server of a test's own. The server picks its display number itself, atomically, so that tests
// started side by side, of this checkout or of another, never share a display and its keyboard focus. It
// listens on the abstract socket alone, which goes with the process: a server ended by a kill leaves no file
// in the shared temporary folder.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    // Ends the server.
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts the server; true once it accepts connections. Fails the current test when Xvfb is missing.
    bool Start();
    // The display's name for DISPLAY (":12"); empty until Start succeeded.
    QString Name() const { return name_; }
    // Ends the server at once, as a session's end or a crash of the server does.
    void Stop();
    bool IsRunning() const { return server_.state() != QProcess::NotRunning; }

private:
    QProcess server_;
    QString name_;
};

} // namespace morvallin::test
