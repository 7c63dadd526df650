#pragma once

#include "DateTime.h"
#include "qrFind.h"

#include <QList>
#include <QString>
#include <QStringList>

class TqrConnectionBase;

// What the search condition form holds: a text condition over the columns of one field, a date
// condition over the columns of another, and how the two combine.
struct TAdvancedFindConditionInput {
    QStringList TextFieldNames;
    TFindTextKind TextKind = TFindTextKind::Contains;
    QString Text;
    // The record class's columns that hold abbreviations between semicolons.
    QStringList AbbrFieldNames;
    QStringList DateFieldNames;
    TFindDateKind DateKind = TFindDateKind::Any;
    // The date at midnight; empty (EmptyDateEditDate) for none.
    TDateTime Date = 0;
    bool DateEmpty = true;
    TFindCombination Combination = TFindCombination::Or;
};

// The text and date part of a search's WHERE condition; empty when neither condition is given. A
// blank text or an empty date adds nothing. Starts with and equals on an abbreviation column also
// match an abbreviation that starts with, or equals, the text.
QString BuildAdvancedFindCondition(
    const TqrConnectionBase& connection, const TAdvancedFindConditionInput& input);

// The group part of a search's WHERE condition: never a record in the recycle bin; with groups
// given, only records in one of them; an empty group list finds nothing.
QString BuildAdvancedFindFoldersCondition(const TqrConnectionBase& connection, bool anyFolder,
    const QList<int>& folderIDs, int infoTypeID, const QString& tableName, const QString& idFieldName);
