#include "UserFolderIsolation.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <iostream>
#include <utility>

namespace morvallin::test
{
namespace
{

// The folders of the user's own that programs write to unasked: the home, its configuration, data, cache and
// state folders and the documents folder.
QStringList UserFolders()
{
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    if (home.isEmpty())
        return {};
    QStringList folders {home, home + QStringLiteral("/Documents")};
    const std::pair<const char*, const char*> xdgFolders[]
        = {{"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"}, {"XDG_CACHE_HOME", "/.cache"},
            {"XDG_STATE_HOME", "/.local/state"}};
    for (const auto& [variable, underHome] : xdgFolders) {
        const QString set = QString::fromLocal8Bit(qgetenv(variable));
        folders << (set.isEmpty() ? home + QString::fromLatin1(underHome) : set);
    }
    return folders;
}

QSet<QString> EntriesOf(const QStringList& folders)
{
    QSet<QString> entries;
    for (const QString& folder : folders) {
        const QStringList names
            = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : names)
            entries.insert(QDir(folder).filePath(name));
    }
    return entries;
}

void MakeFreshFolder(const QString& path)
{
    QDir(path).removeRecursively();
    if (!QDir().mkpath(path))
        qFatal("cannot create %s", qPrintable(path));
}

} // namespace

QStringList ownEntryNames()
{
    QStringList names {QStringLiteral(MORVALLIN_PROGRAM_NAME), QStringLiteral("Quenlo Backup"),
        QStringLiteral("Quenlo AutoBackup"), QStringLiteral("My Information.mor")};
    return names + QStringLiteral(MORVALLIN_TEST_PROGRAMS).split(u',', Qt::SkipEmptyParts);
}

UserFoldersUnchanged::UserFoldersUnchanged(QStringList folders, QStringList ownNames, std::ostream& warnings)
    : folders_(std::move(folders))
    , ownNames_(std::move(ownNames))
    , warnings_(warnings)
    , before_(EntriesOf(folders_))
{
}

void UserFoldersUnchanged::TearDown()
{
    const QSet<QString> added = EntriesOf(folders_) - before_;
    for (const QString& entry : added) {
        if (ownNames_.contains(QFileInfo(entry).fileName(), Qt::CaseInsensitive))
            ADD_FAILURE() << "the test run wrote outside the build folder: " << entry.toStdString();
        else
            warnings_ << "warning: an entry appeared in the user's folders while the tests ran: "
                      << entry.toStdString() << std::endl;
    }
}

void isolateFromUserFolders(const char* programPath)
{
    ::testing::AddGlobalTestEnvironment(new UserFoldersUnchanged(UserFolders(), ownEntryNames(), std::cerr));

    // The shards of one program run side by side: each wipes and fills a home of its own.
    const QByteArray shard = qgetenv("GTEST_SHARD_INDEX");
    const QString home = QStringLiteral(MORVALLIN_TEST_HOMES_DIR "/")
        + QFileInfo(QString::fromLocal8Bit(programPath)).fileName()
        + (shard.isEmpty() ? QString() : QStringLiteral("-") + QString::fromLatin1(shard));
    MakeFreshFolder(home);
    const std::pair<const char*, const char*> folders[]
        = {{"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"}, {"XDG_CACHE_HOME", "/.cache"},
            {"XDG_STATE_HOME", "/.local/state"}};
    qputenv("HOME", QFile::encodeName(home));
    for (const auto& [variable, folder] : folders) {
        MakeFreshFolder(home + QString::fromLatin1(folder));
        qputenv(variable, QFile::encodeName(home + QString::fromLatin1(folder)));
    }
    qunsetenv("XDG_DOCUMENTS_DIR");
    // The runtime folder holds sockets, whose paths must stay short: a private temporary folder, removed
    // when the program ends. QTemporaryDir makes it the user's alone, as the single-instance guard wants.
    static const QTemporaryDir runtime;
    if (!runtime.isValid())
        qFatal("cannot create a runtime folder");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

} // namespace morvallin::test
