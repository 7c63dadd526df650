/*
 * Fills a data set's password field from the serialized passwords, looked up by C_ID. Convert
 * handles either the one row being edited or, otherwise, all rows.
 */
#include "KoPasswordDataSetConverter.h"

#include "KoCurrentDBFile.h"
#include "KoSerializedPasswords.h"
#include "qrDB.h"

#include <QScopeGuard>

namespace
{

bool isEditing(const TDataSet& dataSet)
{
    return dataSet.State() == dsEdit || dataSet.State() == dsInsert;
}

void fillRow(
    TDataSet& dataSet, const TField& idField, TField& passwordField, const TKoSerializedPasswords& passwords)
{
    // A row already being edited is left unposted, so its owner can still cancel it.
    const bool startsEdit = !isEditing(dataSet);
    if (startsEdit)
        dataSet.Edit();
    passwordField.SetAsString(passwords.GetPassword(idField.AsInteger()));
    if (startsEdit)
        dataSet.Post();
}

} // namespace

void TKoPasswordDataSetConverter::Convert(
    TDataSet& dataSet, TField& passwordField, const TKoSerializedPasswords& passwords)
{
    // A data set of the open file's own connection is refused, as the passwords would be posted to
    // it.
    if (TqrConnectionBase* connection = CurrentConnection())
        QR_ASSERT(!connection->OwnsDataSet(dataSet));
    const TField& idField = *dataSet.FieldByName(QStringLiteral("C_ID"));
    SuspendFieldOnChange(passwordField, true);
    const auto resumeOnChange = qScopeGuard([&] { SuspendFieldOnChange(passwordField, false); });
    if (isEditing(dataSet)) {
        fillRow(dataSet, idField, passwordField, passwords);
        return;
    }
    dataSet.DisableControls();
    const auto enableControls = qScopeGuard([&] { dataSet.EnableControls(); });
    SuspendDataSetEvents(dataSet, true);
    // The guards run in reverse order: events resume first, then controls, then the field's change
    // handler, all after the bookmark is restored and also on an exception.
    const auto resumeEvents = qScopeGuard([&] { SuspendDataSetEvents(dataSet, false); });
    const TBookmark current = dataSet.GetBookmark();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        fillRow(dataSet, idField, passwordField, passwords);
    if (dataSet.BookmarkValid(current))
        dataSet.GotoBookmark(current);
}
