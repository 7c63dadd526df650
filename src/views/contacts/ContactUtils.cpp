/*
 * Helpers for contacts: one copies a fixed list of company columns between two records, the others
 * supply the gender names for combos and lists.
 */
#include "contacts/ContactUtils.h"

#include "Exception.h"
#include "Field.h"
#include "KoMultiLang.h"
#include "contacts/Contact.h"

#include <QSignalBlocker>

namespace
{

const char* const kCompanyFields[] = {"C_Company", "C_BusinessStreet", "C_BusinessCity", "C_BusinessState",
    "C_BusinessZipcode", "C_BusinessCountry", "C_BusinessPhone", "C_BusinessPhone2", "C_BusinessPhone3",
    "C_BusinessPhone4", "C_BusinessFax", "C_BusinessWebPage"};

} // namespace

void TContactUtils::CopyCompanyFields(const TContact& source, TContact& dest)
{
    dest.EnsureEditing();
    // Columns outside the list, such as the person's name, department and e-mail, keep their
    // values in dest.
    for (const char* name : kCompanyFields) {
        const QString fieldName = QLatin1String(name);
        dest.FieldByName(fieldName).SetValue(source.FieldByName(fieldName).Value());
    }
}

void TContactUtils::FillGenderItems(QComboBox& items)
{
    // Keeps listeners from seeing the index jump while the list is rebuilt.
    const QSignalBlocker quiet(items);
    items.clear();
    // Items are added in value order, so index and value agree here.
    for (int value = 0; value <= 2; ++value)
        items.addItem(GetGenderName(value), value);
}

QString TContactUtils::GetGenderName(int value)
{
    const TKoRSStore* texts = TKoRSStore::GetInstance();
    switch (value) {
    case 0:
        return texts->GetGenderTypeName_Male();
    case 1:
        return texts->GetGenderTypeName_Female();
    case 2:
        // The unset gender is a valid value with an empty name, unlike a value outside 0 to 2.
        return QString();
    }
    QR_ASSERT(false);
    return QString();
}
