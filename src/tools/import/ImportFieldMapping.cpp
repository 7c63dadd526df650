/*
 * Keeps the headers and their target fields in two lists of equal length, paired by position. The
 * constructor fills the targets from the rule, and later calls overwrite single entries. Calls by
 * header look up the position with IndexOf and pass it to the calls by position, which have to
 * cope with its -1.
 */
#include "import/ImportFieldMapping.h"

TImportTableDataFieldMapping::TImportTableDataFieldMapping(const QStringList& sourceColumnNames,
    IImportFieldMatchRule& rule, const TFieldNameDisplayNamePairDynArray& targetFields)
    : columns_(sourceColumnNames)
{
    targets_.reserve(columns_.size());
    for (const QString& column : columns_) {
        QString target;
        for (const TFieldNameDisplayNamePair& pair : targetFields) {
            if (rule.Match(column, pair)) {
                target = pair.FieldName;
                break;
            }
        }
        // Appended even when nothing matched: leaving out an empty target would shift the targets
        // of the columns after it.
        targets_.append(target);
    }
}

int TImportTableDataFieldMapping::IndexOf(const QString& sourceColumnName) const
{
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_.at(i).compare(sourceColumnName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TImportTableDataFieldMapping::GetTargetField(const QString& sourceColumnName) const
{
    return GetTargetFieldAt(IndexOf(sourceColumnName));
}

void TImportTableDataFieldMapping::SetTargetField(const QString& sourceColumnName, const QString& fieldName)
{
    SetTargetFieldAt(IndexOf(sourceColumnName), fieldName);
}

QString TImportTableDataFieldMapping::GetTargetFieldAt(int column) const
{
    // QStringList::value gives an empty string for an index outside the list, -1 included.
    return targets_.value(column);
}

void TImportTableDataFieldMapping::SetTargetFieldAt(int column, const QString& fieldName)
{
    if (column >= 0 && column < targets_.size())
        targets_[column] = fieldName;
}
