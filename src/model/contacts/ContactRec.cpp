/*
 * Gives typed access to the columns of a contact record, turning each getter and setter into a
 * read or write of one named field. Text and flags pass through four small helpers, while numbers
 * and dates use the integer and date accessors. Phones, mobiles and e-mail addresses are numbered
 * columns, whose names come from a table built once. The setters here store just their own column:
 * composing names, titles and initials or updating events is left to other classes.
 */
#include "contacts/ContactRec.h"

#include "qrUtils.h"

#include <array>

namespace
{

QString groupBaseName(TContactValueGroup group)
{
    switch (group) {
    case TContactValueGroup::BusinessPhone:
        return QStringLiteral("C_BusinessPhone");
    case TContactValueGroup::HomePhone:
        return QStringLiteral("C_HomePhone");
    case TContactValueGroup::Mobile:
        return QStringLiteral("C_Mobile");
    case TContactValueGroup::Email:
        return QStringLiteral("C_Email");
    }
    // Reached only by a value outside the four groups. A new group needs a case here as well as a
    // place in the table of GroupColumn.
    QR_ASSERT(false);
    return {};
}

} // namespace

// Returns a reference into a static table, so it stays valid for the rest of the program and costs
// no new string. The table is filled on the first call, and C++ guarantees that this happens once
// even if several threads arrive together.
const QString& TContactRec::GroupColumn(TContactValueGroup group, int index)
{
    using TGroupColumns = std::array<QString, kGroupSize>;
    // Made once: every save of a contact asks for them many times.
    static const std::array<TGroupColumns, 4> columns = [] {
        std::array<TGroupColumns, 4> names;
        for (const TContactValueGroup each : {TContactValueGroup::BusinessPhone,
                 TContactValueGroup::HomePhone, TContactValueGroup::Mobile, TContactValueGroup::Email}) {
            const QString base = groupBaseName(each);
            // The enum value is the array index, so the four groups must have the values 0 to 3.
            TGroupColumns& groupNames = names[size_t(each)];
            groupNames[0] = base;
            // The first column carries no number and the others count from 2. For mobiles, index 1
            // is C_Mobile in slot 0 and index 2 is C_Mobile2 in slot 1.
            for (int number = 2; number <= kGroupSize; ++number)
                groupNames[size_t(number - 1)] = base + QString::number(number);
        }
        return names;
    }();
    // The index counts from 1, so 0 is out of range here, although the arrays below start at 0.
    QR_ASSERT(size_t(group) < columns.size() && index >= 1 && index <= kGroupSize);
    return columns[size_t(group)][size_t(index - 1)];
}

// Looks the field up by name on every call, so the column must be present in the record as it was
// opened.
QString TContactRec::GetText(const QString& column) const
{
    return FieldByName(column).AsString();
}

void TContactRec::SetText(const QString& column, const QString& value)
{
    FieldByName(column).SetAsString(value);
}

bool TContactRec::GetFlag(const QString& column) const
{
    return FieldByName(column).AsBoolean();
}

void TContactRec::SetFlag(const QString& column, bool value)
{
    FieldByName(column).SetAsBoolean(value);
}

// clang-format off
QString TContactRec::GetSalutation() const { return GetText(QStringLiteral("C_Salutation")); }
// The salutation is not part of TContactNames, so neither the full name nor the title is built
// from it.
void TContactRec::SetSalutation(const QString& value) { SetText(QStringLiteral("C_Salutation"), value); }
QString TContactRec::GetFirstName() const { return GetText(ContactColumn::FirstName); }
void TContactRec::SetFirstName(const QString& value) { SetText(ContactColumn::FirstName, value); }
// Orders 4, 5, 9 and 10 leave this part out of the full name, so a stored middle name need not
// appear there.
QString TContactRec::GetMiddleName() const { return GetText(ContactColumn::MiddleName); }
void TContactRec::SetMiddleName(const QString& value) { SetText(ContactColumn::MiddleName, value); }
QString TContactRec::GetLastName() const { return GetText(ContactColumn::LastName); }
void TContactRec::SetLastName(const QString& value) { SetText(ContactColumn::LastName, value); }
// The nickname feeds only title order 5.
QString TContactRec::GetNickname() const { return GetText(ContactColumn::Nickname); }
void TContactRec::SetNickname(const QString& value) { SetText(ContactColumn::Nickname, value); }
QString TContactRec::GetFullName() const { return GetText(ContactColumn::FullName); }
// Stores the text alone. The parts and the order still describe the earlier name until
// SplitFullName or DetectFullNameOrder has run on the new one and the results are written back.
void TContactRec::SetFullName(const QString& value) { SetText(ContactColumn::FullName, value); }
int TContactRec::GetFullNameOrder() const { return GetAsInteger(ContactColumn::FullNameOrder); }
// Accepts any number unchecked. Orders 1 to 10 compose a name, and 0 stands for an unknown order.
void TContactRec::SetFullNameOrder(int value) { SetAsInteger(ContactColumn::FullNameOrder, value); }
// Holds the initials as BuildFullNameAbbr makes them, with a semicolon before and after each
// entry, so that a search for a whole entry can include both marks. It is empty for a plain ASCII
// name.
QString TContactRec::GetFullNameAbbr() const { return GetText(ContactColumn::FullNameAbbr); }
void TContactRec::SetFullNameAbbr(const QString& value) { SetText(ContactColumn::FullNameAbbr, value); }
QString TContactRec::GetTitle() const { return GetText(ContactColumn::Title); }
void TContactRec::SetTitle(const QString& value) { SetText(ContactColumn::Title, value); }
// Orders 1 to 5 derive the title from the full name, company or nickname, while 0 means a title
// that ComposeTitle leaves alone.
int TContactRec::GetTitleOrder() const { return GetAsInteger(ContactColumn::TitleOrder); }
void TContactRec::SetTitleOrder(int value) { SetAsInteger(ContactColumn::TitleOrder, value); }
QString TContactRec::GetTitleAbbr() const { return GetText(ContactColumn::TitleAbbr); }
void TContactRec::SetTitleAbbr(const QString& value) { SetText(ContactColumn::TitleAbbr, value); }
int TContactRec::GetGender() const { return GetAsInteger(QStringLiteral("C_Gender")); }
void TContactRec::SetGender(int value) { SetAsInteger(QStringLiteral("C_Gender"), value); }

TDateTime TContactRec::GetBirthday() const { return GetAsDateTime(QStringLiteral("C_Birthday")); }
// A new date alone moves the birthday event on the next save only if the reminder was on and stays
// on.
void TContactRec::SetBirthday(TDateTime value) { SetAsDateTime(QStringLiteral("C_Birthday"), value); }
// The calendar is kept in a column of its own, so setting the date does not change it, and a
// caller that switches calendars has to set both.
int TContactRec::GetBirthdayCalendarID() const { return GetAsInteger(QStringLiteral("C_BirthdayCalendarID")); }
void TContactRec::SetBirthdayCalendarID(int value) { SetAsInteger(QStringLiteral("C_BirthdayCalendarID"), value); }
bool TContactRec::GetRemindBirthday() const { return GetFlag(QStringLiteral("C_RemindBirthday")); }
// Changing this flag makes the next save add the birthday event or delete it. The setter itself
// touches no event.
void TContactRec::SetRemindBirthday(bool value) { SetFlag(QStringLiteral("C_RemindBirthday"), value); }
TDateTime TContactRec::GetAnniversary() const { return GetAsDateTime(QStringLiteral("C_Anniversary")); }
void TContactRec::SetAnniversary(TDateTime value) { SetAsDateTime(QStringLiteral("C_Anniversary"), value); }
int TContactRec::GetAnniversaryCalendarID() const { return GetAsInteger(QStringLiteral("C_AnniversaryCalendarID")); }
void TContactRec::SetAnniversaryCalendarID(int value) { SetAsInteger(QStringLiteral("C_AnniversaryCalendarID"), value); }
bool TContactRec::GetRemindAnniversary() const { return GetFlag(QStringLiteral("C_RemindAnniversary")); }
// Works for the anniversary event as the birthday flag does for its own, and the two are handled
// independently.
void TContactRec::SetRemindAnniversary(bool value) { SetFlag(QStringLiteral("C_RemindAnniversary"), value); }

QString TContactRec::GetCompany() const { return GetText(ContactColumn::Company); }
// Title orders 2, 3 and 4 use the company, so a title made by one of them is out of date until
// ComposeTitle runs again.
void TContactRec::SetCompany(const QString& value) { SetText(ContactColumn::Company, value); }
QString TContactRec::GetBusinessStreet() const { return GetText(QStringLiteral("C_BusinessStreet")); }
void TContactRec::SetBusinessStreet(const QString& value) { SetText(QStringLiteral("C_BusinessStreet"), value); }
QString TContactRec::GetBusinessCity() const { return GetText(QStringLiteral("C_BusinessCity")); }
void TContactRec::SetBusinessCity(const QString& value) { SetText(QStringLiteral("C_BusinessCity"), value); }
QString TContactRec::GetBusinessState() const { return GetText(QStringLiteral("C_BusinessState")); }
void TContactRec::SetBusinessState(const QString& value) { SetText(QStringLiteral("C_BusinessState"), value); }
QString TContactRec::GetBusinessZipcode() const { return GetText(QStringLiteral("C_BusinessZipcode")); }
void TContactRec::SetBusinessZipcode(const QString& value) { SetText(QStringLiteral("C_BusinessZipcode"), value); }
QString TContactRec::GetBusinessCountry() const { return GetText(QStringLiteral("C_BusinessCountry")); }
void TContactRec::SetBusinessCountry(const QString& value) { SetText(QStringLiteral("C_BusinessCountry"), value); }
QString TContactRec::GetBusinessFax() const { return GetText(QStringLiteral("C_BusinessFax")); }
void TContactRec::SetBusinessFax(const QString& value) { SetText(QStringLiteral("C_BusinessFax"), value); }
QString TContactRec::GetBusinessWebPage() const { return GetText(QStringLiteral("C_BusinessWebPage")); }
void TContactRec::SetBusinessWebPage(const QString& value) { SetText(QStringLiteral("C_BusinessWebPage"), value); }
QString TContactRec::GetHomeCountry() const { return GetText(QStringLiteral("C_HomeCountry")); }
void TContactRec::SetHomeCountry(const QString& value) { SetText(QStringLiteral("C_HomeCountry"), value); }
QString TContactRec::GetHomeFax() const { return GetText(QStringLiteral("C_HomeFax")); }
QString TContactRec::GetPersonalWebPage() const { return GetText(QStringLiteral("C_PersonalWebPage")); }
QString TContactRec::GetPAS() const { return GetText(QStringLiteral("C_PAS")); }
QString TContactRec::GetPager() const { return GetText(QStringLiteral("C_Pager")); }

bool TContactRec::GetPhotoFlag() const { return GetFlag(QStringLiteral("C_PhotoFlag")); }
// Writes the flag alone. The photo list in C_Photos is a separate column, so code that changes the
// photos has to keep the two in agreement.
void TContactRec::SetPhotoFlag(bool value) { SetFlag(QStringLiteral("C_PhotoFlag"), value); }
int TContactRec::GetMailingAddressType() const { return GetAsInteger(QStringLiteral("C_MailingAddressType")); }
void TContactRec::SetMailingAddressType(int value) { SetAsInteger(QStringLiteral("C_MailingAddressType"), value); }
// clang-format on

QString TContactRec::GetGroupValue(TContactValueGroup group, int index) const
{
    // GroupColumn checks the group and index before the record is read. An index from 1 to
    // kGroupSize is required, not a position counted from 0.
    return GetText(GroupColumn(group, index));
}

// Writes one slot and leaves the others in place, so emptying index 1 does not move the value of
// index 2 up.
void TContactRec::SetGroupValue(TContactValueGroup group, int index, const QString& value)
{
    SetText(GroupColumn(group, index), value);
}
