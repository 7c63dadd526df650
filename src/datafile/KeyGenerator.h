#pragma once

#include "LastFoundByName.h"
#include "qrKeyGeneratorBase.h"

#include <QHashFunctions>
#include <QString>

#include <unordered_map>

class TqrDBContext;

// The program's key generator: per table it remembers the last key handed out, seeded once from
// the table's largest key, so keys rise strictly within an open file and are never handed out twice,
// also when the insert that took one was rolled back. It lives in the open file's context and so
// forgets everything when the file closes. It assumes no other writer adds rows while the file is open.
class TKeyGenerator : public TKeyGeneratorBase
{
public:
    explicit TKeyGenerator(TqrDBContext& context);

    // The table's last key plus 1; the first time per table (letter case ignored) the largest key of
    // the file's table plus 1, or 1 for an empty table. The query runs on the context's connection and
    // so sees the rows of its open transaction; its errors pass to the caller.
    int NewKey(const QString& tableName, const QString& keyFieldName) override;

private:
    int TableMaximum(const QString& tableName, const QString& keyFieldName) const;

    TqrDBContext& context_;
    // Keyed by the case-folded table name; the nodes stay where they are, so spellings can point at them.
    std::unordered_map<QString, int> lastKeys_;
    // The last keys by the spellings of the table names asked for: a bulk insert asks for one table
    // many times, which then needs no folding of its name. Not a QHash: its seeded hash of a short name
    // cost more than the rest of handing out a key.
    std::unordered_map<QString, int*> bySpelling_;
    // The last key of the table asked for last, by the name its record class keeps: even the hash of the
    // spelling cost as much as the rest of handing out a key.
    TLastFoundByName<int*> last_;
};
