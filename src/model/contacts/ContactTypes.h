#pragma once

#include <QList>
#include <QString>

#include <array>

// One entry of a pick list: the localised name and the value it stands for.
struct TOrderItem {
    QString Name;
    int Value = 0;
};
using TOrderItems = QList<TOrderItem>;

// Localised names of the contact value lists.
class TContactTypesUtils
{
public:
    // Every value's name in value order.
    static TOrderItems FullNameOrderItems();
    static TOrderItems TitleOrderItems();
    static TOrderItems EnterNameKindItems();
    static TOrderItems PartialNameOrderItems();

    // A value out of range is an assertion failure.
    static QString GetFullNameOrderName(int value);
    static QString GetTitleOrderName(int value);
    static QString GetEnterNameKindName(int value);
    static QString GetPartialNameOrderName(int value);
    // Empty for other values.
    static QString GetGenderName(int value);
    static QString GetAddressPartName(int value);

    static int GetOrderFromItems(const TOrderItems& items, int index);
    // -1 when no item holds the value.
    static int IndexOfOrder(const TOrderItems& items, int value);

    static bool IsValidGender(int value);
    // 0 for "Male"/"M" or the localised male name, 1 for the female ones, else 2; letter case ignored.
    static int ParseGender(const QString& text);
};

enum class TAddressPart : quint8 { Street = 0, City = 1, State = 2, Zipcode = 3, Country = 4 };

// The order in which the parts of an address are entered, stored as five code letters.
class TEnterAddressOrder
{
public:
    static constexpr int PartCount = 5;

    explicit TEnterAddressOrder(const QString& code = {});
    // Five letters naming every part once set the order; any other code gives the locale default.
    void SetCode(const QString& code);
    QString GetCode() const;
    TAddressPart GetPart(int position) const;
    void SetPart(int position, TAddressPart part);
    bool IsDefault() const { return FIsDefault; }

private:
    void SetLocaleDefault();

    std::array<TAddressPart, PartCount> FParts {};
    bool FIsDefault = true;
};
