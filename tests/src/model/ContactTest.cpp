#include "ContactFile.h"
#include "Options.h"
#include "SettingsSnapshot.h"
#include "qrAttachments.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace morvallin::test
{
namespace
{

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

using ContactTest = ContactFileTest;

TEST_F(ContactTest, NewContactTakesItsDefaultsFromTheSettings)
{
    TOptions::GetInstance()->SetDefaultContactTitleOrder(3);
    TOptions::GetInstance()->SetDefaultCountry(QStringLiteral("Norway"));
    const auto contact = TDomainObject::Create<TContact>(NullInteger);
    EXPECT_EQ(contact->GetTitleOrder(), 3);
    EXPECT_EQ(contact->GetHomeCountry(), QStringLiteral("Norway"));
    EXPECT_EQ(contact->GetBusinessCountry(), QStringLiteral("Norway"));
    EXPECT_EQ(contact->GetFullNameOrder(), 0);
    EXPECT_EQ(contact->GetGender(), 2);
    EXPECT_EQ(contact->GetMailingAddressType(), 0);
    EXPECT_EQ(contact->GetBirthdayCalendarID(), kGregorianCalendarID);
    EXPECT_EQ(contact->GetAnniversaryCalendarID(), kGregorianCalendarID);
    EXPECT_FALSE(contact->GetRemindBirthday());
    EXPECT_FALSE(contact->GetRemindAnniversary());
    EXPECT_FALSE(contact->GetPhotoFlag());
    EXPECT_FALSE(contact->GetModified());
}

TEST_F(ContactTest, SavingPacksEachPhoneAndEmailGroup)
{
    struct TCase {
        std::array<const char*, 4> Entered;
        std::array<const char*, 4> Stored;
    };
    const TCase cases[] = {
        {{"", "555-1", "", "555-2"}, {"555-1", "555-2", "", ""}},
        {{"", "", "", "555-4"}, {"555-4", "", "", ""}},
        {{"555-1", "", "555-3", ""}, {"555-1", "555-3", "", ""}},
        {{"555-1", "555-2", "555-3", "555-4"}, {"555-1", "555-2", "555-3", "555-4"}},
        {{"", "", "", ""}, {"", "", "", ""}},
    };
    const TContactValueGroup groups[] = {TContactValueGroup::BusinessPhone, TContactValueGroup::HomePhone,
        TContactValueGroup::Mobile, TContactValueGroup::Email};
    for (const TCase& c : cases) {
        const int id = NewContact([&](TContact& contact) {
            contact.SetFullName(QStringLiteral("Packed"));
            for (const TContactValueGroup group : groups)
                for (int index = 1; index <= TContactRec::kGroupSize; ++index)
                    contact.SetGroupValue(group, index, QString::fromLatin1(c.Entered[index - 1]));
        });
        for (const TContactValueGroup group : groups) {
            for (int index = 1; index <= TContactRec::kGroupSize; ++index) {
                EXPECT_EQ(ValueOf(QStringLiteral("T_Contact"), id, TContactRec::GroupColumn(group, index))
                              .toString(),
                    QString::fromLatin1(c.Stored[index - 1]))
                    << c.Entered[0] << "," << c.Entered[1] << "," << c.Entered[2] << "," << c.Entered[3]
                    << " " << TContactRec::GroupColumn(group, index).toStdString();
            }
        }
    }
}

TEST_F(ContactTest, PhotosAreStoredWithTheRowAndTheLastOneGoneClearsTheFlag)
{
    const int id = NewContact([](TContact& contact) {
        contact.SetFullName(QStringLiteral("Ann"));
        contact.GetPhotos().AddPhoto(QStringLiteral("/pictures/ann.jpg"))->SetComment(QStringLiteral("2019"));
        contact.GetPhotos().AddPhoto(QStringLiteral("ann & bob <2>.png"));
    });
    EXPECT_TRUE(ValueOf(QStringLiteral("T_Contact"), id, QStringLiteral("C_PhotoFlag")).toBool());

    auto contact = Load(id);
    TContactPhotos& photos = contact->GetPhotos();
    ASSERT_EQ(photos.Count(), 2);
    EXPECT_EQ(photos.GetPhoto(0)->GetPhotoFilePathName(), QStringLiteral("/pictures/ann.jpg"));
    EXPECT_EQ(photos.GetPhoto(0)->GetComment(), QStringLiteral("2019"));
    EXPECT_EQ(photos.GetPhoto(1)->GetPhotoFilePathName(), QStringLiteral("ann & bob <2>.png"));
    EXPECT_FALSE(contact->GetModified());

    // The same file in other letters is no change; another comment is.
    photos.GetPhoto(0)->SetPhotoFilePathName(QStringLiteral("/PICTURES/Ann.jpg"));
    EXPECT_FALSE(contact->GetModified());
    photos.GetPhoto(1)->SetComment(QStringLiteral("with Bob"));
    EXPECT_TRUE(contact->GetModified());

    photos.Delete(1);
    photos.Delete(0);
    contact->Save();
    EXPECT_FALSE(ValueOf(QStringLiteral("T_Contact"), id, QStringLiteral("C_Photos")).isValid());
    EXPECT_FALSE(ValueOf(QStringLiteral("T_Contact"), id, QStringLiteral("C_PhotoFlag")).toBool());
    EXPECT_EQ(Load(id)->GetPhotos().Count(), 0);
}

TEST_F(ContactTest, APhotoFileIsCopiedIntoTheAttachmentFolderAndStoredByItsName)
{
    const QString folder = dir_.file(QStringLiteral("records.mor.attach/"));
    QDir().mkpath(folder);
    const QString picture = dir_.file(QStringLiteral("ann.jpg"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("JPEG");
    file.close();

    CopyingAttachmentOptions options(folder);
    SetAttachmentOptionsProvider([&options] { return static_cast<IAttachmentOptions*>(&options); });
    TContactPhotos photos;
    TContactPhoto* photo = photos.AddPhotoFile(picture);
    SetAttachmentOptionsProvider({});
    EXPECT_EQ(photo->GetPhotoFilePathName(), QStringLiteral("ann.jpg"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("ann.jpg")));
    EXPECT_TRUE(photos.Modified());
}

TEST_F(ContactTest, APhotoPathThatCouldLeaveTheAttachmentFolderHasNoFullPath)
{
    TContactPhotos photos;
    EXPECT_EQ(photos.AddPhoto(QStringLiteral("/pictures/ann.jpg"))->GetFullPath(),
        QStringLiteral("/pictures/ann.jpg"));
    EXPECT_EQ(photos.AddPhoto(QStringLiteral("../../etc/passwd"))->GetFullPath(), QString());
}

TEST_F(ContactTest, ACopyCarriesThePhotosAndTheNameAsACopy)
{
    const int id = NewContact([](TContact& contact) {
        contact.SetFullName(QStringLiteral("Ann"));
        contact.GetPhotos().AddPhoto(QStringLiteral("ann.jpg"))->SetComment(QStringLiteral("2019"));
    });
    auto copy = DomainCast<TContact>(Load(id)->Clone(true));
    copy->ClearID();
    copy->SetNameAsCopy();
    copy->Save();
    const auto saved = Load(copy->GetID());
    EXPECT_EQ(saved->GetFullName(), QStringLiteral("Copy of Ann"));
    ASSERT_EQ(saved->GetPhotos().Count(), 1);
    EXPECT_EQ(saved->GetPhotos().GetPhoto(0)->GetComment(), QStringLiteral("2019"));
    EXPECT_NE(copy->GetID(), id);
}

TEST_F(ContactTest, AContactOnAListCursorTellsChangesAgainstTheRowItStandsOn)
{
    const int ann = NewContact([](TContact& contact) {
        contact.SetFullName(QStringLiteral("Ann"));
        contact.SetBirthday(Date(2000, 3, 1));
        contact.GetPhotos().AddPhoto(QStringLiteral("ann.jpg"));
    });
    NewContact([](TContact& contact) {
        contact.SetFullName(QStringLiteral("Bob"));
        contact.SetBirthday(Date(1990, 7, 4));
    });
    const IDataSetSourcePtr list = connection_.OpenQuery(
        QStringLiteral("SELECT * FROM T_Contact ORDER BY C_ID"), TQueryKind::Disconnected);
    auto contact = DomainCast<TContact>(TContact::ClassType().CreateOnSource(list, false, true, true));
    ASSERT_EQ(contact->GetID(), ann);
    EXPECT_EQ(contact->GetPhotos().Count(), 1);

    list->Next();
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Bob"));
    EXPECT_FALSE(contact->NameChanged());
    EXPECT_FALSE(contact->BirthdayChanged());
    EXPECT_EQ(contact->GetPhotos().Count(), 0);
    contact->EnsureEditing();
    contact->SetBirthday(Date(1990, 7, 5));
    EXPECT_TRUE(contact->BirthdayChanged());
}

// Typing into the name columns of a contact, one column after the other.
struct TTypingCase {
    const char* Name;
    int EnterNameKind;
    std::vector<std::pair<QString, const char*>> Typed;
    const char* FullName;
    int FullNameOrder;
    const char* First;
    const char* Last;
    const char* Title;
    int TitleOrder = 1;
};

TEST_F(ContactTest, NamePartsAndFullNameFollowEachOtherAsTheyAreTyped)
{
    const TTypingCase cases[] = {
        {"parts compose", 0, {{ContactColumn::FirstName, "John"}, {ContactColumn::LastName, "Smith"}},
            "John Smith", 1, "John", "Smith", "John Smith"},
        {"order 3 with a missing first name", 0,
            {{ContactColumn::LastName, "Smith"}, {ContactColumn::FullNameOrder, "3"}}, "Smith", 3, "",
            "Smith", "Smith"},
        {"order 3", 0,
            {{ContactColumn::FirstName, "John"}, {ContactColumn::LastName, "Smith"},
                {ContactColumn::FullNameOrder, "3"}},
            "Smith, John", 3, "John", "Smith", "Smith, John"},
        {"all parts cleared", 0,
            {{ContactColumn::FirstName, "John"}, {ContactColumn::LastName, "Smith"},
                {ContactColumn::FirstName, ""}, {ContactColumn::LastName, ""}},
            "", 1, "", "", ""},
        {"a typed composition is detected, not split", 1,
            {{ContactColumn::FirstName, "John"}, {ContactColumn::LastName, "Smith"},
                {ContactColumn::FullName, "Smith John"}},
            "Smith John", 2, "John", "Smith", "Smith John"},
        {"a typed name matching nothing is split", 1, {{ContactColumn::FullName, "Mary Ann Lee"}},
            "Mary Ann Lee", 0, "Mary", "Lee", "Mary Ann Lee"},
        {"without full-name entry a typed name is kept whole", 0, {{ContactColumn::FullName, "Mary Ann Lee"}},
            "Mary Ann Lee", 0, "", "", "Mary Ann Lee"},
        {"title of company and name", 0,
            {{ContactColumn::Company, "Acme"}, {ContactColumn::TitleOrder, "4"},
                {ContactColumn::FirstName, "John"}},
            "John", 1, "John", "", "Acme, John", 4},
        {"a typed title that is the company", 0,
            {{ContactColumn::Company, "Acme"}, {ContactColumn::Title, "Acme"}}, "", 0, "", "", "Acme", 2},
        {"a typed title of its own", 0, {{ContactColumn::FirstName, "John"}, {ContactColumn::Title, "Boss"}},
            "John", 1, "John", "", "Boss", 0},
        {"a title of its own stays when the name changes", 0,
            {{ContactColumn::Title, "Boss"}, {ContactColumn::FirstName, "John"}}, "John", 1, "John", "",
            "Boss", 0},
    };
    // Also under one settings snapshot, as an import runs: each case's settings are written through
    // the settings object and must be followed all the same.
    for (const bool held : {false, true}) {
        std::optional<TSettingsSnapshot> snapshot;
        if (held)
            snapshot.emplace();
        for (const TTypingCase& c : cases) {
            TOptions::GetInstance()->SetEnterContactNameKind(c.EnterNameKind);
            TOptions::GetInstance()->SetDefaultContactTitleOrder(1);
            auto contact = TDomainObject::Create<TContact>(NullInteger);
            for (const auto& [column, value] : c.Typed)
                contact->FieldByName(column).SetAsString(U(value));
            const std::string name = std::string(c.Name) + (held ? " (held)" : "");
            EXPECT_EQ(contact->GetFullName(), U(c.FullName)) << name;
            EXPECT_EQ(contact->GetFullNameOrder(), c.FullNameOrder) << name;
            EXPECT_EQ(contact->GetFirstName(), U(c.First)) << name;
            EXPECT_EQ(contact->GetLastName(), U(c.Last)) << name;
            EXPECT_EQ(contact->GetTitle(), U(c.Title)) << name;
            EXPECT_EQ(contact->GetTitleOrder(), c.TitleOrder) << name;
            EXPECT_EQ(contact->GetFullNameAbbr(), QString()) << name;
        }
    }
}

TEST_F(ContactTest, ChineseNamesKeepTheirInitialsForQuickSearches)
{
    UseChineseStrategies();
    TOptions::GetInstance()->SetDefaultFullNameOrder(9);
    TOptions::GetInstance()->SetDefaultContactTitleOrder(1);
    TOptions::GetInstance()->SetEnterContactNameKind(1);
    auto contact = TDomainObject::Create<TContact>(NullInteger);
    contact->SetFullName(U("单小明"));
    EXPECT_EQ(contact->GetLastName(), U("单"));
    EXPECT_EQ(contact->GetFirstName(), U("小明"));
    // A typed name that matches no composition keeps order 0: its initials are those of the whole.
    EXPECT_EQ(contact->GetFullNameOrder(), 0);
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";DXM;"));
    EXPECT_EQ(contact->GetTitle(), U("单小明"));
    EXPECT_EQ(contact->GetTitleAbbr(), QStringLiteral(";DXM;"));

    // Composed from the parts, the surname's readings each lead an entry.
    contact->SetFirstName(U("明"));
    EXPECT_EQ(contact->GetFullNameOrder(), 9);
    EXPECT_EQ(contact->GetFullName(), U("单明"));
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";DM;SM;"));
    EXPECT_EQ(contact->GetTitleAbbr(), QStringLiteral(";DM;"));

    contact->SetFullName(QStringLiteral("Li Na"));
    EXPECT_EQ(contact->GetFullNameAbbr(), QString());
}

} // namespace
} // namespace morvallin::test
