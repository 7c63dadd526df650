#include "editors/MRUItemsManager.h"

#include "AppInfo.h"
#include "qrFileUtils.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace
{

// A list the program wrote holds a few hundred short entries; a file far larger is not one of them.
constexpr qint64 MaxListFileBytes = 1024 * 1024;

QString ListFileName(const QString& name)
{
    return TAppInfo::GetMRUItemsFolder() + name + QStringLiteral(".txt");
}

QStringList ReadLines(const QString& fileName)
{
    if (TFileUtils::GetFileSize(fileName) > MaxListFileBytes)
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = TFileUtils::LoadTextFile(fileName).split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast(); // after the break that ends the last line
    return lines;
}

QString JoinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    return text;
}

} // namespace

QStringList TMRUItemsManager::LoadItems(const QString& name)
{
    return ReadLines(ListFileName(name));
}

void TMRUItemsManager::SaveItems(const QString& name, const QStringList& items, bool replace)
{
    const QString fileName = ListFileName(name);
    if (replace || !QFileInfo::exists(fileName)) {
        TFileUtils::SaveTextFile(fileName, JoinLines(items));
        return;
    }
    QStringList merged = ReadLines(fileName);
    for (const QString& item : items) {
        if (!merged.contains(item, Qt::CaseInsensitive))
            merged.append(item);
    }
    TFileUtils::SaveTextFile(fileName, JoinLines(merged));
}

QStringList TMRUItemsManager::AddItem(const QString& name, const QString& item)
{
    QStringList items = LoadItems(name);
    if (!items.isEmpty() && items.first() == item)
        return items;
    items.removeIf([&item](const QString& entry) { return entry.compare(item, Qt::CaseInsensitive) == 0; });
    items.prepend(item);
    SaveItems(name, items, true);
    return items;
}
