#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a reference script from tests/data with Debian's /usr/bin/python3, feeding it the input on its
// standard input, and answers the lines it printed. A missing interpreter, a missing module or any
// error of the script fails the current test and answers no lines.
QStringList RunPythonReference(const QString& fixture, const QByteArray& input = {});
