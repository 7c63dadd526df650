#pragma once

#include "KoModificationTrackObjectBase.h"

// A group of records of one record type, a row of T_Folder. Groups form a tree per record type;
// one group per type is its default group, always shown as "Other <plural caption>".
class TFolder : public TKoModificationTrackObjectBase
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    int GetInfoTypeID() const;
    void SetInfoTypeID(int value);
    bool GetIsDefault() const;
    int GetOrder() const;
    void SetOrder(int value);
    // The null integer for a top-level group.
    int GetParentID() const;
    void SetParentID(int value);
    // A default group's name is built for its record type in the current language.
    QString GetName() const override;
    // A group without an order goes after every group of the file.
    void PrepareData() override;

protected:
    void InitNewRecord() override;
};
