/*
 * Installs one component at a time from the build folder into a temporary prefix and examines the
 * files that arrive there. Runs starts each outside program and turns its end into an assertion
 * result that carries the output. The first test follows the names linking menu entry, icon and
 * data file type; the second looks through the program's data folder. The build must be complete
 * beforehand, since cmake --install builds nothing.
 */
#include "TestSupport.h"
#include "WaitBounds.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// Runs a program to its end; its exit code, and what it printed in failure.
::testing::AssertionResult Runs(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Without merging, readAll would return standard output only and lose what a program reports
    // on standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // This is also false when the program could not be started at all, for instance because it is
    // not installed.
    if (!process.waitForFinished(int(kProgramRunBound.count())))
        return ::testing::AssertionFailure() << program.toStdString() << " did not end";
    const QByteArray output = process.readAll();
    // After a crash the exit code means nothing, so the exit status is asked first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return ::testing::AssertionFailure() << program.toStdString() << ": " << output.constData();
    // The output is kept on success too, for a caller that wants to see warnings.
    return ::testing::AssertionSuccess() << output.constData();
}

// What the desktop knows of the program once it is installed into a fresh folder: an entry in the
// applications menu that opens data files, its icon and the data files' type.
TEST(DesktopInstallTest, TheInstallHoldsAValidEntryItsIconAndTheDataFilesType)
{
    TempDir prefix;
    ASSERT_TRUE(Runs(QStringLiteral(MORVALLIN_CMAKE),
        {QStringLiteral("--install"), QStringLiteral(MORVALLIN_BUILD_DIR), QStringLiteral("--prefix"),
            prefix.path(), QStringLiteral("--component"), QStringLiteral("desktop")}));
    const QDir share(prefix.file(QStringLiteral("share")));

    const QString entry = share.filePath(QStringLiteral("applications/morvallinpimFile.desktop"));
    // Held in a variable because its message is checked as well as its outcome.
    const ::testing::AssertionResult validated = Runs(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validated);
    // The validator can print warnings and still exit with 0.
    EXPECT_STREQ(validated.message(), "") << "no warnings";
    const QString text = QString::fromUtf8(readFileBytes(entry));
    const QString program = prefix.file(QStringLiteral("bin/morvallinpim"));
    // The line breaks on both sides make this match a whole line. The path holds the prefix chosen
    // at the install, arg() replaces %1 and leaves %f alone, and the -- keeps a file name starting
    // with a dash from being read as an option.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"%1\" -- %f\n").arg(program))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nMimeType=application/x-morvallinpimfile;\n")))
        << text.toStdString();
    // The entry gives a bare name; the icon theme's folders and the suffix lead from it to the
    // file read next.
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=morvallinpim\n"))) << text.toStdString();

    const QByteArray icon
        = readFileBytes(share.filePath(QStringLiteral("icons/hicolor/scalable/apps/morvallinpim.svg")));
    EXPECT_TRUE(icon.contains("<svg ")) << "the icon the entry names";

    const QByteArray package
        = readFileBytes(share.filePath(QStringLiteral("mime/packages/morvallinpimFile.xml")));
    // This must be the very type the entry lists under MimeType, or .mor files would not lead to
    // the program.
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-morvallinpimfile\">"))
        << package.constData();
    EXPECT_TRUE(package.contains("<glob pattern=\"*.mor\"/>")) << package.constData();
    EXPECT_TRUE(package.contains("<comment>MorvallinPIM data file</comment>")) << package.constData();
    // The desktop's database of the install's types, built at the install, knows the data files.
    EXPECT_TRUE(readFileBytes(share.filePath(QStringLiteral("mime/globs2")))
                    .contains(":application/x-morvallinpimfile:*.mor"));
    // This index leads from the type to the entry that opens it.
    EXPECT_TRUE(readFileBytes(share.filePath(QStringLiteral("applications/mimeinfo.cache")))
                    .contains("application/x-morvallinpimfile=morvallinpimFile.desktop;"));
}

// The program's read-only data beside it, and nothing of the checkout's own bookkeeping.
TEST(DesktopInstallTest, TheInstallHoldsTheDataFilesOnly)
{
    TempDir prefix;
    // Unspecified is CMake's name for the component of install rules that name none.
    ASSERT_TRUE(Runs(QStringLiteral(MORVALLIN_CMAKE),
        {QStringLiteral("--install"), QStringLiteral(MORVALLIN_BUILD_DIR), QStringLiteral("--prefix"),
            prefix.path(), QStringLiteral("--component"), QStringLiteral("Unspecified")}));
    const QDir data(prefix.file(QStringLiteral("share/morvallinpim")));
    // These two checks also keep an empty or absent folder from passing the search for hidden
    // files below.
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("Language/English.tip"))).isFile());
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("Language/English/Help"))).isDir());
    QStringList hidden;
    // Without QDir::Hidden the iterator would skip the very names looked for, and without
    // NoDotAndDotDot every folder would add its own dot entries.
    for (QDirIterator it(data.path(), QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot,
             QDirIterator::Subdirectories);
         it.hasNext();)
        if (it.nextFileInfo().fileName().startsWith(u'.'))
            hidden.append(data.relativeFilePath(it.filePath()));
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u' ').toStdString();
}

} // namespace
} // namespace morvallin::test
