/*
 * Builds the SQL that reads, adds and deletes the rows linking a record to contacts, folders and
 * categories. The link tables differ only in the kind's name, so KindName supplies it and one
 * pattern per statement serves the three kinds. Statements with the numbers written in are
 * formatted on each call, while those with ? placeholders come from perKind, which keeps the
 * finished texts.
 */
#include "records/AssociatedInfoType.h"

#include "qrFormat.h"
#include "qrUtils.h"

#include <array>

namespace
{

// One text per kind, made on first use.
template <class TMake> const QString& perKind(TAssociatedInfoKind kind, TMake make)
{
    // Each lambda passed in has its own type and so its own array, which keeps the delete texts
    // apart from the insert texts. The array lives until the program ends, so the returned
    // references stay valid.
    static const std::array<QString, std::size(kAllAssociatedInfoKinds)> texts = [&] {
        std::array<QString, std::size(kAllAssociatedInfoKinds)> made;
        // The kind's number is the array index, so the numbers must run from 0 without gaps.
        for (const TAssociatedInfoKind each : kAllAssociatedInfoKinds)
            made[static_cast<std::size_t>(each)] = make(TAssociatedInfoTypeUtils::KindName(each));
        return made;
    }();
    return texts.at(static_cast<std::size_t>(kind));
}

} // namespace

QString TAssociatedInfoTypeUtils::KindName(TAssociatedInfoKind kind)
{
    switch (kind) {
    case TAssociatedInfoKind::Contact:
        return QStringLiteral("Contact");
    case TAssociatedInfoKind::Folder:
        return QStringLiteral("Folder");
    case TAssociatedInfoKind::Category:
        return QStringLiteral("Category");
    }
    QR_ASSERT(false);
    return {};
}

QString TAssociatedInfoTypeUtils::GetDeleteSQL(TAssociatedInfoKind kind, int infoTypeID, int infoID)
{
    return Format(QStringLiteral("DELETE FROM T_Info%s WHERE C_InfoTypeID = %d AND C_InfoID = %d"),
        {KindName(kind), infoTypeID, infoID});
}

QString TAssociatedInfoTypeUtils::GetDeleteSQLForIDs(
    TAssociatedInfoKind kind, int infoTypeID, const QList<int>& ids)
{
    // An empty list would give IN (), which is not valid SQL; IDs 4 and 9 give IN (4,9).
    QR_ASSERT(!ids.isEmpty());
    return Format(QStringLiteral("DELETE FROM T_Info%s WHERE C_InfoTypeID = %d AND C_InfoID IN (%s)"),
        {KindName(kind), infoTypeID, TStrUtils::JoinIntegers(ids, QStringLiteral(","))});
}

QString TAssociatedInfoTypeUtils::GetSelectSQL(
    TAssociatedInfoKind kind, const QString& fieldList, int infoTypeID, int infoID)
{
    // The kind's name is argument 1 and is used three times: Folder gives T_Folder, T_InfoFolder
    // and C_FolderID. The field list follows a comma, so it must not be empty.
    return Format(
        QStringLiteral("SELECT C_ID, %0:s FROM T_%1:s WHERE EXISTS (SELECT C_InfoID FROM T_Info%1:s WHERE "
                       "C_InfoTypeID = %2:d AND C_InfoID = %3:d AND C_%1:sID = C_ID)"),
        {fieldList, KindName(kind), infoTypeID, infoID});
}

QString TAssociatedInfoTypeUtils::GetInsertSQL(
    TAssociatedInfoKind kind, int infoTypeID, int infoID, int linkedID)
{
    return Format(
        QStringLiteral("INSERT INTO T_Info%0:s (C_InfoTypeID, C_InfoID, C_%0:sID) VALUES (%1:d, %2:d, %3:d)"),
        {KindName(kind), infoTypeID, infoID, linkedID});
}

const QString& TAssociatedInfoTypeUtils::GetDeleteSQLWithParams(TAssociatedInfoKind kind)
{
    return perKind(kind, [](const QString& name) {
        return QStringLiteral("DELETE FROM T_Info%1 WHERE C_InfoTypeID = ? AND C_InfoID = ?").arg(name);
    });
}

const QString& TAssociatedInfoTypeUtils::GetInsertSQLWithParams(TAssociatedInfoKind kind)
{
    return perKind(kind, [](const QString& name) {
        return QStringLiteral("INSERT INTO T_Info%1 (C_InfoTypeID, C_InfoID, C_%1ID) VALUES (?, ?, ?)")
            .arg(name);
    });
}
