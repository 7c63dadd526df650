#pragma once

#include "events/EventContactIntf.h"
#include "records/InfoObjectBase.h"

// Names of the T_Contact columns that code outside the accessors works with.
namespace ContactColumn
{
inline const QString FirstName = QStringLiteral("C_FirstName");
inline const QString MiddleName = QStringLiteral("C_MiddleName");
inline const QString LastName = QStringLiteral("C_LastName");
inline const QString FullName = QStringLiteral("C_FullName");
inline const QString FullNameOrder = QStringLiteral("C_FullNameOrder");
inline const QString FullNameAbbr = QStringLiteral("C_FullNameAbbr");
inline const QString Title = QStringLiteral("C_Title");
inline const QString TitleOrder = QStringLiteral("C_TitleOrder");
inline const QString TitleAbbr = QStringLiteral("C_TitleAbbr");
inline const QString Company = QStringLiteral("C_Company");
inline const QString Nickname = QStringLiteral("C_Nickname");
inline const QString Photos = QStringLiteral("C_Photos");
} // namespace ContactColumn

// The column groups of a contact that hold up to four values each.
enum class TContactValueGroup { BusinessPhone, HomePhone, Mobile, Email };

// Typed access to the columns of a T_Contact row. Indexed groups count from 1 to 4; another index
// is an assertion failure. A NULL date reads as the null date, and writing the null date clears it.
// Editors read the columns without an accessor by name. The row serves the contact's birthday and
// anniversary events.
class TContactRec : public TInfoObject, public IEventContact
{
public:
    int GetContactID() const override { return GetID(); }
    static constexpr int kGroupSize = 4;
    // "C_Email", "C_Email2", ... for the index 1 to 4 of a group.
    static const QString& GroupColumn(TContactValueGroup group, int index);

    QString GetSalutation() const;
    void SetSalutation(const QString& value);
    QString GetFirstName() const;
    void SetFirstName(const QString& value);
    QString GetMiddleName() const;
    void SetMiddleName(const QString& value);
    QString GetLastName() const;
    void SetLastName(const QString& value);
    QString GetNickname() const;
    void SetNickname(const QString& value);
    QString GetFullName() const override;
    void SetFullName(const QString& value);
    int GetFullNameOrder() const;
    void SetFullNameOrder(int value);
    QString GetFullNameAbbr() const;
    void SetFullNameAbbr(const QString& value);
    QString GetTitle() const;
    void SetTitle(const QString& value);
    int GetTitleOrder() const;
    void SetTitleOrder(int value);
    QString GetTitleAbbr() const;
    void SetTitleAbbr(const QString& value);
    // 0 male, 1 female, 2 not given.
    int GetGender() const;
    void SetGender(int value);

    TDateTime GetBirthday() const override;
    void SetBirthday(TDateTime value);
    int GetBirthdayCalendarID() const override;
    void SetBirthdayCalendarID(int value);
    bool GetRemindBirthday() const;
    void SetRemindBirthday(bool value);
    TDateTime GetAnniversary() const override;
    void SetAnniversary(TDateTime value);
    int GetAnniversaryCalendarID() const override;
    void SetAnniversaryCalendarID(int value);
    bool GetRemindAnniversary() const;
    void SetRemindAnniversary(bool value);

    QString GetCompany() const;
    void SetCompany(const QString& value);
    QString GetBusinessStreet() const;
    void SetBusinessStreet(const QString& value);
    QString GetBusinessCity() const;
    void SetBusinessCity(const QString& value);
    QString GetBusinessState() const;
    void SetBusinessState(const QString& value);
    QString GetBusinessZipcode() const;
    void SetBusinessZipcode(const QString& value);
    QString GetBusinessCountry() const;
    void SetBusinessCountry(const QString& value);
    QString GetBusinessFax() const;
    void SetBusinessFax(const QString& value);
    QString GetBusinessWebPage() const;
    void SetBusinessWebPage(const QString& value);
    QString GetHomeCountry() const;
    void SetHomeCountry(const QString& value);
    QString GetHomeFax() const;
    QString GetPersonalWebPage() const;
    QString GetPAS() const;
    QString GetPager() const;

    // A value of a group, its index from 1 to 4.
    QString GetGroupValue(TContactValueGroup group, int index) const;
    void SetGroupValue(TContactValueGroup group, int index, const QString& value);
    QString GetBusinessPhone(int index) const
    {
        return GetGroupValue(TContactValueGroup::BusinessPhone, index);
    }
    QString GetEmail(int index) const { return GetGroupValue(TContactValueGroup::Email, index); }
    QString GetMobile(int index) const { return GetGroupValue(TContactValueGroup::Mobile, index); }

    bool GetPhotoFlag() const;
    void SetPhotoFlag(bool value);
    // 0 or 1 as the editor shows the two addresses, 3 neither.
    int GetMailingAddressType() const;
    void SetMailingAddressType(int value);

protected:
    QString GetText(const QString& column) const;
    void SetText(const QString& column, const QString& value);
    bool GetFlag(const QString& column) const;
    void SetFlag(const QString& column, bool value);
};
