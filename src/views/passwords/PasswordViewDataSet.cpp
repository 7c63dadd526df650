#include "passwords/PasswordViewDataSet.h"

#include "KoPasswordDataSetConverter.h"
#include "secrets/PasswordObjectBase.h"

void TPasswordViewDataSet::AfterCreate()
{
    TInfoViewDataSet::AfterCreate();
    TDataSet& rows = DataSet();
    // The current object put its own row into edit to show its secrets; every row is filled below.
    if (rows.State() == dsEdit && !rows.Modified())
        rows.Cancel();
    const TPasswordObject& record = CurrentAs<TPasswordObject>();
    for (const QString& fieldName : record.GetProtectedFieldNames())
        TKoPasswordDataSetConverter::Convert(
            rows, *rows.FieldByName(fieldName), record.GetPasswordStore(fieldName));
}
