#pragma once

#include "TestSupport.h"
#include "qrDBContext.h"
#include "qrDataMapperBase.h"
#include "qrDomainBase.h"
#include "qrSqliteDB.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace morvallin::test
{

// A record of T_Item: C_ID, C_Name (required, at most 20 characters, unique in the table and in
// the schema) and C_Value.
class TTestItem : public TDomainObject
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    int Value() const { return GetAsInteger(QStringLiteral("C_Value")); }
    void SetValue(int value) { SetAsInteger(QStringLiteral("C_Value"), value); }
};

// The mapper of the test file; afterDoSave runs after each row is written, checkDelete is the delete
// check and onLoad sees each load by key, while set.
class TTestItemMapper : public TDataMapper
{
public:
    TqrDBContext& GetContext() override;
    void CheckDelete(TDomainObject& object) override;
    void Load(int id, TDomainObject& object, bool editable) override;

    static TqrDBContext* context;
    static std::function<void(TDomainObject&)> afterDoSave;
    static std::function<void(TDomainObject&)> checkDelete;
    static std::function<void(int)> onLoad;

protected:
    void DoSave(TDomainObject& object) override;
};

// A data file with T_Item, its mapper, a key generator and a schema registered for it, opened with a
// context of its own that is the current one.
class DomainTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a row directly and answers its key.
    int InsertRow(const QString& name, int value);
    // The rows of T_Item in key order, kept in memory (not connected).
    IDataSetSourcePtr OpenItems();
    QVariant ValueOf(int id, const QString& column);
    int CountRows();

    TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("data.mor"));
    TqrSqliteConnection connection_;
    std::unique_ptr<TqrDBContext> context_;
    int nextID_ = 1;
};

} // namespace morvallin::test
