#include "KeyGenerator.h"

#include "qrDB.h"
#include "qrFormat.h"

namespace
{

int tableMaximum(const QString& tableName, const QString& keyFieldName)
{
    TqrConnectionBase* connection = CurrentConnection();
    QR_ASSERT(connection != nullptr);
    const IDataSetSourcePtr source = connection->OpenQuery(
        Format(QStringLiteral("SELECT Max(%s) AS MaxID FROM %s"), {keyFieldName, tableName}),
        TQueryKind::ReadOnly);
    const TDataSet& result = source->GetDataSet();
    if (result.IsEmpty())
        return 0;
    const QVariant maximum = result.FieldByName(QStringLiteral("MaxID"))->Value();
    return maximum.isNull() ? 0 : maximum.toInt();
}

} // namespace

TKeyGenerator::TKeyGenerator()
{
    TKoCurrentDBFile::AddListener(this);
}

TKeyGenerator::~TKeyGenerator()
{
    TKoCurrentDBFile::RemoveListener(this);
}

int TKeyGenerator::NewKey(const QString& tableName, const QString& keyFieldName)
{
    const QString table = tableName.toCaseFolded();
    const auto known = lastKeys_.find(table);
    const int key = known != lastKeys_.end() ? *known + 1 : tableMaximum(tableName, keyFieldName) + 1;
    lastKeys_.insert(table, key);
    return key;
}

void TKeyGenerator::FileOpened(TKoDBFileBase* /*dbFile*/) { }

void TKeyGenerator::FileClosing(TKoDBFileBase* dbFile)
{
    if (dbFile == TKoCurrentDBFile::GetDBFile())
        lastKeys_.clear();
}
