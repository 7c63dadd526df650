/*
 * Keeps a list of attachments as text entries: a bare name for a file in an attachment folder, a
 * full path for a file linked elsewhere. Adding a file copies it when the options allow, turns the
 * path into its stored form, then checks and appends it. Reading goes back from entry to full path
 * and checks the entry again, because SetText takes its text unchecked. The folder and copy rules
 * come from a provider shared by the whole process and asked on each use; without one, nothing is
 * copied and full paths are stored.
 */
#include "qrAttachments.h"

#include "Exception.h"
#include "RegularFile.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "qrMultiLang.h"
#include "qrShellUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace
{

TAttachmentOptionsProvider& Provider()
{
    // Built at the first call, so a provider can be set during static initialization, whatever the
    // order of the source files.
    static TAttachmentOptionsProvider provider;
    return provider;
}

QString OptionsFolder()
{
    IAttachmentOptions* options = GetAttachmentOptions();
    return options != nullptr ? options->GetAttachmentFolder() : QString();
}

// The folder part of an absolute path, with a trailing "/".
QString FolderOf(const QString& fullPath)
{
    return QFileInfo(fullPath).absolutePath() + QLatin1Char('/');
}

bool SameFolder(const QString& a, const QString& b)
{
    // cleanPath drops the trailing "/", so "/data/Files/" matches "/data/files". An empty first
    // folder matches nothing.
    return !a.isEmpty() && QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

constexpr qint64 BytesPerMB = 1048576;

// Entries are kept one a line: a line break in a name would read back as two entries.
bool HasControlCharacter(const QString& name)
{
    return std::any_of(
        name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

int IndexOfIgnoringCase(const QStringList& entries, const QString& entry)
{
    for (int index = 0; index < entries.size(); ++index)
        if (entries[index].compare(entry, Qt::CaseInsensitive) == 0)
            return index;
    return -1;
}

} // namespace

void SetAttachmentOptionsProvider(TAttachmentOptionsProvider provider)
{
    Provider() = std::move(provider);
}

IAttachmentOptions* GetAttachmentOptions()
{
    // Null both when no provider is set and when the provider returns no options, so callers test
    // the result.
    return Provider() ? Provider()() : nullptr;
}

bool TqrAttachmentUtils::CanStoreName(const QString& fileName)
{
    return !HasControlCharacter(fileName);
}

QString TqrAttachmentUtils::NameNotStorableText(const QString& fileName)
{
    return Format(
        TqrRSStore::GetInstance()->GetAttachmentNameNotStorableFmt(), {QDir::toNativeSeparators(fileName)});
}

// Returns the copy's path, the given name when the file stays where it is, or an empty string when
// the name holds a control character.
QString TqrAttachmentUtils::CopyToAttachmentFolder(const QString& fileName, const QString& folder)
{
    if (!CanStoreName(fileName))
        return QString();
    IAttachmentOptions* options = GetAttachmentOptions();
    if (options == nullptr)
        return fileName;
    const QString target = folder.isEmpty() ? options->GetAttachmentFolder() : folder;
    if (target.isEmpty() || !options->GetAutoCopyAttachFiles())
        return fileName;
    const QFileInfo source(fileName);
    if (SameFolder(FolderOf(source.absoluteFilePath()), target))
        return fileName;
    // Only a regular file is copied, whatever the size rule: reading a pipe blocks until a writer comes, a
    // device never ends or reads empty, a folder is no file. Such an entry is stored as a link, as any
    // file that is not copied is. What is checked is what is copied: the name is opened once.
    const std::unique_ptr<QFile> input = TRegularFile::OpenForReading(fileName);
    if (!input)
        return fileName;
    const qint64 size = input->size();
    // Whole megabytes are compared: with a limit of 5, 5242879 bytes gives 4 and is copied, while
    // 5242880 gives 5 and is not.
    if (options->GetAutoCopyAttachFilesBaseOnSize()
        && size / BytesPerMB >= options->GetNotAutoCopyAttachFileWhenGreaterThanMB())
        return fileName;
    const QDateTime modified = input->fileTime(QFileDevice::FileModificationTime);
    QString copy = QDir(target).filePath(source.fileName());
    const QFileInfo existing(copy);
    if (existing.exists()) {
        // Size and time stand for the content, which is not compared. A file that differs in
        // either is copied under a new unique name.
        if (existing.size() == size && existing.lastModified() == modified)
            return copy;
        copy = TFileUtils::GetUniqueFileName(copy);
    }
    try {
        TFileUtils::CopyOpenFile(*input, copy);
    } catch (const Exception&) {
        // After a failed copy the original's name is returned, so the file can still be listed as
        // a link.
        return fileName;
    }
    // The copy keeps the source's time stamp, which tells a second add of the same file above.
    QFile copied(copy);
    // The time can be set only on an open file. ReadWrite keeps the contents, where WriteOnly
    // alone would empty the file.
    if (copied.open(QIODevice::ReadWrite))
        copied.setFileTime(modified, QFileDevice::FileModificationTime);
    return copy;
}

QString TqrAttachmentUtils::ToStoredPath(const QString& fileName)
{
    return ToStoredPathIn(fileName, OptionsFolder());
}

// With the folder "/data/files", "/data/files/a.pdf" is stored as "a.pdf" and "/tmp/a.pdf" in
// full. A relative name is first made absolute against the working directory.
QString TqrAttachmentUtils::ToStoredPathIn(const QString& fileName, const QString& folder)
{
    const QFileInfo info(fileName);
    const QString full = info.absoluteFilePath();
    if (GetAttachmentOptions() != nullptr && SameFolder(folder, FolderOf(full)))
        return info.fileName();
    return full;
}

bool TqrAttachmentUtils::IsLinkEntry(const QString& entry)
{
    return entry.contains(QLatin1Char('/'));
}

bool TqrAttachmentUtils::IsSafeEntry(const QString& entry)
{
    // The two dot names contain no "/" and would otherwise pass below as bare file names, though
    // they mean folders.
    if (entry.isEmpty() || entry == QLatin1String(".") || entry == QLatin1String(".."))
        return false;
    if (HasControlCharacter(entry))
        return false;
    if (!IsLinkEntry(entry))
        return true;
    // Whole segments are compared: "/a/../b" is refused, "/a/b..c" is accepted.
    return QDir::isAbsolutePath(entry) && !entry.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// An empty result means the entry was refused. Links come back unchanged, as do bare names when
// there are no options.
QString TqrAttachmentUtils::ToFullPath(const QString& entry)
{
    if (!IsSafeEntry(entry))
        return QString();
    const QString folder = OptionsFolder();
    if (IsLinkEntry(entry) || GetAttachmentOptions() == nullptr)
        return entry;
    return QDir(folder).filePath(entry);
}

QString TqrAttachmentList::GetText() const
{
    return entries_.join(QStringLiteral("\r\n"));
}

void TqrAttachmentList::SetText(const QString& text)
{
    // Empty lines are dropped. A lone line feed does not split, so it stays inside its entry,
    // which IsSafeEntry then refuses at use.
    entries_ = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString TqrAttachmentList::GetFullPath(int index) const
{
    return TqrAttachmentUtils::ToFullPath(entries_.at(index));
}

int TqrAttachmentList::IndexOf(const QString& fileName) const
{
    return IndexOfIgnoringCase(entries_, TqrAttachmentUtils::ToStoredPath(fileName));
}

// Returns the index of the new entry, or of an existing one that differs at most in case, or -1
// when the entry is refused.
int TqrAttachmentList::Append(const QString& stored)
{
    if (!TqrAttachmentUtils::IsSafeEntry(stored))
        return -1;
    const int index = IndexOfIgnoringCase(entries_, stored);
    if (index >= 0)
        return index;
    entries_.append(stored);
    return GetCount() - 1;
}

int TqrAttachmentList::Add(const QString& fileName)
{
    const QString copy = TqrAttachmentUtils::CopyToAttachmentFolder(fileName, QString());
    return copy.isEmpty() ? -1 : Append(TqrAttachmentUtils::ToStoredPath(copy));
}

int TqrAttachmentList::AddLink(const QString& fileName)
{
    return Append(TqrAttachmentUtils::ToStoredPath(fileName));
}

int TqrAttachmentList::AddToFolder(const QString& fileName, const QString& folder)
{
    const QString copy = TqrAttachmentUtils::CopyToAttachmentFolder(fileName, folder);
    if (copy.isEmpty())
        return -1;
    // IndexOf looks for the form based on the options folder, which may be a full path; Append
    // then compares only the form based on the given folder.
    const int index = IndexOf(copy);
    return index >= 0 ? index : Append(TqrAttachmentUtils::ToStoredPathIn(copy, folder));
}

void TqrAttachmentList::Delete(int index)
{
    // Only the entry goes; a copied file stays on disk.
    entries_.removeAt(index);
}

void TqrAttachmentList::MoveUp(int index)
{
    // Needs an index of at least 1.
    entries_.move(index, index - 1);
}

void TqrAttachmentList::MoveDown(int index)
{
    // Needs an entry after this one.
    entries_.move(index, index + 1);
}

bool TqrAttachmentList::IsLink(int index) const
{
    return TqrAttachmentUtils::IsLinkEntry(entries_.at(index));
}

bool TqrAttachmentList::Open(int index, QString* failure) const
{
    const QString path = GetFullPath(index);
    const QFileInfo file(path);
    const TqrRSStore& texts = *TqrRSStore::GetInstance();
    // Stays empty only when every check passed and the file was opened; the launch is tried last,
    // so a refused entry never reaches it.
    QString refusal;
    if (path.isEmpty())
        refusal = texts.GetAttachmentEntryUnsafeFmt();
    else if (!file.exists())
        refusal = texts.GetAttachmentMissingFmt();
    else if (!file.isFile())
        refusal = texts.GetAttachmentNoRegularFileFmt();
    else if (file.isExecutable() || file.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        refusal = texts.GetAttachmentProgramFmt();
    else if (!TShellUtils::OpenFile(path))
        refusal = texts.GetAttachmentNotOpenedFmt();
    if (refusal.isEmpty())
        return true;
    // A refused entry has no path, so the message shows the entry itself.
    if (failure)
        *failure = Format(refusal, {QDir::toNativeSeparators(path.isEmpty() ? entries_.at(index) : path)});
    return false;
}
