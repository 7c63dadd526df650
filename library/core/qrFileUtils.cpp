#include "qrFileUtils.h"

#include "Clock.h"
#include "Exception.h"
#include "FileBeside.h"
#include "RemovableMedia.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QThread>

#include <unistd.h>

namespace
{

constexpr int OpenAttempts = 5;
constexpr unsigned long OpenRetryMSecs = 500;

const QByteArray Utf8Mark("\xEF\xBB\xBF");
const QByteArray Utf16LEMark("\xFF\xFE");
const QByteArray Utf16BEMark("\xFE\xFF");

QByteArray ReadHead(const QString& fileName, qint64 count)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(count);
}

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Folder (with "/" when there is one), name part and extension (with its ".") of a file name.
struct TNameParts {
    QString folder;
    QString name;
    QString extension;
};

TNameParts SplitName(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const QString folder = fileName.left(slash + 1);
    const QString file = fileName.mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot <= 0) // no extension; a leading dot names a hidden file
        return {folder, file, QString()};
    return {folder, file.left(dot), file.mid(dot)};
}

// Copies in pieces, so that a large attachment needs little memory.
bool CopyContent(QFile& input, QIODevice& output)
{
    constexpr qint64 PieceSize = 1 << 20;
    while (!input.atEnd()) {
        const QByteArray piece = input.read(PieceSize);
        if (piece.isEmpty() || output.write(piece) != piece.size())
            return false;
    }
    return true;
}

[[noreturn]] void RaiseFileError(const QString& text, const QString& fileName, const QString& reason)
{
    throw Exception(text.arg(QDir::toNativeSeparators(fileName), reason));
}

// Replaces the file by the bytes through a file beside it that is renamed over it.
// Bytes without a mark are UTF-8 when they are valid UTF-8; others come from a legacy 8-bit code page,
// read as Windows-1252 (Latin-1 where that is unknown) rather than turned into replacement characters.
QString DecodeEightBitText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder legacy("windows-1252", QStringConverter::Flag::Stateless);
    if (legacy.isValid())
        return legacy.decode(bytes);
    return QString::fromLatin1(bytes);
}

void SaveWhole(const QString& fileName, const QByteArray& bytes, TFileAccess access = TFileAccess::AsBefore)
{
    const auto permissions = access == TFileAccess::AsBefore
        ? std::nullopt
        : std::optional(QFile::ReadOwner | QFile::WriteOwner);
    if (QString cause; !TWholeFile::Save(fileName, bytes, &cause, permissions))
        RaiseFileError(QStringLiteral("Cannot create file \"%1\". %2"), fileName, cause);
}

} // namespace

QString TFileUtils::GetDateStamp()
{
    return Clock::Current().Today().toString(QStringLiteral("yyyyMMdd"));
}

QString TFileUtils::AddDateStampToFileName(const QString& fileName)
{
    const QString stamp = GetDateStamp();
    const TNameParts parts = SplitName(fileName);
    if (parts.name.endsWith(stamp, Qt::CaseInsensitive))
        return fileName;
    return parts.folder + parts.name + u'-' + stamp + parts.extension;
}

bool TFileUtils::CanWriteFile(const QString& fileName)
{
    const bool existed = QFileInfo::exists(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    file.close();
    if (!existed)
        file.remove();
    return true;
}

void TFileUtils::CopyFile(const QString& source, const QString& target)
{
    // Written beside the target and renamed over its entry in one step: a failed copy leaves the old
    // file as it was, and a link at the target's name is replaced itself, never written through.
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        RaiseFileError(QStringLiteral("Cannot create file \"%1\". %2"), target, input.errorString());
    TFileBeside copy(target);
    // Unbuffered, so that a write that fails fails at once, with its cause; the permissions are set on
    // the open file, never through a name.
    QFile output(copy.Path());
    const bool copied = output.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && output.setPermissions(input.permissions()) && CopyContent(input, output);
    if (!copied) {
        const QString reason
            = input.error() != QFileDevice::NoError ? input.errorString() : output.errorString();
        RaiseFileError(QStringLiteral("Cannot create file \"%1\". %2"), target, reason);
    }
    output.close();
    copy.ReplaceTarget(target);
}

void TFileUtils::CopyFolderFiles(const QString& sourceFolder, const QString& destFolder, bool overwrite)
{
    const QDir dest(destFolder);
    for (const QString& source : FindFiles(sourceFolder, QStringLiteral("*"))) {
        const QFileInfo info(source);
        const QString target = dest.filePath(info.fileName());
        if (!overwrite && (QFileInfo::exists(target) || QFileInfo(target).isSymLink()))
            continue;
        if (!info.isSymLink()) {
            CopyFile(source, target);
            continue;
        }
        // A link is copied as the link it is: following it would copy whatever it points to, inside the
        // folder or not.
        QFile::remove(target);
        if (!QFile::link(info.symLinkTarget(), target))
            RaiseFileError(QStringLiteral("Cannot create file \"%1\". %2"), target, QString());
    }
}

std::unique_ptr<QFile> TFileUtils::OpenFileStreamWithRetry(const QString& fileName, QIODevice::OpenMode mode)
{
    auto file = std::make_unique<QFile>(fileName);
    for (int attempt = 1; !file->open(mode); ++attempt) {
        if (attempt == OpenAttempts)
            RaiseFileError(QStringLiteral("Cannot open file \"%1\". %2"), fileName, file->errorString());
        QThread::msleep(OpenRetryMSecs);
    }
    return file;
}

void TFileUtils::FlushFileStream(QFile& file)
{
    file.flush();
    ::fsync(file.handle());
}

QString TFileUtils::ExtractFileNameWithoutExt(const QString& fileName)
{
    return SplitName(fileName).name;
}

bool TFileUtils::IsOnRemovableDrive(const QString& fileName)
{
    return RemovableMedia::IsOnRemovableMedia(fileName);
}

QStringList TFileUtils::FindFiles(const QString& folder, const QString& mask)
{
    const QDir dir(folder);
    QStringList paths;
    const QDir::Filters regularFiles = QDir::Files | QDir::Hidden | QDir::System;
    for (const QFileInfo& entry : dir.entryInfoList({mask}, regularFiles, QDir::Unsorted))
        if (entry.isFile()) // a broken link is listed as a system entry, but is no file
            paths.append(entry.absoluteFilePath());
    return paths;
}

qint64 TFileUtils::GetFileSize(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

QString TFileUtils::GetFullPath(const QString& fileName)
{
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

QString TFileUtils::IncludeTrailingPathDelimiter(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool TFileUtils::IsRelativePath(const QString& path)
{
    return QDir::isRelativePath(path);
}

QString TFileUtils::GetMyDocumentsFolder()
{
    return IncludeTrailingPathDelimiter(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString TFileUtils::GetTempFolder()
{
    return IncludeTrailingPathDelimiter(QDir::tempPath());
}

QString TFileUtils::CreateTempFileName()
{
    QTemporaryFile file(GetTempFolder() + QStringLiteral("QRTXXXXXX.tmp"));
    if (!file.open())
        RaiseFileError(
            QStringLiteral("Cannot create file \"%1\". %2"), file.fileTemplate(), file.errorString());
    file.setAutoRemove(false);
    return file.fileName();
}

QString TFileUtils::RemoveNumberSuffix(const QString& fileName)
{
    static const QRegularExpression counter(QStringLiteral("^([^\\[]+)\\[([+-]?\\d+)\\]$"));
    const TNameParts parts = SplitName(fileName);
    const QRegularExpressionMatch match = counter.match(parts.name);
    bool isInteger = false;
    if (match.hasMatch())
        match.captured(2).toInt(&isInteger);
    if (!isInteger)
        return fileName;
    return parts.folder + match.captured(1) + parts.extension;
}

QString TFileUtils::GetUniqueFileName(const QString& fileName)
{
    const QString base = RemoveNumberSuffix(fileName);
    if (!QFileInfo::exists(base))
        return base;
    const TNameParts parts = SplitName(base);
    for (int counter = 1;; ++counter) {
        const QString candidate
            = QStringLiteral("%1%2[%3]%4").arg(parts.folder, parts.name).arg(counter).arg(parts.extension);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool TFileUtils::IsReadOnlyFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.permission(QFileDevice::WriteOwner);
}

void TFileUtils::SetReadOnlyAttribute(const QString& fileName, bool readOnly)
{
    QFile::Permissions permissions = QFile::permissions(fileName);
    permissions.setFlag(QFileDevice::WriteOwner, !readOnly);
    permissions.setFlag(QFileDevice::WriteUser, !readOnly); // Qt sets the owner's bit from either flag
    QFile::setPermissions(fileName, permissions);
}

bool TFileUtils::IsUnicodeTextFile(const QString& fileName)
{
    const QByteArray head = ReadHead(fileName, 2);
    return head == Utf16LEMark || head == Utf16BEMark;
}

bool TFileUtils::IsUTF8TextFile(const QString& fileName)
{
    return ReadHead(fileName, 3) == Utf8Mark;
}

QString TFileUtils::LoadTextFile(const QString& fileName)
{
    if (IsUnicodeTextFile(fileName))
        return LoadUnicodeTextFile(fileName);
    if (IsUTF8TextFile(fileName))
        return LoadUTF8TextFile(fileName);
    return LoadAnsiTextFile(fileName);
}

QString TFileUtils::LoadUnicodeTextFile(const QString& fileName)
{
    QByteArray bytes = ReadAll(fileName);
    const bool littleEndian = bytes.startsWith(Utf16LEMark);
    if (!littleEndian && !bytes.startsWith(Utf16BEMark))
        return {};
    bytes = bytes.mid(2, (bytes.size() - 2) & ~qsizetype(1)); // only complete 16-bit units
    QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
        QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString TFileUtils::LoadUTF8TextFile(const QString& fileName)
{
    const QByteArray bytes = ReadAll(fileName);
    return QString::fromUtf8(bytes.startsWith(Utf8Mark) ? bytes.mid(Utf8Mark.size()) : bytes);
}

QString TFileUtils::LoadAnsiTextFile(const QString& fileName)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QString text = DecodeEightBitText(ReadAll(fileName));
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast(); // the break that ends the last line
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TFileUtils::SaveTextFile(const QString& fileName, const QString& text, TFileAccess access)
{
    SaveWhole(fileName, text.toUtf8(), access);
}

void TFileUtils::SaveUnicodeTextFile(const QString& fileName, const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    SaveWhole(fileName, Utf16LEMark + QByteArray(encoder.encode(text)));
}
