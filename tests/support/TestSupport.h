#pragma once

#include <QString>
#include <QTemporaryDir>

namespace morvallin::test {

// A fresh folder for one test, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Full path of a file name inside the folder.
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Full path of a fixture under tests/data.
QString testDataPath(const QString& relative);

// Whole contents of a file; an empty array when it cannot be read.
QByteArray readFileBytes(const QString& path);

// Writes bytes to a file, replacing it; fails the current test when it cannot.
void writeFileBytes(const QString& path, const QByteArray& bytes);

} // namespace morvallin::test
