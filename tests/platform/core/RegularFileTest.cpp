/*
 * Runs one opening call over a table of paths in a temporary folder: a plain file, a missing name,
 * a pipe, a folder, a device, and links to the file and the pipe. Rows with contents must open and
 * read back in full; rows without must give a null file and the exact cause.
 */
#include "RegularFile.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

// Every entry that is no regular file is refused at once; a pipe without a writer would otherwise hold
// the open, and the test, for ever.
TEST(RegularFile, OnlyARegularFileOpensAndNothingElseWaits)
{
    TempDir dir;
    const QString text = dir.file(QStringLiteral("text.txt"));
    writeFileBytes(text, "words");
    const QString pipe = dir.file(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // QFile::link makes symbolic links on Unix, so these rows show that the target's type decides,
    // not the link's.
    ASSERT_TRUE(QFile::link(text, dir.file(QStringLiteral("to-text"))));
    ASSERT_TRUE(QFile::link(pipe, dir.file(QStringLiteral("to-pipe"))));
    const struct {
        const char* name;
        QString path;
        QByteArray contents; // empty: refused
        // Compared only on refusal; the rows that open leave it empty.
        const char* cause;
    } cases[] = {
        {"regular file", text, "words", ""},
        {"link to a regular file", dir.file(QStringLiteral("to-text")), "words", ""},
        {"missing", dir.file(QStringLiteral("missing")), "", "No such file or directory"},
        {"pipe", pipe, "", "Not a regular file"},
        {"link to a pipe", dir.file(QStringLiteral("to-pipe")), "", "Not a regular file"},
        {"folder", dir.path(), "", "Not a regular file"},
        {"device", QStringLiteral("/dev/null"), "", "Not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString cause;
        const std::unique_ptr<QFile> file = TRegularFile::OpenForReading(c.path, &cause);
        // Empty contents select the refused branch, so an empty regular file cannot be a row of
        // this table.
        if (c.contents.isEmpty()) {
            EXPECT_EQ(file, nullptr);
            EXPECT_EQ(cause, QLatin1String(c.cause));
            continue;
        }
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->size(), c.contents.size());
        EXPECT_EQ(file->readAll(), c.contents);
    }
}

} // namespace
