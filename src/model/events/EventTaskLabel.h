#pragma once

#include "KoDataMapperBase.h"
#include "qrDomainBase.h"

// The default colour of the class library: a label of this colour has none of its own.
inline constexpr int kDefaultLabelColor = 0x20000000;
// The predefined labels are kinds 0 to 11, row k holding kind k with the key k + 1.
inline constexpr int kLabelTypeCount = 12;

// A named colour that events or tasks carry: a row of T_EventLabel or T_TaskLabel.
class TEventTaskLabelBase : public TDomainObject
{
public:
    int GetColor() const;
    int GetLabelType() const;
};

class TEventLabel : public TEventTaskLabelBase
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    // The name of a predefined kind in the current language; any other kind is an assertion
    // failure.
    static QString GetLabelTypeName(int kind);
};

class TTaskLabel : public TEventTaskLabelBase
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    // "None" for kind 0, else "Custom <kind>".
    static QString GetLabelTypeName(int kind);
};

// The mapper of both label tables: deleting a label first leaves every event or task that carried it
// without a label and with the default colour.
class TEventTaskLabelMapperBase : public TKoDataMapper
{
public:
    // The records' table of a label table: T_EventLabel gives T_Event. A name that does not end
    // in "Label" is an assertion failure.
    static QString GetOwnerTableName(const QString& labelTableName);

protected:
    void DoDelete(TDomainObject& object) override;

private:
    void ReleaseLabel(const TDomainObject& label);
};

class TEventLabelMapper : public TEventTaskLabelMapperBase
{
};

class TTaskLabelMapper : public TEventTaskLabelMapperBase
{
};
