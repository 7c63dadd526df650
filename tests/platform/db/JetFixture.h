#pragma once

#include <QString>
#include <QStringList>

class TSqliteConnection;

namespace morvallin::test
{

// A data file with a part of the program's schema, written as the Jet DDL the program sends, and a
// few rows in each table: folders 3 (Notes) > 4 (Work) > 6 (Projects) and 3 > 5 (Home); notes 10 to
// 13 (11 in the recycle bin); tasks 50 > 51 > 52 with 51 and 52 deleted and 53 repeating 51; events
// 30 (Meeting), 31 (a holiday) and 32 (a birthday of contact 21).
void CreateJetFixture(const QString& fileName, const QString& password = QString());

// The rows of a Jet SELECT, each as its values joined by "|": integers in decimal, floats as their
// SQL literal, NULL as "NULL", blobs as "<n bytes>".
QStringList QueryRows(TSqliteConnection& connection, const QString& jetSelect);

} // namespace morvallin::test
