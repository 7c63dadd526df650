/*
 * Checks what the shell helpers pass to the desktop and what they write into the user's folders.
 * The first tests give links, mail addresses and file names to TShellUtils and inspect the URLs
 * the launcher recorded. The later ones create shortcuts and file associations, which are plain
 * files here, and compare the .desktop, MIME package and mimeapps.list contents with the expected
 * text. Reading, removing and failing to replace such files are covered as well.
 */
#include "ShellLauncher.h"
#include "TestSupport.h"
#include "qrShellUtils.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>


using morvallin::test::EnvironmentScope;
using morvallin::test::FileSizeLimit;
using morvallin::test::readFileBytes;
using morvallin::test::TempDir;

namespace
{

// Points the home and XDG folders at a temporary folder and records what is handed to the desktop.
class ShellUtilsTest : public ::testing::Test
{
protected:
    TempDir home_;
    // Must stay below home_, whose path it uses. Members are destroyed in reverse order, so the
    // environment scope ends before the folder object does.
    EnvironmentScope homeFolders_ {
        {{"HOME", home_.path()}, {"XDG_DATA_HOME", home_.file(QStringLiteral("data"))},
            {"XDG_CONFIG_HOME", home_.file(QStringLiteral("config"))}}};
    RecordingShellLauncher launcher_;
};

TEST_F(ShellUtilsTest, OpensOnlyWebAndMailLinks)
{
    const struct {
        const char* given;
        const char* opened; // empty when refused
    } cases[] = {
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {" http://example.org ", "http://example.org"},
        {"ftp://files.example.org/x", "ftp://files.example.org/x"},
        {"www.example.org", "http://www.example.org"},
        {"mailto:ann@example.org", "mailto:ann@example.org"},
        {"file:///etc/passwd", ""},
        {"/etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"smb://server/share", ""},
        {"example.org", ""},
        {"http://", ""},
    };
    for (const auto& c : cases) {
        launcher_.openedUrls.clear();
        if (*c.opened) {
            EXPECT_TRUE(TShellUtils::ShellOpen(QString::fromUtf8(c.given))) << c.given;
            ASSERT_EQ(launcher_.openedUrls.size(), 1u) << c.given;
            EXPECT_EQ(launcher_.openedUrls.front().toString(QUrl::FullyEncoded), QString::fromUtf8(c.opened));
        } else {
            // A refused link throws and does not return false, so a caller can tell it from a
            // launcher that failed to open the URL.
            EXPECT_THROW(TShellUtils::ShellOpen(QString::fromUtf8(c.given)), ELinkRefused) << c.given;
            EXPECT_TRUE(launcher_.openedUrls.empty()) << c.given;
        }
    }
}

TEST_F(ShellUtilsTest, MailAddressesCannotAddHeaders)
{
    // The whole text has to stay one address. "?" becomes %3F and "&" becomes %26, because left as
    // they are they would start a query with attach and cc fields. "+" and "@" remain readable.
    TShellUtils::SendMailTo(QStringLiteral("ann+pim@example.org?attach=/home/ann/.ssh/id_rsa&cc=x"));
    ASSERT_EQ(launcher_.openedUrls.size(), 1u);
    const QUrl url = launcher_.openedUrls.front();
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(url.hasQuery());
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
        QStringLiteral("mailto:ann+pim@example.org%3Fattach%3D%2Fhome%2Fann%2F.ssh%2Fid_rsa%26cc%3Dx"));
}

TEST_F(ShellUtilsTest, OpensFilesByTheirFullPath)
{
    // The launcher still records the URL but reports failure, and OpenFile has to pass that result
    // on.
    launcher_.accept = false;
    EXPECT_FALSE(TShellUtils::OpenFile(home_.file(QStringLiteral("My Report.pdf"))));
    ASSERT_EQ(launcher_.openedUrls.size(), 1u);
    EXPECT_EQ(launcher_.openedUrls.front(), QUrl::fromLocalFile(home_.file(QStringLiteral("My Report.pdf"))));
}

TEST_F(ShellUtilsTest, StartupShortcutIsAnAutostartEntry)
{
    // The space in the program's name is deliberate: unquoted in the Exec line, it would split the
    // path into two arguments.
    const QString program = home_.file(QStringLiteral("bin/morvallin pim"));
    EXPECT_EQ(TShellUtils::GetShortcutFolder(TShortcutFolder::Startup),
        home_.file(QStringLiteral("config/autostart/")));
    EXPECT_FALSE(
        TShellUtils::ShortcutExistsInFolder(TShortcutFolder::Startup, QStringLiteral("MorvallinPIM")));

    EXPECT_TRUE(TShellUtils::CreateShortcutInFolder(
        TShortcutFolder::Startup, program, {QStringLiteral("/startup")}, QStringLiteral("MorvallinPIM")));
    EXPECT_TRUE(
        TShellUtils::ShortcutExistsInFolder(TShortcutFolder::Startup, QStringLiteral("MorvallinPIM")));
    const QString entry = home_.file(QStringLiteral("config/autostart/MorvallinPIM.desktop"));
    // Exec holds the program and its argument, each in quotes, while Path is the program's folder
    // without quotes.
    EXPECT_EQ(QString::fromUtf8(readFileBytes(entry)),
        QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=MorvallinPIM\n"
                       "Exec=\"%1\" \"/startup\"\nPath=%2\n")
            .arg(program, home_.file(QStringLiteral("bin"))));

    // On a full disk the entry stays as it was, not cut.
    const QByteArray written = readFileBytes(entry);
    {
        // The new entry names another program, so its text differs from the existing one and
        // really has to be written. The block lifts the limit before the entry is read again.
        const FileSizeLimit nearlyFull(8);
        EXPECT_FALSE(TShellUtils::CreateShortcutInFolder(TShortcutFolder::Startup,
            home_.file(QStringLiteral("elsewhere/morvallinpim")), {QStringLiteral("/startup")},
            QStringLiteral("MorvallinPIM")));
    }
    EXPECT_EQ(readFileBytes(entry), written);

    TShellUtils::DeleteShortcutInFolder(TShortcutFolder::Startup, QStringLiteral("MorvallinPIM"));
    EXPECT_FALSE(QFileInfo::exists(entry));
}

TEST_F(ShellUtilsTest, CommandArgumentsAreQuotedLiterally)
{
    // The entry's Name, "Odd", comes from this file name without its extension. The test does not
    // create the Desktop folder itself.
    const QString link = home_.file(QStringLiteral("Desktop/Odd.desktop"));
    ASSERT_TRUE(TShellUtils::CreateShortcut(link, QStringLiteral("two\nlines"), QStringLiteral("/opt/p"),
        {QStringLiteral("a \"b\" $HOME `x` 100% c:\\d")}, QString(), QString()));
    // Arguments are escaped twice. Quoting puts a backslash before each quote, $, backtick and
    // backslash, and the entry format then doubles the backslashes: $HOME becomes \$HOME and then
    // \\$HOME, and the single backslash in c:\d ends up as four. "%" is doubled because it starts
    // a field code in Exec. The line break in the comment is written as \n, so it cannot begin a
    // new entry line.
    EXPECT_EQ(QString::fromUtf8(readFileBytes(link)),
        QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=Odd\nComment=two\\nlines\n"
                       "Exec=\"/opt/p\" \"a \\\\\"b\\\\\" \\\\$HOME \\\\`x\\\\` 100%% c:\\\\\\\\d\"\n"));
    EXPECT_TRUE(TShellUtils::IsValidShortcut(link));
    EXPECT_FALSE(TShellUtils::IsValidShortcut(home_.file(QStringLiteral("missing.desktop"))));
    // The cast makes a value that GetShortcutFolder has no folder for, and it must raise an
    // assertion rather than return some path.
    EXPECT_THROW(TShellUtils::GetShortcutFolder(static_cast<TShortcutFolder>(2)), EAssertionFailed);
}

TEST_F(ShellUtilsTest, FileAssociationIsAMimeTypeWithADefaultProgram)
{
    const QString program = QStringLiteral("/opt/morvallin/morvallinpim");
    EXPECT_FALSE(TShellUtils::IsFileTypeRegistered(QStringLiteral(".mor"), program));
    TShellUtils::RegisterFileType(QStringLiteral(".mor"), program);
    EXPECT_TRUE(TShellUtils::IsFileTypeRegistered(QStringLiteral(".mor"), program));
    EXPECT_FALSE(TShellUtils::IsFileTypeRegistered(QStringLiteral(".kof"), program));

    // One association is spread over three files that must agree on the MIME type: the package
    // ties *.mor to it, the .desktop entry names the program that takes it, and mimeapps.list
    // makes that entry the default.
    const QByteArray package
        = readFileBytes(home_.file(QStringLiteral("data/mime/packages/morvallinpimFile.xml")));
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-morvallinpimfile\">"))
        << package.constData();
    EXPECT_TRUE(package.contains("<glob pattern=\"*.mor\"/>")) << package.constData();
    const QByteArray entry
        = readFileBytes(home_.file(QStringLiteral("data/applications/morvallinpimFile.desktop")));
    // "--" ends the options, so a file name that starts with a dash is not taken for one. The
    // desktop replaces %f with the path of the opened file.
    EXPECT_TRUE(entry.contains("Exec=\"/opt/morvallin/morvallinpim\" -- %f\n")) << entry.constData();
    EXPECT_TRUE(entry.contains("MimeType=application/x-morvallinpimfile;\n")) << entry.constData();
    EXPECT_EQ(readFileBytes(home_.file(QStringLiteral("config/mimeapps.list"))),
        "[Default Applications]\napplication/x-morvallinpimfile=morvallinpimFile.desktop\n");
    // The refresh is asked for once, and for the mime folder itself rather than the packages
    // folder inside it.
    EXPECT_EQ(launcher_.refreshedMimeFolders, QStringList({home_.file(QStringLiteral("data/mime"))}));

    TShellUtils::UnregisterFileType(QStringLiteral(".mor"), program);
    EXPECT_FALSE(TShellUtils::IsFileTypeRegistered(QStringLiteral(".mor"), program));
    // Only the line of this type is removed; the section heading stays behind.
    EXPECT_EQ(readFileBytes(home_.file(QStringLiteral("config/mimeapps.list"))), "[Default Applications]\n");
}

} // namespace
