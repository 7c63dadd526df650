#include "qrFileUtils.h"

#include "Clock.h"
#include "Exception.h"
#include "FileBeside.h"
#include "RegularFile.h"
#include "RemovableMedia.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <optional>
#include <unistd.h>

namespace
{

constexpr int OpenAttempts = 5;
constexpr unsigned long OpenRetryMSecs = 500;

const QByteArray Utf8Mark("\xEF\xBB\xBF");
const QByteArray Utf16LEMark("\xFF\xFE");
const QByteArray Utf16BEMark("\xFE\xFF");

// At most count bytes from the file's start; none when it is no regular file or cannot be read.
QByteArray ReadHead(const QString& fileName, qint64 count)
{
    const std::unique_ptr<QFile> file = TRegularFile::OpenForReading(fileName);
    return file ? file->read(count) : QByteArray();
}

QByteArray ReadAll(const QString& fileName)
{
    const std::unique_ptr<QFile> file = TRegularFile::OpenForReading(fileName);
    return file ? file->readAll() : QByteArray();
}

bool HasUnicodeMark(const QByteArray& bytes)
{
    return bytes.startsWith(Utf16LEMark) || bytes.startsWith(Utf16BEMark);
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

// Replaces the entry at target, a link itself and never what it points to, by a file that fill writes
// (raising when it cannot), through a file without a name until it is whole, or one of the kind asked for.
template <typename Fill> void ReplaceEntry(const QString& target, TFileBesideKind kind, const Fill& fill)
{
    TUnnamedFileBeside file(target, kind);
    // Unbuffered, so that a write that fails fails at once, with its cause.
    QFile output;
    if (!output.open(file.Handle(), QIODevice::WriteOnly | QIODevice::Unbuffered))
        RaiseFileError(QStringLiteral("Cannot create file \"%1\". %2"), target, output.errorString());
    fill(output);
    output.close();
    file.ReplaceTarget(target);
}

// The number of bytes at the end that begin a UTF-8 character without all of its bytes: a file marked as
// UTF-8 and cut short (a full disk, a copy stopped) ends inside one. 0 when the bytes end whole.
qsizetype CutCharacterSize(QByteArrayView bytes)
{
    constexpr qsizetype MaxContinuations = 3;
    qsizetype continuations = 0;
    while (continuations < std::min(MaxContinuations, bytes.size())
        && (uchar(bytes[bytes.size() - 1 - continuations]) & 0xC0) == 0x80)
        ++continuations;
    if (continuations == bytes.size())
        return 0;
    const uchar lead = uchar(bytes[bytes.size() - 1 - continuations]);
    const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    return length > continuations + 1 ? continuations + 1 : 0;
}

// The bytes as UTF-8; nothing when they are no valid UTF-8.
std::optional<QString> FromValidUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// Lines without a mark are each UTF-8 when they are valid UTF-8; another comes from a legacy 8-bit code
// page, read as Windows-1252 (Latin-1 where that is unknown) rather than turned into replacement
// characters. Line by line, so that one line from elsewhere turns none of the others into other letters.
// The last line of the bytes too: a code page's letter at its end (E1 in Bogot\xE1) is no cut character,
// since a reader that stops at a limit keeps whole lines only.
class TEightBitLineDecoder
{
public:
    QString Decode(QByteArrayView line)
    {
        if (std::optional<QString> text = FromValidUtf8(line))
            return *std::move(text);
        return legacy_.isValid() ? legacy_.decode(line) : QString::fromLatin1(line);
    }

private:
    QStringDecoder legacy_ {"windows-1252", QStringConverter::Flag::Stateless};
};

// UTF-16 after its mark, in the byte order it gives; empty without a mark.
QString DecodeUnicodeText(QByteArray bytes)
{
    const bool littleEndian = bytes.startsWith(Utf16LEMark);
    if (!littleEndian && !bytes.startsWith(Utf16BEMark))
        return {};
    bytes = bytes.mid(2, (bytes.size() - 2) & ~qsizetype(1)); // only complete 16-bit units
    QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
        QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// Each line ended by CR LF, whatever break it had.
QString DecodeAnsiText(QByteArrayView bytes)
{
    TEightBitLineDecoder decoder;
    QString text;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        text += decoder.Decode(bytes.sliced(start, end - start));
        text += QStringLiteral("\r\n");
        start = end + (bytes.sliced(end).startsWith("\r\n") ? 2 : 1);
    }
    return text;
}

// By byte-order mark, as LoadTextFile reads.
QString DecodeText(const QByteArray& bytes)
{
    if (HasUnicodeMark(bytes))
        return DecodeUnicodeText(bytes);
    if (bytes.startsWith(Utf8Mark)) {
        const QByteArrayView text = QByteArrayView(bytes).sliced(Utf8Mark.size());
        return QString::fromUtf8(text.chopped(CutCharacterSize(text)));
    }
    return DecodeAnsiText(bytes);
}

// Replaces the file by the bytes through a file beside it that is renamed over it.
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

void TFileUtils::CopyFile(const QString& source, const QString& target, TFileBesideKind kind)
{
    QString cause;
    const std::unique_ptr<QFile> input = TRegularFile::OpenForReading(source, &cause);
    if (!input)
        RaiseFileError(QStringLiteral("Cannot create file \"%1\". %2"), target, cause);
    CopyOpenFile(*input, target, kind);
}

void TFileUtils::CopyOpenFile(QFile& source, const QString& target, TFileBesideKind kind)
{
    // A copy that fails or is killed leaves the old file as it was; one killed where the file system keeps
    // no unnamed files, or between the naming and the rename, left its file beside target, which goes
    // first. The permissions are set on the open file, never through a name.
    TFileBeside::RemoveLeftovers(target);
    ReplaceEntry(target, kind, [&](QFile& output) {
        if (!output.setPermissions(source.permissions()) || !CopyContent(source, output)) {
            const QString reason
                = source.error() != QFileDevice::NoError ? source.errorString() : output.errorString();
            RaiseFileError(QStringLiteral("Cannot create file \"%1\". %2"), target, reason);
        }
    });
}

void TFileUtils::CopyFolderFiles(
    const QString& sourceFolder, const QString& destFolder, bool overwrite, TFileBesideKind kind)
{
    const QDir dest(destFolder);
    for (const QString& source : FindFiles(sourceFolder, QStringLiteral("*"))) {
        const QFileInfo info(source);
        const QString target = dest.filePath(info.fileName());
        if (!overwrite && (QFileInfo::exists(target) || QFileInfo(target).isSymLink()))
            continue;
        if (!info.isSymLink()) {
            CopyFile(source, target, kind);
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
    const std::unique_ptr<QFile> file = TRegularFile::OpenForReading(fileName);
    return file ? file->size() : -1;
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
    return DecodeText(ReadAll(fileName));
}

QString TFileUtils::ReadTextLines(QFile& file, qint64 maxBytes)
{
    QByteArray bytes = file.read(maxBytes);
    if (file.atEnd())
        return DecodeText(bytes);
    // The last line is cut and left out; a cut UTF-16 unit decodes into the line left out.
    if (HasUnicodeMark(bytes)) {
        const QString text = DecodeText(bytes);
        return text.left(std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r')) + 1);
    }
    bytes.truncate(std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1);
    return DecodeText(bytes);
}

QString TFileUtils::LoadUnicodeTextFile(const QString& fileName)
{
    return DecodeUnicodeText(ReadAll(fileName));
}

QString TFileUtils::LoadUTF8TextFile(const QString& fileName)
{
    const QByteArray bytes = ReadAll(fileName);
    return QString::fromUtf8(bytes.startsWith(Utf8Mark) ? bytes.mid(Utf8Mark.size()) : bytes);
}

QString TFileUtils::LoadAnsiTextFile(const QString& fileName)
{
    return DecodeAnsiText(ReadAll(fileName));
}

void TFileUtils::SaveTextFile(const QString& fileName, const QString& text, TFileAccess access)
{
    SaveWhole(fileName, text.toUtf8(), access);
}

void TFileUtils::ReplaceTextFile(const QString& fileName, const QString& text, TFileBesideKind kind)
{
    const QByteArray bytes = text.toUtf8();
    ReplaceEntry(fileName, kind, [&](QFile& output) {
        if (output.write(bytes) != bytes.size())
            RaiseFileError(QStringLiteral("Cannot create file \"%1\". %2"), fileName, output.errorString());
    });
}

void TFileUtils::SaveUnicodeTextFile(const QString& fileName, const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    SaveWhole(fileName, Utf16LEMark + QByteArray(encoder.encode(text)));
}
