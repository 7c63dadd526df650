#pragma once

#include "qrFindIntf.h"

class TDomainClass;

// The searchable fields of a record class: "[Any]" over every text column of its table, and for
// contacts the field groups of TContactFieldGroupInfo. Captions come from the message table each
// time. withoutDefaults gives an empty list.
class TFindFieldGroupInfo
{
public:
    // Reads the table's columns on the open data file's connection.
    static void GetFindFieldInfos(
        const TDomainClass& domainClass, bool withoutDefaults, TFindFieldInfoDynArray& infos);
};

// The field groups of contacts: name, company, address, phone, e-mail, web page and IM fields.
class TContactFieldGroupInfo
{
public:
    static void GetFindFieldInfos(bool withoutDefaults, TFindFieldInfoDynArray& infos);
};
