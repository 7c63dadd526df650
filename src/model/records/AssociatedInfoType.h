#pragma once

#include <QList>
#include <QString>

// The kinds of link between a record and other rows; the numbers are stored nowhere but name the
// link tables T_InfoContact, T_InfoFolder and T_InfoCategory.
enum class TAssociatedInfoKind : int { Contact = 0, Folder = 1, Category = 2 };

inline constexpr TAssociatedInfoKind kAllAssociatedInfoKinds[]
    = {TAssociatedInfoKind::Contact, TAssociatedInfoKind::Folder, TAssociatedInfoKind::Category};

// The statements on the link tables. Each link row holds the record type (C_InfoTypeID), the
// record (C_InfoID) and the linked row (C_ContactID, C_FolderID or C_CategoryID).
class TAssociatedInfoTypeUtils
{
public:
    // "Contact", "Folder" or "Category".
    static QString KindName(TAssociatedInfoKind kind);
    // The link rows of one record.
    static QString GetDeleteSQL(TAssociatedInfoKind kind, int infoTypeID, int infoID);
    // The link rows of the records; the list must not be empty.
    static QString GetDeleteSQLForIDs(TAssociatedInfoKind kind, int infoTypeID, const QList<int>& ids);
    // C_ID and the fields of the rows linked to one record.
    static QString GetSelectSQL(
        TAssociatedInfoKind kind, const QString& fieldList, int infoTypeID, int infoID);
    static QString GetInsertSQL(TAssociatedInfoKind kind, int infoTypeID, int infoID, int linkedID);
    // GetDeleteSQL and GetInsertSQL with the record type, the record and the linked row as ?
    // placeholders in that order, for a statement that is prepared once and run for every save.
    static const QString& GetDeleteSQLWithParams(TAssociatedInfoKind kind);
    static const QString& GetInsertSQLWithParams(TAssociatedInfoKind kind);
};
