#pragma once

#include "KoCurrentDBFile.h"
#include "qrClasses.h"
#include "qrKeyGeneratorBase.h"

#include <QHash>
#include <QString>

// The program's key generator: per table it remembers the last key handed out, seeded once from
// the table's largest key, so keys rise strictly within an open file and are never handed out twice,
// also when the insert that took one was rolled back. It forgets everything when the file closes.
// It assumes no other writer adds rows while the file is open.
class TKeyGenerator : public TKeyGeneratorBase, public TNoRefInterfacedObject, public IDBFileListener
{
public:
    // Joins the data-file listeners; leaves them when freed.
    TKeyGenerator();
    ~TKeyGenerator() override;

    // The table's last key plus 1; the first time per table (letter case ignored) the largest key of
    // the open file's table plus 1, or 1 for an empty table. The query runs on the open file's
    // connection and so sees the rows of its open transaction; its errors pass to the caller.
    int NewKey(const QString& tableName, const QString& keyFieldName) override;

    void FileOpened(TKoDBFileBase* dbFile) override;
    // Forgets every table when the closing file is the current one.
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }

private:
    // Keyed by the case-folded table name.
    QHash<QString, int> lastKeys_;
};
