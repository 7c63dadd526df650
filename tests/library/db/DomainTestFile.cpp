/*
 * Sets up a small SQLite data file with one table, so that tests can run domain objects through a
 * real mapper, key generator and schema. SetUp creates and connects the file, registers the three
 * classes and makes a context current; TearDown undoes the static parts before the connection
 * closes. The mapper reaches the context and the tests' hooks through static members, because
 * tests do not create the mapper themselves. The row helpers use plain SQL past the mapper, so
 * they show what is really stored.
 */
#include "DomainTestFile.h"

#include "qrDataSchema.h"
#include "qrKeyGeneratorBase.h"
#include "qrMapperRegistry.h"

namespace morvallin::test
{

namespace
{

// One more than the table's largest key, asked each time.
class TMaxKeyGenerator : public TKeyGeneratorBase
{
public:
    explicit TMaxKeyGenerator(TqrDBContext& context)
        : context_(context)
    {
    }

    int NewKey(const QString& tableName, const QString& keyFieldName) override
    {
        const IDataSetSourcePtr source = context_.GetConnection().OpenQuery(
            QStringLiteral("SELECT Max(%1) AS MaxID FROM %2").arg(keyFieldName, tableName),
            TQueryKind::ReadOnly);
        const TField& maxID = source->FieldByName(QStringLiteral("MaxID"));
        // Max over an empty table is NULL, so the first key is 1; with a largest key of 7 the next
        // is 8. Nothing is reserved: two calls without an insert between them give the same key.
        return maxID.IsNull() ? 1 : maxID.AsInteger() + 1;
    }

private:
    TqrDBContext& context_;
};

class TItemSchema : public TqrDataSchema
{
public:
    TItemSchema()
    {
        SetPrefixes(QStringLiteral("T_"), QStringLiteral("C_"));
        auto* table = new TqrTableDef(QStringLiteral("T_Item"));
        Tables().Add(table);
        auto* name = new TqrFieldDef(QStringLiteral("C_Name"), QStringLiteral("Name"), ftString, true, 20);
        table->Fields().Add(name);
        // Repeats the table's NameIndex rule in the schema, on the same field definition that the
        // table holds. A change to the SQL in SetUp has to be made here as well.
        auto* unique = new TqrUniqueDef(QString(), QString());
        unique->AddField(name);
        table->Uniques().Add(unique);
    }
};

} // namespace

TqrDBContext* TTestItemMapper::context = nullptr;
std::function<void(TDomainObject&)> TTestItemMapper::afterDoSave;
std::function<void(TDomainObject&)> TTestItemMapper::checkDelete;
std::function<void(int)> TTestItemMapper::onLoad;

const TDomainClass& TTestItem::ClassType()
{
    // Built on the first call and kept, so each call answers the same object.
    static const TDomainClassOf<TTestItem> domainClass(QStringLiteral("TItem"));
    return domainClass;
}

TqrDBContext& TTestItemMapper::GetContext()
{
    // The context is set only between SetUp and TearDown; a mapper used outside that time stops
    // here.
    QR_ASSERT(context != nullptr);
    return *context;
}

void TTestItemMapper::CheckDelete(TDomainObject& object)
{
    // Calling an empty std::function throws, so each hook is tested first. Without one, this check
    // accepts every deletion.
    if (checkDelete)
        checkDelete(object);
}

void TTestItemMapper::Load(int id, TDomainObject& object, bool editable)
{
    // Runs before the load itself, so a load that then fails is seen too.
    if (onLoad)
        onLoad(id);
    TDataMapper::Load(id, object, editable);
}

void TTestItemMapper::DoSave(TDomainObject& object)
{
    // The base class writes first; a hook that throws therefore does so with the row already
    // written.
    TDataMapper::DoSave(object);
    if (afterDoSave)
        afterDoSave(object);
}

void DomainTest::SetUp()
{
    TqrSqliteConnection::CreateDatabase(file_, QString(), [](TqrSqliteConnection& connection) {
        connection.ExecSQL(
            QStringLiteral("CREATE TABLE T_Item (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, "
                           "C_Name VARCHAR(20) CONSTRAINT NameIndex UNIQUE, C_Value INT)"));
    });
    // The file must exist with its table before the fixture's own connection opens it.
    connection_.Connect(file_, QString(), true);
    TMapperRegistry::SetDefaultMapper<TTestItemMapper>();
    TKeyGeneratorBase::SetKeyGeneratorClass<TMaxKeyGenerator>();
    TqrDataSchema::SetSchemaClass<TItemSchema>();
    context_ = std::make_unique<TqrDBContext>(connection_);
    TqrDBContext::SetCurrent(context_.get());
    // The mapper's pointer does not own the context; context_ does.
    TTestItemMapper::context = context_.get();
}

void DomainTest::TearDown()
{
    // The hooks are static and would otherwise run in the next test, with references to locals of
    // this one.
    TTestItemMapper::afterDoSave = nullptr;
    TTestItemMapper::checkDelete = nullptr;
    TTestItemMapper::onLoad = nullptr;
    TTestItemMapper::context = nullptr;
    // The context was built on the connection, so it goes first; the mapper's pointer to it is
    // already cleared.
    context_.reset();
    TqrDataSchema::SetSchemaClass(nullptr);
    connection_.Disconnect();
}

int DomainTest::InsertRow(const QString& name, int value)
{
    // Counts from 1 apart from the key generator. After two rows from here the generator answers
    // 3, but a row saved that way does not move nextID_, so direct inserts belong before saves
    // through the mapper.
    const int id = nextID_++;
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Item (C_ID, C_Name, C_Value) VALUES (%1, %2, %3)")
                            .arg(id)
                            .arg(connection_.StrToSQL(name))
                            .arg(value));
    return id;
}

IDataSetSourcePtr DomainTest::OpenItems()
{
    return connection_.OpenQuery(
        QStringLiteral("SELECT * FROM T_Item ORDER BY C_ID"), TQueryKind::Disconnected);
}

QVariant DomainTest::ValueOf(int id, const QString& column)
{
    const IDataSetSourcePtr source = connection_.OpenQuery(
        QStringLiteral("SELECT %1 FROM T_Item WHERE C_ID = %2").arg(column).arg(id), TQueryKind::ReadOnly);
    // A missing row gives an invalid QVariant.
    return source->GetDataSet().IsEmpty() ? QVariant() : source->FieldByName(column).Value();
}

int DomainTest::CountRows()
{
    const IDataSetSourcePtr source
        = connection_.OpenQuery(QStringLiteral("SELECT Count(*) AS N FROM T_Item"), TQueryKind::ReadOnly);
    return source->FieldByName(QStringLiteral("N")).AsInteger();
}

} // namespace morvallin::test
