#pragma once

#include <QComboBox>

class TContact;

// What the contact editor and the contact views share.
class TContactUtils
{
public:
    // Company, business address, business phones, fax and web page from one contact's row into
    // another's.
    static void CopyCompanyFields(const TContact& source, TContact& dest);
    // "Male" 0, "Female" 1 and an empty entry 2, each item carrying its value.
    static void FillGenderItems(QComboBox& items);
    // The name of gender 0 or 1, empty for 2; another value is an assertion failure.
    static QString GetGenderName(int value);
};
