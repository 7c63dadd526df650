#pragma once

#include <QString>
#include <QStringList>

// The recent-file list: file paths, newest first, at most a given number of them, kept in the
// settings under the key prefix followed by the entry's 1-based number.
class TMRUFileList
{
public:
    TMRUFileList(int maxItems, QString keyPrefix);

    int GetMaxItems() const { return maxItems_; }
    const QString& GetKeyPrefix() const { return keyPrefix_; }
    const QStringList& GetItems() const { return items_; }

    // Puts the path on top; an entry already listed moves there, and the oldest beyond the maximum go.
    void Add(const QString& fileName);
    void Remove(const QString& fileName);
    void Clear();
    // Appends after the entries listed, as a list is read back from the settings.
    void Append(const QString& fileName);

private:
    int maxItems_;
    QString keyPrefix_;
    QStringList items_;
};
