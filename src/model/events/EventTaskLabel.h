#pragma once

#include "KoDataMapperBase.h"
#include "qrDomainBase.h"

// The default colour of the class library: a label of this colour has none of its own.
inline constexpr int kDefaultLabelColor = 0x20000000;
// A label's kind as C_LabelType stores it. The predefined event labels are the kinds None to
// Holiday, row k holding kind k with the key k + 1; task labels are None or custom kinds numbered on
// from 1.
enum class TLabelType : int {
    None = 0,
    Important = 1,
    Business = 2,
    Personal = 3,
    Vacation = 4,
    MustAttend = 5,
    TravelRequired = 6,
    NeedsPreparation = 7,
    Birthday = 8,
    Anniversary = 9,
    PhoneCall = 10,
    Holiday = 11,
};
inline constexpr int kLabelTypeCount = 12;

// A named colour that events or tasks carry: a row of T_EventLabel or T_TaskLabel.
class TEventTaskLabelBase : public TDomainObject
{
public:
    int GetColor() const;
    TLabelType GetLabelType() const;
};

class TEventLabel : public TEventTaskLabelBase
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    // The name of a predefined kind in the current language; any other kind is an assertion
    // failure.
    static QString GetLabelTypeName(TLabelType kind);
};

class TTaskLabel : public TEventTaskLabelBase
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    // "None" for kind None, else "Custom <kind's number>".
    static QString GetLabelTypeName(TLabelType kind);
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
