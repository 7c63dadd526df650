#pragma once

#include <QString>

class TqrConnectionBase;

// The steps that bring a data file of revision 2.0.0 to 2.0.6 up to 2.0.7, run by the current class
// inside the transaction of its header check.
class TKo2AccessDBFileUpgrade
{
public:
    // Every step whose revision the file has not reached, in order. Errors pass to the caller.
    static void Run(TqrConnectionBase& connection, int fileRevision, const QString& password);

    // The secrets of the record rows (scrambled with the first format's key) move into the password
    // store under password; without the store module only a file without such secrets passes.
    static void MoveRecordSecretsToStore(TqrConnectionBase& connection, const QString& password);
    // Revision 1: default groups get a GUID text as name, and their former children become top-level.
    static void ConvertDefaultFolders(TqrConnectionBase& connection);
    // Outgoing mail passwords that an early version scrambled twice get their incoming twin's value.
    static void FixOutgoingPasswords(TqrConnectionBase& connection);
    // Contact dates holding the date editors' empty value (-700000) become Null; failures are ignored.
    static void ClearEmptyContactDates(TqrConnectionBase& connection);
    // Fills C_ContentPlainText of the table's rows that have none from their rich content.
    static void FillContentPlainText(TqrConnectionBase& connection, const QString& tableName);
};
