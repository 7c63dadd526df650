/*
 * Starts an Xvfb process and reads from its output which display it took, giving a test an X
 * server of its own until Stop or the destructor ends it.
 */
#include "VirtualDisplay.h"

#include "WaitBounds.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

namespace morvallin::test
{

VirtualDisplay::~VirtualDisplay()
{
    Stop();
}

bool VirtualDisplay::Start()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    EXPECT_FALSE(xvfb.isEmpty()) << "Xvfb is one of the project's packages";
    // "-displayfd": the server takes the first display free for it and writes its number once it accepts
    // connections.
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start(xvfb,
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-nolisten"), QStringLiteral("unix")});
    const QDeadlineTimer deadline(kStepBound);
    // Waits for a whole line, as the first half of "12" would name display 1; ends early when the
    // server has gone.
    while (!server_.canReadLine() && server_.state() != QProcess::NotRunning && !deadline.hasExpired())
        server_.waitForReadyRead(100);
    bool numbered = false;
    const int number = server_.readLine().trimmed().toInt(&numbered);
    // No output converts to no number, so a server that failed to start gives false and leaves the
    // name as it was.
    if (!numbered)
        return false;
    name_ = QStringLiteral(":%1").arg(number);
    return true;
}

void VirtualDisplay::Stop()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.kill();
    server_.waitForFinished();
}

} // namespace morvallin::test
