#include "contacts/Contact.h"

#include "Options.h"
#include "calendars/CalendarMgr.h"
#include "contacts/ContactGateway.h"
#include "contacts/ContactMapper.h"
#include "contacts/ContactNames.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"
#include "records/InfoTypeRegistry.h"

#include <QScopeGuard>

#include <array>
#include <optional>
#include <utility>

namespace
{

constexpr int kGenderNotGiven = 2;

class TContactClass : public TDomainClassOf<TContact, TInfoClass>
{
public:
    using TDomainClassOf::TDomainClassOf;
    QString GetNameFieldName() const override { return ContactColumn::FullName; }
    QUuid GetInfoTypeGUID() const override
    {
        return QUuid::fromString(u"{110E1CE1-5702-4992-8160-FE3E9D078F36}");
    }
    int GetImageIndex() const override { return 21; }
    int GetAllInfosImageIndex() const override { return 21; }
    int GetAllInfosSelectedImageIndex() const override { return 21; }
    QString GetShowShortCut() const override { return QStringLiteral("Ctrl+3"); }
    QString GetNewShortCut() const override { return QStringLiteral("Shift+Ctrl+C"); }
    QStringList GetAbbrFieldNames() const override
    {
        return {ContactColumn::FullNameAbbr, ContactColumn::TitleAbbr};
    }
    void GetDefaultViewSetting(TGeneralViewSettingRec& setting) const override
    {
        TInfoClass::GetDefaultViewSetting(setting);
        setting.ShowDetails = true;
        setting.ShowComment = true;
        setting.CommentWidthPercent = 60.0;
        setting.ShowDetailsFieldRange = 1;
        setting.AllowLocateOrFilter = true;
    }
    void RecordsPurging(const QList<int>& ids) const override { TContactGateway::DeleteReferencesTo(ids); }
};

// Writes back only what the step changed: each write runs the handlers of its column, which may
// already have brought other columns further than the step's copy of them. An order goes before
// the name composed by it.
void writeNames(TContactRec& contact, const TContactNames& before, const TContactNames& after)
{
    auto write = [&](auto TContactNames::*member, auto get, auto set) {
        if (after.*member != before.*member && (contact.*get)() != after.*member)
            (contact.*set)(after.*member);
    };
    using N = TContactNames;
    using R = TContactRec;
    write(&N::FirstName, &R::GetFirstName, &R::SetFirstName);
    write(&N::MiddleName, &R::GetMiddleName, &R::SetMiddleName);
    write(&N::LastName, &R::GetLastName, &R::SetLastName);
    write(&N::FullNameOrder, &R::GetFullNameOrder, &R::SetFullNameOrder);
    write(&N::FullName, &R::GetFullName, &R::SetFullName);
    write(&N::FullNameAbbr, &R::GetFullNameAbbr, &R::SetFullNameAbbr);
    write(&N::TitleOrder, &R::GetTitleOrder, &R::SetTitleOrder);
    write(&N::Title, &R::GetTitle, &R::SetTitle);
    write(&N::TitleAbbr, &R::GetTitleAbbr, &R::SetTitleAbbr);
}

} // namespace

// ---- TContactFieldRelations

TContactFieldRelations::TContactFieldRelations(TContact& contact)
    : contact_(contact)
{
}

void TContactFieldRelations::Install()
{
    using R = TContactFieldRelations;
    using F = TContactFullNameMgr;
    using T = TContactTitleMgr;
    const TFieldChangeHandler compose(this, &R::Run<F, &F::ComposeFullName>);
    const TFieldChangeHandler composeTitle(this, &R::Run<T, &T::ComposeTitle>);
    const TFieldChangeHandler detect(this, &R::Run<F, &F::DetectFullNameOrder>);
    const TFieldChangeHandler split(this, &R::Run<F, &F::SplitFullName>);
    const TFieldChangeHandler detectTitle(this, &R::Run<T, &T::DetectTitleOrder>);
    for (const QString& column : {ContactColumn::FirstName, ContactColumn::MiddleName,
             ContactColumn::LastName, ContactColumn::FullNameOrder})
        contact_.AddFieldChangeHandler(column, compose);
    for (const QString& column :
        {ContactColumn::FullName, ContactColumn::Company, ContactColumn::Nickname, ContactColumn::TitleOrder})
        contact_.AddFieldChangeHandler(column, composeTitle);
    contact_.AddFieldChangeHandler(ContactColumn::FullName, detect);
    contact_.AddFieldChangeHandler(ContactColumn::FullName, split);
    contact_.AddFieldChangeHandler(
        ContactColumn::FullName, TFieldChangeHandler(this, &R::Run<F, &F::BuildFullNameAbbr>));
    contact_.AddFieldChangeHandler(ContactColumn::Title, detectTitle);
    contact_.AddFieldChangeHandler(
        ContactColumn::Title, TFieldChangeHandler(this, &R::Run<T, &T::BuildTitleAbbr>));
    contact_.PairFieldChangeHandlers(split, compose);
    contact_.PairFieldChangeHandlers(detect, compose);
    contact_.PairFieldChangeHandlers(detectTitle, composeTitle);
}

template <class TMgr, void (TMgr::*Step)()> void TContactFieldRelations::Run()
{
    std::optional<TContactNameSettings> read;
    if (!running_)
        read = TContactNameSettings::FromOptions(*TOptions::GetInstance());
    const TContactNameSettings& settings = running_ ? *running_ : *read;
    const TContactNameSettings* outer = std::exchange(running_, &settings);
    const auto restore = qScopeGuard([this, outer] { running_ = outer; });
    const TContactNames before = contact_.GetNames();
    TContactNames after = before;
    (TMgr(after, settings).*Step)();
    writeNames(contact_, before, after);
}

// ---- TContact

const TInfoClass& TContact::ClassType()
{
    static const TContactClass domainClass(QStringLiteral("TContact"));
    return domainClass;
}

TContact::~TContact() = default;

TContactNames TContact::GetNames() const
{
    TContactNames names;
    names.FirstName = GetFirstName();
    names.MiddleName = GetMiddleName();
    names.LastName = GetLastName();
    names.FullName = GetFullName();
    names.FullNameOrder = GetFullNameOrder();
    names.FullNameAbbr = GetFullNameAbbr();
    names.Company = GetCompany();
    names.Nickname = GetNickname();
    names.Title = GetTitle();
    names.TitleOrder = GetTitleOrder();
    names.TitleAbbr = GetTitleAbbr();
    return names;
}

TContactPhotos& TContact::GetPhotos()
{
    if (!photos_)
        photos_ = std::make_unique<TContactPhotos>(IsNew() ? QString() : GetText(ContactColumn::Photos));
    return *photos_;
}

bool TContact::NameChanged() const
{
    return GetFullName().compare(remembered_.Name, Qt::CaseInsensitive) != 0;
}

bool TContact::BirthdayChanged() const
{
    return !TDateUtils::SameDate(GetBirthday(), remembered_.Birthday)
        || GetBirthdayCalendarID() != remembered_.BirthdayCalendarID;
}

bool TContact::AnniversaryChanged() const
{
    return !TDateUtils::SameDate(GetAnniversary(), remembered_.Anniversary)
        || GetAnniversaryCalendarID() != remembered_.AnniversaryCalendarID;
}

bool TContact::RemindBirthdayChanged() const
{
    return GetRemindBirthday() != remembered_.RemindBirthday;
}

bool TContact::RemindAnniversaryChanged() const
{
    return GetRemindAnniversary() != remembered_.RemindAnniversary;
}

void TContact::RememberValues()
{
    if (!HasRow())
        return;
    remembered_.Name = GetFullName();
    remembered_.Birthday = GetBirthday();
    remembered_.BirthdayCalendarID = GetBirthdayCalendarID();
    remembered_.RemindBirthday = GetRemindBirthday();
    remembered_.Anniversary = GetAnniversary();
    remembered_.AnniversaryCalendarID = GetAnniversaryCalendarID();
    remembered_.RemindAnniversary = GetRemindAnniversary();
}

bool TContact::GetModified() const
{
    return TContactRec::GetModified() || (photos_ && photos_->Modified());
}

void TContact::SetModified(bool value)
{
    TContactRec::SetModified(value);
    if (photos_)
        photos_->SetModified(value);
    if (!value)
        RememberValues();
}

void TContact::PrepareData()
{
    TContactRec::PrepareData();
    if (!GetModified())
        return;
    if (photos_ && photos_->Modified()) {
        const bool hasPhotos = photos_->Count() > 0;
        if (hasPhotos)
            SetText(ContactColumn::Photos, photos_->GetXml());
        else
            FieldByName(ContactColumn::Photos).Clear();
        SetPhotoFlag(hasPhotos);
    }
    // A reminder needs a date to remind of.
    if (TDateUtils::IsNullDate(GetBirthday()) && GetRemindBirthday())
        SetRemindBirthday(false);
    if (TDateUtils::IsNullDate(GetAnniversary()) && GetRemindAnniversary())
        SetRemindAnniversary(false);
    for (const TContactValueGroup group : {TContactValueGroup::BusinessPhone, TContactValueGroup::HomePhone,
             TContactValueGroup::Mobile, TContactValueGroup::Email})
        PackGroup(group);
}

void TContact::PackGroup(TContactValueGroup group)
{
    std::array<QString, kGroupSize> values;
    std::array<QString, kGroupSize> packed;
    size_t filled = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = GetGroupValue(group, int(i) + 1);
        if (!values[i].isEmpty())
            packed[filled++] = values[i];
    }
    // Only the columns whose value moved are written.
    for (size_t i = 0; i < values.size(); ++i) {
        if (packed[i] != values[i])
            SetGroupValue(group, int(i) + 1, packed[i]);
    }
}

void TContact::InitNewRecord()
{
    TContactRec::InitNewRecord();
    SetPhotoFlag(false);
    const int mainCalendarID = TCalendarMgr::GetInstance()->GetMainCalendarID();
    SetBirthdayCalendarID(mainCalendarID);
    SetAnniversaryCalendarID(mainCalendarID);
    SetRemindBirthday(false);
    SetRemindAnniversary(false);
    SetFullNameOrder(0);
    const TOptions& options = *TOptions::GetInstance();
    SetTitleOrder(options.GetDefaultContactTitleOrder());
    SetGender(kGenderNotGiven);
    SetMailingAddressType(0);
    const QString country = options.GetDefaultCountry();
    SetHomeCountry(country);
    SetBusinessCountry(country);
}

void TContact::Initialize()
{
    TContactRec::Initialize();
    if (!fieldRelations_) {
        fieldRelations_ = std::make_unique<TContactFieldRelations>(*this);
        fieldRelations_->Install();
    }
}

void TContact::AssignFrom(const TDomainObject& source)
{
    TContactRec::AssignFrom(source);
    const auto* contact = dynamic_cast<const TContact*>(&source);
    QR_ASSERT(contact != nullptr);
    GetPhotos().Assign(const_cast<TContact&>(*contact).GetPhotos());
}

void TContact::RowChanged()
{
    TContactRec::RowChanged();
    photos_.reset();
    RememberValues();
}

void TContact::AfterClone()
{
    TContactRec::AfterClone();
    GetPhotos();
}

void RegisterContactClass()
{
    TInfoTypeRegistry::RegisterInfoClass(TContact::ClassType());
    TMapperRegistry::RegisterMapper<TContactMapper>(TContact::ClassType());
}
