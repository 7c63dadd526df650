#pragma once

#include <QString>
#include <QUuid>

#include <span>

class TKoRSStore;

// The eleven record types as the program knows them: the record class's name, the GUID by which a
// data file knows the type, and the message-table texts that name it. One row per type, in the
// order in which a new data file numbers them.
struct TInfoTypeRow {
    using TText = QString (TKoRSStore::*)() const;

    const char* ClassName;
    const char* GUID;
    TText Caption; // one record: "Contact"
    TText PluralCaption; // the type: "Contacts"
    TText MyInfosCaption; // the navigator panel: "My Contacts"
    TText AllInfosCaption; // the all-records node: "All Contacts"
    TText DeletedInfosCaption; // the recycle-bin node: "Deleted Contacts"

    QUuid GetGUID() const { return QUuid::fromString(QLatin1StringView(GUID)); }
};

class TInfoTypeTable
{
public:
    static std::span<const TInfoTypeRow> Rows();
    // The row of the type with this GUID; nullptr for a GUID of no record type.
    static const TInfoTypeRow* FindByGUID(const QUuid& guid);
    // The text in the current language.
    static QString Text(TInfoTypeRow::TText text);
    // The type whose records other records link to as contacts.
    static QUuid ContactGUID();
};
