#pragma once

#include "qrDomainBase.h"
#include "records/KoTypes.h"

#include <QStringList>
#include <QUuid>

struct TInfoTypeRow;

// The class of a record type: what the program asks of a record type as a whole, without a record.
// Every record class's class object derives from it (TDomainClassOf<TContact, TContactClass>).
// Captions come from the record type's row of TInfoTypeTable, found by the class's GUID.
class TInfoClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;

    // Empty: no manual order (tasks: C_Order).
    virtual QString GetOrderFieldName() const;
    // Empty: the records are not a tree (tasks: C_ParentID).
    virtual QString GetParentFieldName() const;
    virtual QString GetCommentFieldName() const;
    virtual QString GetCommentCaption() const;
    virtual QString GetAttachmentsFieldName() const;
    // The record type's GUID, its key in the information-type registry.
    virtual QUuid GetInfoTypeGUID() const = 0;
    virtual QString GetInfoCaption() const;
    virtual QString GetInfoPluralCaption() const;
    virtual QString GetAllInfosCaption() const;
    virtual QString GetDeletedInfosCaption() const;
    virtual QString GetMyInfosCaption() const;
    // Positions in the program's image store.
    virtual int GetImageIndex() const = 0;
    virtual int GetAllInfosImageIndex() const = 0;
    virtual int GetAllInfosSelectedImageIndex() const = 0;
    virtual int GetDeletedInfosImageIndex() const;
    virtual int GetDeletedInfosSelectedImageIndex() const;
    virtual int GetFoldersRootImageIndex() const;
    virtual int GetFoldersRootSelectedImageIndex() const;
    virtual int GetFolderImageIndex() const;
    virtual int GetFolderSelectedImageIndex() const;
    // Shortcut texts of the commands that show the type's page and create a record; empty for none.
    virtual QString GetShowShortCut() const;
    virtual QString GetNewShortCut() const;
    virtual void GetDefaultViewSetting(TGeneralViewSettingRec& setting) const;
    virtual QString GetTitleFieldName() const;
    virtual bool CanLinkContacts() const;
    virtual bool HasPriority() const;
    // Further columns that a quick search on the title also matches.
    virtual QStringList GetAbbrFieldNames() const;
    // Runs inside the purge of records, before their rows go, for what the type keeps elsewhere.
    virtual void RecordsPurging(const QList<int>& ids) const;

    bool HasOrderField() const { return !GetOrderFieldName().isEmpty(); }
    bool HasParentField() const { return !GetParentFieldName().isEmpty(); }
    // The C_ID of the open data file's T_InfoType row of this class's GUID; the null integer when the
    // open file has none (or no file is open).
    int GetInfoTypeID() const;

private:
    // The class's row; a GUID of no record type is an assertion failure.
    const TInfoTypeRow& Row() const;
};

// The record class of a domain class; a class that is not a record class is an assertion failure.
const TInfoClass& InfoClassOf(const TDomainClass& domainClass);
