#include "KoAutoBackup.h"

#include "Exception.h"
#include "FileBeside.h"
#include "KoMultiLang.h"
#include "qrFileUtils.h"
#include "qrFormat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace
{

constexpr int kKeptBackups = 5;
const QString kDateSuffixMask = QStringLiteral("-??????");

QString BaseWithoutDate(const QString& fileName)
{
    QString base = QFileInfo(fileName).completeBaseName();
    bool isNumber = false;
    if (base.size() > 7 && base.at(base.size() - 7) == u'-') {
        base.right(6).toInt(&isNumber);
        if (isNumber)
            base.chop(7);
    }
    return base;
}

QString Extension(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

QString SourceFolderTag(const QString& fileName)
{
    const QByteArray folder = QFileInfo(fileName).absolutePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(8));
}

[[noreturn]] void RaiseCopyFailure(const QString& from, const QString& to, const QString& cause)
{
    throw Exception(Format(TKoRSStore::GetInstance()->GetCannotCopyFileFmt(), {from, to, cause}));
}

} // namespace

QString TKoAutoBackup::TargetFileName(const QString& fileName, const QString& folder, const QDate& date)
{
    return QDir(QDir(folder).filePath(SourceFolderTag(fileName)))
        .filePath(
            BaseWithoutDate(fileName) + u'-' + date.toString(QStringLiteral("yyMMdd")) + Extension(fileName));
}

void TKoAutoBackup::Run(const QString& fileName, const QString& folder, const QDate& date, bool removable)
{
    const QString target = TargetFileName(fileName, folder, date);
    const QString targetFolder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(targetFolder))
        RaiseCopyFailure(fileName, target, QDir::toNativeSeparators(targetFolder));
    // On a removable drive the day's first copy is kept: a later close of that day writes nothing there.
    if (removable && QFileInfo::exists(target))
        return;

    try {
        // The copy is the program's own file in its own folder: it replaces whatever entry bears its
        // name (a link, a pipe, a device) and never writes through it.
        RemoveLeftovers(targetFolder, BaseWithoutDate(fileName), Extension(fileName));
        TFileUtils::CopyFile(fileName, target);
    } catch (const Exception& e) {
        RaiseCopyFailure(fileName, target, e.Message());
    }
    Prune(targetFolder, BaseWithoutDate(fileName), Extension(fileName));
}

QStringList TKoAutoBackup::List(const QString& fileName, const QString& folder)
{
    const QString backupFolder
        = QFileInfo(TargetFileName(fileName, folder, QDate(2000, 1, 1))).absolutePath();
    const QStringList names = DatedNames(backupFolder, BaseWithoutDate(fileName), Extension(fileName));
    QStringList files;
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        files.append(QDir(backupFolder).filePath(*name));
    return files;
}

QStringList TKoAutoBackup::DatedNames(const QString& folder, const QString& base, const QString& ext)
{
    const QString mask = base + kDateSuffixMask + ext;
    const QDir dir(folder);
    QStringList names = dir.entryList({mask}, QDir::Files | QDir::Hidden);
    // Regular files only, also behind a link: the reading of a pipe or a device, offered for a restore,
    // would never end.
    names.erase(std::remove_if(names.begin(), names.end(),
                    [&](const QString& name) {
                        return name.size() != mask.size() || !QFileInfo(dir.filePath(name)).isFile();
                    }),
        names.end());
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

void TKoAutoBackup::RemoveLeftovers(const QString& folder, const QString& base, const QString& ext)
{
    // A copy killed on an earlier day left its files beside that day's copy, not today's.
    const QString copyMask = base + kDateSuffixMask + ext;
    const QDir dir(folder);
    const QStringList leftovers = dir.entryList(
        {u'.' + copyMask + QStringLiteral(".new-*")}, QDir::Files | QDir::Hidden | QDir::System);
    QSet<QString> copies;
    for (const QString& leftover : leftovers)
        copies.insert(leftover.mid(1, copyMask.size()));
    for (const QString& copy : copies)
        TFileBeside::RemoveLeftovers(dir.filePath(copy));
}

void TKoAutoBackup::Prune(const QString& folder, const QString& base, const QString& ext)
{
    const QStringList names = DatedNames(folder, base, ext);
    if (names.size() <= kKeptBackups)
        return;
    // Removing an entry needs no right on the entry itself; a change of its permissions would go
    // through a link to the file it points to, outside the folder.
    QFile::remove(QDir(folder).filePath(names.first()));
}
