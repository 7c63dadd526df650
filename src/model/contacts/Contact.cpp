/*
 * Implements the contact record: linked name columns, photos loaded on demand, and remembered
 * values that show what changed. Initialize puts handlers on the name fields; a change runs a step
 * that works on a copy of the columns it needs and writes back the differences, which can set off
 * further steps. RowChanged drops the loaded photos and remembers the new row's values.
 * PrepareData has to run before a modified row is stored, because it moves the photos into their
 * column and packs the phone and e-mail groups. SetModified(false) afterwards makes the current
 * values the new basis for comparison.
 */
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

// What a new contact takes from the settings.
struct TNewContactDefaults {
    int TitleOrder = 0;
    QString Country;
};

const TNewContactDefaults& NewContactDefaults()
{
    // While the settings are held (an import), every new contact would read the same values.
    static TDerivedFromOptions<TNewContactDefaults> taken;
    return taken.Get(*TOptions::GetInstance(), [](const TOptions& options) {
        return TNewContactDefaults {options.GetDefaultContactTitleOrder(), options.GetDefaultCountry()};
    });
}

// Describes contacts to the generic record code; ClassType holds the one instance that
// RegisterContactClass registers.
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
        // The base class fills the setting first, so that the contact's own choices below are not
        // overwritten.
        TInfoClass::GetDefaultViewSetting(setting);
        setting.ShowDetails = true;
        setting.ShowComment = true;
        setting.CommentWidthPercent = 60.0;
        setting.ShowDetailsFieldRange = 1;
        setting.AllowLocateOrFilter = true;
    }
    // Purging contacts also takes away what refers to them: their anniversary events and their
    // links to other records.
    void RecordsPurging(const QList<int>& ids) const override { TContactGateway::DeleteReferencesTo(ids); }
};

} // namespace

// The fields of the name columns, found once for reading and writing them many times.
class TContactNameFields
{
public:
    // Binds references to the contact's fields, so the object must not be used after those fields
    // are gone.
    explicit TContactNameFields(const TContact& contact)
        : firstName_(contact.FieldByName(ContactColumn::FirstName))
        , middleName_(contact.FieldByName(ContactColumn::MiddleName))
        , lastName_(contact.FieldByName(ContactColumn::LastName))
        , fullName_(contact.FieldByName(ContactColumn::FullName))
        , fullNameOrder_(contact.FieldByName(ContactColumn::FullNameOrder))
        , fullNameAbbr_(contact.FieldByName(ContactColumn::FullNameAbbr))
        , company_(contact.FieldByName(ContactColumn::Company))
        , nickname_(contact.FieldByName(ContactColumn::Nickname))
        , title_(contact.FieldByName(ContactColumn::Title))
        , titleOrder_(contact.FieldByName(ContactColumn::TitleOrder))
        , titleAbbr_(contact.FieldByName(ContactColumn::TitleAbbr))
    {
    }

    // The column of one part (a single TContactNamePart).
    TField& Field(TContactNamePart part) const
    {
        switch (part) {
        case cnpFirstName:
            return firstName_;
        case cnpMiddleName:
            return middleName_;
        case cnpLastName:
            return lastName_;
        case cnpFullName:
            return fullName_;
        case cnpFullNameOrder:
            return fullNameOrder_;
        case cnpFullNameAbbr:
            return fullNameAbbr_;
        case cnpCompany:
            return company_;
        case cnpNickname:
            return nickname_;
        case cnpTitle:
            return title_;
        case cnpTitleOrder:
            return titleOrder_;
        case cnpTitleAbbr:
            return titleAbbr_;
        // A combined mask such as cnpFirstName | cnpLastName equals no single case and ends here.
        default:
            throw EAssertionFailed("a single name part", __FILE__, __LINE__);
        }
    }

    // As the record's getters read them: a Null order reads as NullInteger. Only the parts asked
    // for are read; the others keep their defaults.
    TContactNames Read(unsigned parts = cnpAll) const
    {
        TContactNames names;
        ReadText(firstName_, parts & cnpFirstName, names.FirstName);
        ReadText(middleName_, parts & cnpMiddleName, names.MiddleName);
        ReadText(lastName_, parts & cnpLastName, names.LastName);
        ReadText(fullName_, parts & cnpFullName, names.FullName);
        if (parts & cnpFullNameOrder)
            names.FullNameOrder = ReadOrder(fullNameOrder_);
        ReadText(fullNameAbbr_, parts & cnpFullNameAbbr, names.FullNameAbbr);
        ReadText(company_, parts & cnpCompany, names.Company);
        ReadText(nickname_, parts & cnpNickname, names.Nickname);
        ReadText(title_, parts & cnpTitle, names.Title);
        if (parts & cnpTitleOrder)
            names.TitleOrder = ReadOrder(titleOrder_);
        ReadText(titleAbbr_, parts & cnpTitleAbbr, names.TitleAbbr);
        return names;
    }

    // Writes back only what the step changed: each write runs the handlers of its column, which may
    // already have brought other columns further than the step's copy of them. An order goes before
    // the name composed by it.
    void Write(const TContactNames& before, const TContactNames& after) const
    {
        using N = TContactNames;
        WriteText(firstName_, before, after, &N::FirstName);
        WriteText(middleName_, before, after, &N::MiddleName);
        WriteText(lastName_, before, after, &N::LastName);
        WriteOrder(fullNameOrder_, before, after, &N::FullNameOrder);
        WriteText(fullName_, before, after, &N::FullName);
        WriteText(fullNameAbbr_, before, after, &N::FullNameAbbr);
        WriteOrder(titleOrder_, before, after, &N::TitleOrder);
        WriteText(title_, before, after, &N::Title);
        WriteText(titleAbbr_, before, after, &N::TitleAbbr);
    }

private:
    // NullInteger stands for a Null order in both directions: it is read from a Null field here,
    // and WriteOrder clears the field for it.
    static int ReadOrder(const TField& field) { return field.IsNull() ? NullInteger : field.AsInteger(); }
    static void ReadText(const TField& field, bool wanted, QString& text)
    {
        if (wanted)
            text = field.AsString();
    }
    static void WriteText(TField& field, const TContactNames& before, const TContactNames& after,
        QString TContactNames::*member)
    {
        // The second test matters because an earlier write of the same pass may have run a handler
        // that already brought this field to the new value. If the step turned "" into "Ann Lee"
        // and the field holds "Ann Lee" by now, nothing is written and the field's handlers do not
        // run again.
        if (after.*member != before.*member && field.AsString() != after.*member)
            field.SetAsString(after.*member);
    }
    static void WriteOrder(
        TField& field, const TContactNames& before, const TContactNames& after, int TContactNames::*member)
    {
        const int value = after.*member;
        if (value == before.*member || ReadOrder(field) == value)
            return;
        if (value == NullInteger)
            field.Clear();
        else
            field.SetAsInteger(value);
    }

    TField& firstName_;
    TField& middleName_;
    TField& lastName_;
    TField& fullName_;
    TField& fullNameOrder_;
    TField& fullNameAbbr_;
    TField& company_;
    TField& nickname_;
    TField& title_;
    TField& titleOrder_;
    TField& titleAbbr_;
};

// ---- TContactFieldRelations

TContactFieldRelations::TContactFieldRelations(TContact& contact)
    : contact_(contact)
{
}

TContactFieldRelations::~TContactFieldRelations() = default;

void TContactFieldRelations::Install()
{
    // The fields must be found first, since both the subscriptions below and every later Run work
    // on them.
    fields_ = std::make_unique<const TContactNameFields>(contact_);
    using R = TContactFieldRelations;
    using F = TContactFullNameMgr;
    using T = TContactTitleMgr;
    const TFieldChangeHandler compose(this, &R::Run<F, &F::ComposeFullName, F::ComposeFullNameParts>);
    const TFieldChangeHandler composeTitle(this, &R::Run<T, &T::ComposeTitle, T::ComposeTitleParts>);
    const TFieldChangeHandler detect(this, &R::Run<F, &F::DetectFullNameOrder, F::DetectFullNameOrderParts>);
    const TFieldChangeHandler split(this, &R::Run<F, &F::SplitFullName, F::SplitFullNameParts>);
    const TFieldChangeHandler detectTitle(this, &R::Run<T, &T::DetectTitleOrder, T::DetectTitleOrderParts>);
    // On the fields found for the steps: a record is made for every row an import writes.
    const auto subscribe = [this](TContactNamePart part, const TFieldChangeHandler& handler) {
        contact_.AddFieldChangeHandler(fields_->Field(part), handler);
    };
    for (const TContactNamePart part : {cnpFirstName, cnpMiddleName, cnpLastName, cnpFullNameOrder})
        subscribe(part, compose);
    // The full name is itself an input of the title, so a typed last name reaches the title in two
    // hops: compose writes the full name, and that change runs composeTitle.
    for (const TContactNamePart part : {cnpFullName, cnpCompany, cnpNickname, cnpTitleOrder})
        subscribe(part, composeTitle);
    subscribe(cnpFullName, detect);
    subscribe(cnpFullName, split);
    subscribe(
        cnpFullName, TFieldChangeHandler(this, &R::Run<F, &F::BuildFullNameAbbr, F::BuildFullNameAbbrParts>));
    subscribe(cnpTitle, detectTitle);
    subscribe(cnpTitle, TFieldChangeHandler(this, &R::Run<T, &T::BuildTitleAbbr, T::BuildTitleAbbrParts>));
    // Without the pairing, splitting a typed full name would write the parts, whose handler would
    // compose the full name again over what was typed. Detecting an order has the same problem, as
    // the order columns also set off composition.
    contact_.PairFieldChangeHandlers(split, compose);
    contact_.PairFieldChangeHandlers(detect, compose);
    contact_.PairFieldChangeHandlers(detectTitle, composeTitle);
}

// Runs one step as copy, compute, write back. For a typed first name, compose is entered in
// runningSteps_ and writes the order, if changed, and then the full name; the order's handler asks
// for compose again and returns at once, while the full name's change goes on to the title and the
// initials.
template <class TMgr, void (TMgr::*Step)(), unsigned Parts> void TContactFieldRelations::Run()
{
    // The full name's composition writes the order it chose before the name, which sets it off
    // again: that run would compose the same name that this run writes next.
    constexpr TStep step = &TContactFieldRelations::Run<TMgr, Step, Parts>;
    if (runningSteps_.contains(step))
        return;
    std::optional<TContactNameSettings> outermost;
    // Only the outermost run reads the options; a nested one finds settings_ set and leaves this
    // empty, so a whole chain of steps works with the same settings.
    if (!settings_)
        outermost.emplace(TContactNameSettings::FromOptions(*TOptions::GetInstance()));
    // The previous pointer is null for the outermost run, so putting it back makes the next edit
    // read the options afresh.
    const TContactNameSettings* outer = std::exchange(settings_, settings_ ? settings_ : &*outermost);
    runningSteps_.append(step);
    // Declared after outermost, so it runs before that object is destroyed and settings_ is not
    // left pointing to it. It also runs when the step or a write throws. Nested runs finish before
    // the one that caused them, so the last entry is this run's own.
    const auto restore = qScopeGuard([this, outer] {
        runningSteps_.removeLast();
        settings_ = outer;
    });
    // A member the step neither reads nor writes stays at its default on both sides, so is not
    // written back.
    const TContactNames before = fields_->Read(Parts);
    TContactNames after = before;
    (TMgr(after, *settings_).*Step)();
    // The step has to be listed as running during the writes, since they are what can call it
    // again.
    fields_->Write(before, after);
}

// ---- TContact

const TInfoClass& TContact::ClassType()
{
    // Created at the first call and shared from then on, so registration and every contact refer
    // to the same class object.
    static const TContactClass domainClass(QStringLiteral("TContact"));
    return domainClass;
}

TContact::~TContact() = default;

TContactNames TContact::GetNames() const
{
    // Uses a field set of its own instead of the one in fieldRelations_, so it does not depend on
    // Initialize having run.
    return TContactNameFields(*this).Read();
}

// The collection stays until RowChanged drops it, and edits live only in it until PrepareData
// writes them to the column. A new record starts with an empty collection without its column being
// read.
TContactPhotos& TContact::GetPhotos()
{
    if (!photos_)
        photos_ = std::make_unique<TContactPhotos>(IsNew() ? QString() : GetText(ContactColumn::Photos));
    return *photos_;
}

bool TContact::NameChanged() const
{
    // "Anna" changed to "anna" counts as unchanged; "Anna" to "Anne" counts as changed.
    return GetFullName().compare(remembered_.Name, Qt::CaseInsensitive) != 0;
}

bool TContact::BirthdayChanged() const
{
    // A different calendar counts even when the date is the same, while a different time on the
    // same day does not.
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
    // With no row there are no values to read, so the remembered ones stay as they were.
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
    // Edited photos are not in the row yet, so the base class alone would miss them. Photos that
    // were never loaded cannot have been edited.
    return TContactRec::GetModified() || (photos_ && photos_->Modified());
}

void TContact::SetModified(bool value)
{
    TContactRec::SetModified(value);
    // Photos carry a flag of their own, which must follow the record's; otherwise GetModified
    // would still report true after a reset to false.
    if (photos_)
        photos_->SetModified(value);
    if (!value)
        RememberValues();
}

void TContact::PrepareData()
{
    TContactRec::PrepareData();
    // An unmodified contact is left as it is, so its groups are not packed and no column is
    // written.
    if (!GetModified())
        return;
    // The column is rewritten only for edited photos. With none left it becomes Null instead of
    // holding the XML of an empty collection, and the photo flag is set to match.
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

// Works in two passes so that values are all read before any is written. A group starting with
// empty, "12", "34" is packed as "12", "34", empty, and all three columns are written; a group
// without gaps causes no write.
void TContact::PackGroup(TContactValueGroup group)
{
    std::array<QString, kGroupSize> values;
    std::array<QString, kGroupSize> packed;
    size_t filled = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = GetGroupValue(group, int(i) + 1);
        // filled cannot pass the end of packed, as it grows at most once per value read. Group
        // numbers count from 1, hence the + 1 on the index.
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
    // The base class sets up the record first; the contact's own starting values go on top.
    TContactRec::InitNewRecord();
    SetPhotoFlag(false);
    // Both dates start in the main calendar, so a date entered later already has a calendar to be
    // read in.
    const int mainCalendarID = TCalendarMgr::GetInstance()->GetMainCalendarID();
    SetBirthdayCalendarID(mainCalendarID);
    SetAnniversaryCalendarID(mainCalendarID);
    SetRemindBirthday(false);
    SetRemindAnniversary(false);
    SetFullNameOrder(0);
    const TNewContactDefaults& defaults = NewContactDefaults();
    SetTitleOrder(defaults.TitleOrder);
    SetGender(kGenderNotGiven);
    SetMailingAddressType(0);
    SetHomeCountry(defaults.Country);
    SetBusinessCountry(defaults.Country);
}

void TContact::Initialize()
{
    TContactRec::Initialize();
    // However often Initialize runs, the relations are made once, so the handlers are not
    // subscribed a second time.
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
    // The base class copies the record, but photos not yet saved exist only in the source's
    // collection, so that is copied separately. The const_cast is needed because GetPhotos may
    // have to load the source's photos first.
    GetPhotos().Assign(const_cast<TContact&>(*contact).GetPhotos());
}

void TContact::RowChanged()
{
    TContactRec::RowChanged();
    // The loaded photos belong to the previous row; dropping them makes the next GetPhotos read
    // the new one. Unsaved photo edits are lost with them.
    photos_.reset();
    RememberValues();
}

void TContact::AfterClone()
{
    TContactRec::AfterClone();
    // Called for its side effect: photos not loaded yet are loaded now, from the row as it stands
    // after cloning, not at some later first use.
    GetPhotos();
}

void RegisterContactClass()
{
    // Both registrations use the same class object, which ties the mapper to the contact class.
    TInfoTypeRegistry::RegisterInfoClass(TContact::ClassType());
    TMapperRegistry::RegisterMapper<TContactMapper>(TContact::ClassType());
}
