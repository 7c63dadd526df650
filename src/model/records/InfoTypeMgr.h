#pragma once

#include "KoCurrentDBFile.h"
#include "qrDB.h"
#include "records/InfoType.h"

#include <QStringList>

#include <vector>

// The default group of a record type: its key (the null integer when the type has none) and its
// name in the current language.
struct TDefaultFolderInfo {
    int ID;
    QString Name;
};

// The record types of the open data file, one TInfoType per T_InfoType row, and their default
// groups. Empty while no file is open; lookups that match nothing answer nullptr (or the null
// integer), never fail.
class TInfoTypeMgr : public TNoRefInterfacedObject, public IDBFileListener
{
public:
    // The single instance, made (and joined to the data-file listeners) on first use when asked.
    static TInfoTypeMgr* GetInstance(bool createIfMissing = true);
    // Leaves the listeners and frees the instance.
    static void FreeInstance();

    TInfoTypeMgr();
    ~TInfoTypeMgr() override;

    void FileOpened(TKoDBFileBase* dbFile) override;
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }
    TqrListenerSide ListenerSide() const override { return TqrListenerSide::Data; }

    int Count() const { return static_cast<int>(items_.size()); }
    TInfoType* GetItem(int index) const;
    TInfoType* FindByGUID(const QUuid& guid) const;
    // The type whose GUID the class is registered under; nullptr also for a class not registered.
    TInfoType* FindByInfoClass(const TInfoClass& infoClass) const;
    // The GUID as text in any letter case.
    TInfoType* FindByGUIDString(const QString& text) const;
    TInfoType* FindByID(int id) const;
    const TInfoClass* GetInfoClass(int id) const;
    // The type whose record class has this name, ignoring letter case.
    TInfoType* FindByClassName(const QString& name) const;
    // The classes of the names in their order; a name of no type is an assertion failure.
    QList<const TInfoClass*> GetInfoClasses(const QStringList& names) const;

    TDefaultFolderInfo GetDefaultFolderInfo(int infoTypeID) const;
    int GetDefaultFolderID(int infoTypeID) const { return GetDefaultFolderInfo(infoTypeID).ID; }
    // "Other <plural caption>" for the type's class, whether or not the type has a default group;
    // empty for a type without a record class.
    QString GetDefaultFolderName(int infoTypeID) const;
    static QString GetDefaultFolderNameOfClass(const TInfoClass& infoClass);

private:
    void Clear();

    std::vector<TDomainPtr<TInfoType>> items_;
    IDataSetSourcePtr defaultFolders_;
};
