#include "editors/MRUItemsManager.h"

#include "AppInfo.h"
#include "Exception.h"
#include "RegularFile.h"
#include "qrFileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{

// A list the program wrote holds at most MaxEntries short entries; a longer file is read up to the last
// whole line within its first MiB.
constexpr qint64 MaxListFileBytes = 1024 * 1024;
constexpr qsizetype MaxEntries = TMRUItemsManager::MaxEntries;

QString ListFileName(const QString& name)
{
    return TAppInfo::GetMRUItemsFolder() + name + QStringLiteral(".txt");
}

// A list's file as read. An entry at the list's name that is no regular file or cannot be read is no
// list: it reads as empty and is never written over.
struct TListFile {
    QStringList Entries;
    QString Refusal; // why the entry must stay as it is; empty when the list may be written
};

TListFile ReadList(const QString& fileName)
{
    QString cause;
    const std::unique_ptr<QFile> file = TRegularFile::OpenForReading(fileName, &cause);
    if (!file)
        return {{}, QFileInfo::exists(fileName) ? cause : QString()};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = TFileUtils::ReadTextLines(*file, MaxListFileBytes).split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast(); // after the break that ends the last line
    return {lines.mid(0, MaxEntries), QString()};
}

// An entry is one line of the file: a value with a line break would come back as entries never typed.
bool IsListable(const QString& item)
{
    return !item.contains(u'\n') && !item.contains(u'\r');
}

// Writes the listable entries, the first MaxEntries of them. The list's own file: a link at its name is
// replaced, never written through.
void WriteList(const QString& fileName, const TListFile& list, const QStringList& entries)
{
    if (!list.Refusal.isEmpty())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(fileName), list.Refusal));
    QString text;
    qsizetype written = 0;
    for (const QString& entry : entries) {
        if (written == MaxEntries)
            break;
        if (IsListable(entry)) {
            text += entry + u'\n';
            ++written;
        }
    }
    TFileUtils::ReplaceTextFile(fileName, text);
}

} // namespace

QStringList TMRUItemsManager::LoadItems(const QString& name)
{
    return ReadList(ListFileName(name)).Entries;
}

void TMRUItemsManager::SaveItems(const QString& name, const QStringList& items, bool replace)
{
    const QString fileName = ListFileName(name);
    const TListFile list = ReadList(fileName);
    if (replace || !QFileInfo::exists(fileName)) {
        WriteList(fileName, list, items);
        return;
    }
    QStringList merged = list.Entries;
    for (const QString& item : items) {
        if (!merged.contains(item, Qt::CaseInsensitive))
            merged.append(item);
    }
    WriteList(fileName, list, merged);
}

QStringList TMRUItemsManager::AddItem(const QString& name, const QString& item)
{
    const QString fileName = ListFileName(name);
    const TListFile list = ReadList(fileName);
    QStringList items = list.Entries;
    if (!IsListable(item) || (!items.isEmpty() && items.first() == item))
        return items;
    items.removeIf([&item](const QString& entry) { return entry.compare(item, Qt::CaseInsensitive) == 0; });
    items.prepend(item);
    WriteList(fileName, list, items);
    return items.mid(0, MaxEntries);
}
