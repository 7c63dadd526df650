// Client filter texts, as a stored grid setting or a find gives them, over rows of every field type.
#include "DataSet.h"
#include "Exception.h"
#include "FuzzInput.h"
#include "RowStore.h"

#include <memory>

namespace
{

std::unique_ptr<TDataSet> makeDataSet()
{
    auto dataSet = std::make_unique<TDataSet>();
    TFieldDefs defs;
    defs.Add(QStringLiteral("C_ID"), ftInteger, 0, true);
    defs.Add(QStringLiteral("C_Name"), ftString, 40);
    defs.Add(QStringLiteral("C_Amount"), ftFloat);
    defs.Add(QStringLiteral("C_Done"), ftBoolean);
    defs.Add(QStringLiteral("C_Start"), ftDateTime);
    defs.Add(QStringLiteral("C_Note"), ftMemo);
    const QVariantList rows[] = {
        {1, QStringLiteral("Ann"), 2.5, true, 45000.5, QStringLiteral("memo")},
        {2, QVariant(), QVariant(), false, QVariant(), QVariant()},
        {3, QStringLiteral("zoë [x]%_"), -1e300, false, 3000000.0, QString()},
    };
    dataSet->LoadRows(defs, [&](TRowStore& store) {
        for (const QVariantList& row : rows) {
            const int slot = store.AppendRow();
            for (int column = 0; column < row.size(); ++column)
                store.SetValue(column, slot, row[column]);
        }
    });
    return dataSet;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::unique_ptr<TDataSet> dataSet = makeDataSet();
    try {
        dataSet->SetFilter(FuzzText(data, size));
        dataSet->SetFiltered(true);
        dataSet->First();
        dataSet->SetFiltered(false);
    } catch (const Exception&) {
        // a refused filter is the expected answer to most inputs
    }
    return 0;
}
