/*
 * Turns the numeric contact settings into localised names, turns names or list rows back into
 * values, and keeps the order in which the five address parts are entered. The name tables hold
 * pointers to TKoRSStore getters instead of texts, so each lookup asks the store at the moment of
 * the call. A value is the position of its getter in the table, and the lookup templates take
 * their range from the table's length. TEnterAddressOrder works apart from these tables: it
 * accepts a complete letter code or falls back to an order chosen by the user's language.
 */
#include "contacts/ContactTypes.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "qrLanguageIDs.h"

#include <algorithm>
#include <functional>

namespace
{

using TNameGetter = QString (TKoRSStore::*)() const;

// The position is the value: 0 is Other, 5 is FL and 6 is FMLCompact. A new entry belongs at the
// end, since inserting one earlier would shift the meaning of the values after it.
const TNameGetter kFullNameOrderNames[] = {&TKoRSStore::GetGetFullNameOrderName_Other,
    &TKoRSStore::GetGetFullNameOrderName_FML, &TKoRSStore::GetGetFullNameOrderName_LFM,
    &TKoRSStore::GetGetFullNameOrderName_LcommaFM, &TKoRSStore::GetGetFullNameOrderName_LF,
    &TKoRSStore::GetGetFullNameOrderName_FL, &TKoRSStore::GetGetFullNameOrderName_FMLCompact,
    &TKoRSStore::GetGetFullNameOrderName_LFMCompact, &TKoRSStore::GetGetFullNameOrderName_LcommaFMCompact,
    &TKoRSStore::GetGetFullNameOrderName_LFCompact, &TKoRSStore::GetGetFullNameOrderName_FLCompact};
const TNameGetter kTitleOrderNames[] = {&TKoRSStore::GetGetContactTitleOrderName_Other,
    &TKoRSStore::GetGetContactTitleOrderName_FullName, &TKoRSStore::GetGetContactTitleOrderName_Company,
    &TKoRSStore::GetGetContactTitleOrderName_FullNameCompany,
    &TKoRSStore::GetGetContactTitleOrderName_CompanyFullName,
    &TKoRSStore::GetGetContactTitleOrderName_Nickname};
const TNameGetter kEnterNameKindNames[] = {&TKoRSStore::GetGetEnterContactNameKindName_EnterPartialName,
    &TKoRSStore::GetGetEnterContactNameKindName_EnterFullName};
const TNameGetter kPartialNameOrderNames[] = {&TKoRSStore::GetGetEnterPartialNameOrderName_FirstNameLastName,
    &TKoRSStore::GetGetEnterPartialNameOrderName_LastNameFirstName};
// Holds names for 0 and 1 only, so the third valid gender, 2, gets an empty name.
const TNameGetter kGenderNames[]
    = {&TKoRSStore::GetGenderTypeName_Male, &TKoRSStore::GetGenderTypeName_Female};
const TNameGetter kAddressPartNames[] = {&TKoRSStore::GetGetContactAddressPartName_Street,
    &TKoRSStore::GetGetContactAddressPartName_City, &TKoRSStore::GetGetContactAddressPartName_State,
    &TKoRSStore::GetGetContactAddressPartName_Zipcode, &TKoRSStore::GetGetContactAddressPartName_Country};

// Indexed by TAddressPart, so the letters must stay in the order of that enum. SetCode searches
// the table and GetCode indexes it, which keeps the two directions in step.
constexpr char kPartLetters[] = {'a', 'c', 's', 'z', 'r'};

// The table is passed by reference so that N is deduced and the range check follows its length.
// The entries are member pointers and need the store instance to be called on.
template <size_t N> QString NameOf(const TNameGetter (&names)[N], int value)
{
    if (value < 0 || value >= int(N))
        return {};
    return std::invoke(names[value], *TKoRSStore::GetInstance());
}

// For lists in which an unknown value is a caller's mistake. Should execution go on past the
// assertion, the range check in NameOf still gives an empty text instead of reading beyond the
// table.
template <size_t N> QString CheckedNameOf(const TNameGetter (&names)[N], int value)
{
    QR_ASSERT(value >= 0 && value < int(N));
    return NameOf(names, value);
}

template <size_t N> TOrderItems ItemsOf(const TNameGetter (&names)[N])
{
    TOrderItems items;
    // Items are added in ascending value, so in these full lists the index of an item equals its
    // value.
    for (int value = 0; value < int(N); ++value)
        items.append({NameOf(names, value), value});
    return items;
}

} // namespace

TOrderItems TContactTypesUtils::FullNameOrderItems()
{
    return ItemsOf(kFullNameOrderNames);
}

TOrderItems TContactTypesUtils::TitleOrderItems()
{
    return ItemsOf(kTitleOrderNames);
}

TOrderItems TContactTypesUtils::EnterNameKindItems()
{
    return ItemsOf(kEnterNameKindNames);
}

TOrderItems TContactTypesUtils::PartialNameOrderItems()
{
    return ItemsOf(kPartialNameOrderNames);
}

QString TContactTypesUtils::GetFullNameOrderName(int value)
{
    return CheckedNameOf(kFullNameOrderNames, value);
}

QString TContactTypesUtils::GetTitleOrderName(int value)
{
    return CheckedNameOf(kTitleOrderNames, value);
}

QString TContactTypesUtils::GetEnterNameKindName(int value)
{
    return CheckedNameOf(kEnterNameKindNames, value);
}

QString TContactTypesUtils::GetPartialNameOrderName(int value)
{
    return CheckedNameOf(kPartialNameOrderNames, value);
}

QString TContactTypesUtils::GetGenderName(int value)
{
    return NameOf(kGenderNames, value);
}

QString TContactTypesUtils::GetAddressPartName(int value)
{
    return NameOf(kAddressPartNames, value);
}

// Turns the chosen row of a pick list into its value; IndexOfOrder goes the other way.
int TContactTypesUtils::GetOrderFromItems(const TOrderItems& items, int index)
{
    QR_ASSERT(index >= 0 && index < items.size());
    return items[index].Value;
}

// Compares the stored values instead of taking the value as the index, so it also works for a list
// that is filtered or sorted differently. The first match wins.
int TContactTypesUtils::IndexOfOrder(const TOrderItems& items, int value)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].Value == value)
            return i;
    return -1;
}

bool TContactTypesUtils::IsValidGender(int value)
{
    // The check looks at the low eight bits as a signed number: 255 becomes -1 and is refused, 256
    // becomes 0 and passes.
    const qint8 stored = qint8(value);
    return stored >= 0 && stored <= 2;
}

int TContactTypesUtils::ParseGender(const QString& text)
{
    // Compares the whole text, so "Mal" matches nothing, and surrounding blanks are not removed.
    // The English words and letters are accepted whatever the current language is.
    auto isOneOf = [&](const QString& localised, const char* english, const char* letter) {
        return text.compare(localised, Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String(english), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String(letter), Qt::CaseInsensitive) == 0;
    };
    if (isOneOf(GetGenderName(0), "Male", "M"))
        return 0;
    if (isOneOf(GetGenderName(1), "Female", "F"))
        return 1;
    return 2;
}

TEnterAddressOrder::TEnterAddressOrder(const QString& code)
{
    SetCode(code);
}

void TEnterAddressOrder::SetCode(const QString& code)
{
    // The empty code of the default constructor argument fails this test and so leads to the
    // locale default.
    if (code.size() == PartCount) {
        std::array<TAddressPart, PartCount> parts {};
        // One bit per part found. "zscar" sets 8, 4, 2, 1 and 16, together 31, which is the full
        // mask. "aacsz" reaches only 15 because the repeated letter sets no new bit, so it is
        // refused.
        unsigned seen = 0;
        for (int i = 0; i < PartCount; ++i) {
            // The search is case-sensitive. A character outside Latin-1 converts to 0, which is
            // none of the letters.
            const char* letter
                = std::find(std::begin(kPartLetters), std::end(kPartLetters), code[i].toLatin1());
            // Skipping leaves a bit unset, so a single unknown letter is enough to fail the mask
            // test below.
            if (letter == std::end(kPartLetters))
                continue;
            const int part = int(letter - std::begin(kPartLetters));
            parts[size_t(i)] = TAddressPart(part);
            seen |= 1u << part;
        }
        if (seen == (1u << PartCount) - 1) {
            // The members change only after the whole code has passed, so a refused code never
            // leaves a half-filled order.
            FParts = parts;
            FIsDefault = false;
            return;
        }
    }
    SetLocaleDefault();
}

void TEnterAddressOrder::SetLocaleDefault()
{
    const int langID = TqrLanguageIDs::GetUserDefaultLangID();
    // Primary language 4 with sublanguage 2 is Chinese as used in mainland China, language
    // identifier 2052 (0x0804).
    const bool mainlandChinese
        = TqrLanguageIDs::PrimaryLangID(langID) == 4 && TqrLanguageIDs::SubLangID(langID) == 2;
    // As codes, the two defaults read "zscar" for mainland Chinese and "acszr" for all other
    // languages.
    FParts = mainlandChinese ? std::array {TAddressPart::Zipcode, TAddressPart::State, TAddressPart::City,
                 TAddressPart::Street, TAddressPart::Country}
                             : std::array {TAddressPart::Street, TAddressPart::City, TAddressPart::State,
                                 TAddressPart::Zipcode, TAddressPart::Country};
    // Records that the order came from the locale. A valid code clears the flag even when it
    // spells the same order as the default.
    FIsDefault = true;
}

QString TEnterAddressOrder::GetCode() const
{
    QString code;
    for (TAddressPart part : FParts)
        code += QLatin1Char(kPartLetters[int(part)]);
    return code;
}

TAddressPart TEnterAddressOrder::GetPart(int position) const
{
    QR_ASSERT(position >= 0 && position < PartCount);
    return FParts[size_t(position)];
}

// Changes one position and does not look at the others. Swapping two parts takes two calls; in
// between, one part appears twice and GetCode gives a code that SetCode would refuse.
void TEnterAddressOrder::SetPart(int position, TAddressPart part)
{
    QR_ASSERT(position >= 0 && position < PartCount);
    FParts[size_t(position)] = part;
}
