#pragma once

#include "qrDomainBase.h"

// A category of records of one record type, a row of T_Category.
class TCategory : public TDomainObject
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    int GetInfoTypeID() const;
    void SetInfoTypeID(int value);
};

// The SQL of categories on the open data file, each opened in the query kind asked for.
class TCategoryGateway
{
public:
    // The categories of one record, unordered.
    static IDataSetSourcePtr OpenOfInfo(int infoTypeID, int infoID, TQueryKind kind);
    static IDataSetSourcePtr OpenByInfoType(int infoTypeID, TQueryKind kind);
};
