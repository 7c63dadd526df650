#pragma once

#include "qrKeyGeneratorBase.h"

#include <QHash>
#include <QString>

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
    // Keyed by the case-folded table name.
    QHash<QString, int> lastKeys_;
};
