/*
 * Runs a Python script as a child process, hands it the input and splits its output into lines,
 * with a time limit on both the start and the run.
 */
#include "PythonReference.h"

#include "TestSupport.h"
#include "WaitBounds.h"

#include <QProcess>

#include <gtest/gtest.h>

QStringList RunPythonReference(const QString& fixture, const QByteArray& input)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {morvallin::test::testDataPath(fixture)});
    if (python.waitForStarted(int(morvallin::test::kStepBound.count()))) {
        python.write(input);
        // Closing the channel signals the end of input; a script that reads to the end would
        // otherwise wait until the time limit.
        python.closeWriteChannel();
    }
    const bool finished = python.waitForFinished(int(morvallin::test::kProgramRunBound.count()));
    if (!finished || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << "reference " << fixture.toStdString()
                      << " failed: " << python.errorString().toStdString() << "\n"
                      << python.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}
