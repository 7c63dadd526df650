/*
 * Tests the contact detail frame, which lists one record's fields as rows, and the contact list
 * page, which shows saved contacts in a grid. Most tests save contacts through the base fixture,
 * open a window on them and compare visible rows, row order, captions or screenshots. Options
 * steer much of the result: they are set before a window opens, or changed afterwards and
 * announced through the notification manager so that the open window follows. The test of the name
 * layout option needs no window at all.
 */
#include "ContactFixture.h"
#include "DataGrid.h"
#include "DataSetModel.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "Screenshot.h"
#include "contacts/ContactAllFieldsFram.h"
#include "contacts/ContactViewFrm.h"

#include <QApplication>
#include <QComboBox>

namespace morvallin::test
{
namespace
{

const QString kDefaultCountry = QStringLiteral("Freedonia");

class ContactViewsTest : public ContactWindowsTest
{
protected:
    void SetUp() override
    {
        ContactWindowsTest::SetUp();
        // This has to follow the base set-up, which shuts the options object down and would drop a
        // country set earlier.
        TOptions::GetInstance()->SetDefaultCountry(kDefaultCountry);
    }
    void TearDown() override
    {
        // Both windows go before the base class empties the form registry, closes the data file
        // and shuts the options down.
        frame_.reset();
        page_.reset();
        ContactWindowsTest::TearDown();
    }

    // Replaces the previous frame, so a test may call it repeatedly. The frame receives a bare
    // pointer, so contact_ keeps the record alive for it; the old frame is destroyed before
    // contact_ moves on to the new record.
    TContactAllFieldsFrame& OpenFrame(int contactID)
    {
        frame_ = std::make_unique<TContactAllFieldsFrame>();
        frame_->resize(420, 900);
        contact_ = LoadContact(contactID);
        frame_->SetRecord(contact_.get());
        return *frame_;
    }
    bool Shows(const char* fieldName) const
    {
        return frame_->Grid()->IsRowVisible(TInfoAllFieldsFrame::RowName(QLatin1String(fieldName)));
    }
    // Walks the rows in the frame's own order, so a comparison with a list checks the order of the
    // fields as well as which ones are visible.
    QStringList ShownFields() const
    {
        QStringList shown;
        for (const QString& field : frame_->RowFieldNames())
            if (frame_->Grid()->IsRowVisible(TInfoAllFieldsFrame::RowName(field)))
                shown.append(field);
        return shown;
    }
    TContactViewForm& OpenPage()
    {
        page_ = std::make_unique<TContactViewForm>();
        page_->resize(1000, 640);
        page_->show();
        page_->SetInfoTypeID(ContactTypeID());
        page_->ShowAll();
        return *page_;
    }
    // Needs OpenPage first and the name of a column the model has, since the looked-up position is
    // used directly as an index.
    const TGridColumn& PageColumn(const char* fieldName) const
    {
        const TDataSetModel& model = *page_->Grid()->Model();
        return model.Columns()[model.ColumnByFieldName(QLatin1String(fieldName))];
    }

    TDomainPtr<TContact> contact_;
    std::unique_ptr<TContactAllFieldsFrame> frame_;
    std::unique_ptr<TContactViewForm> page_;
};

// One row of the table below: the name layout option to set, the contact to save, and the fields
// that must and must not be visible. Fields in neither list are not checked.
struct FilledFieldsCase {
    const char* Name;
    int NameKind;
    std::function<void(TContact&)> Setup;
    std::vector<const char*> Shown;
    std::vector<const char*> Hidden;
};

TEST_F(ContactViewsTest, FilledFieldsLeaveOutTheDefaultCountryTheUnsetGenderAndDerivedNameParts)
{
    // A country is left out only on an exact match: "Freedonia" is hidden, while "FREEDONIA" and
    // "Sylvania" are shown. Gender 2 stands for not given and is hidden, while 1 is shown. With
    // name layout 0 the typed parts appear together with the full name made from them; with layout
    // 1 the full name appears alone.
    const FilledFieldsCase cases[] = {
        {"country equal to the default", 0,
            [](TContact& c) {
                c.SetBusinessCountry(kDefaultCountry);
                c.SetHomeCountry(QStringLiteral("Sylvania"));
            },
            {"C_HomeCountry"}, {"C_BusinessCountry"}},
        {"country differing only in case", 0,
            [](TContact& c) { c.SetBusinessCountry(kDefaultCountry.toUpper()); }, {"C_BusinessCountry"}, {}},
        {"gender not given", 0, [](TContact& c) { c.SetGender(2); }, {}, {"C_Gender"}},
        {"gender female", 0, [](TContact& c) { c.SetGender(1); }, {"C_Gender"}, {}},
        {"name typed in parts", 0,
            [](TContact& c) {
                c.SetFirstName(QStringLiteral("Ann"));
                c.SetLastName(QStringLiteral("Lee"));
            },
            {"C_FirstName", "C_LastName", "C_FullName"}, {}},
        {"full name typed whole", 1, [](TContact& c) { c.SetFullName(QStringLiteral("Ann Lee")); },
            {"C_FullName"}, {"C_FirstName", "C_LastName"}},
    };
    for (const FilledFieldsCase& item : cases) {
        SCOPED_TRACE(item.Name);
        // The layout is set before the contact is saved and shown, because the same option decides
        // which name fields count as derived.
        TOptions::GetInstance()->SetEnterContactNameKind(item.NameKind);
        const int id = SaveContact(item.Setup);
        OpenFrame(id).SetFieldRange(TInfoFieldRange::Filled);
        for (const char* field : item.Shown)
            EXPECT_TRUE(Shows(field)) << field;
        for (const char* field : item.Hidden)
            EXPECT_FALSE(Shows(field)) << field;
    }
}

TEST_F(ContactViewsTest, AnUnsetGenderCountsAmongTheEmptyFields)
{
    // Gender 2 is a stored number but means no answer, so the row belongs to the empty fields.
    // Gender 0, tested next, is a real answer despite being zero and must stay out of them.
    OpenFrame(SaveContact([](TContact& c) { c.SetGender(2); })).SetFieldRange(TInfoFieldRange::Empty);
    EXPECT_TRUE(Shows("C_Gender"));
    OpenFrame(SaveContact([](TContact& c) { c.SetGender(0); })).SetFieldRange(TInfoFieldRange::Empty);
    EXPECT_FALSE(Shows("C_Gender"));
}

TEST_F(ContactViewsTest, BusinessAndHomeGroupsShowExactlyTheirRows)
{
    OpenFrame(SaveContact([](TContact& c) { c.SetCompany(QStringLiteral("Acme")); }));
    QComboBox ranges;
    frame_->FillFieldRangeItems(ranges);
    // The assertion stops the test before positions 3 and 4 are read from a shorter list.
    ASSERT_EQ(ranges.count(), 5);
    EXPECT_EQ(ranges.itemText(3), QStringLiteral("Business"));
    EXPECT_EQ(ranges.itemData(4).toInt(), static_cast<int>(cfrHome));

    frame_->SetFieldRange(cfrBusiness);
    // The range includes empty fields: this contact has only a company, yet the address and phone
    // rows appear. The company row itself is not part of the group.
    EXPECT_EQ(ShownFields(),
        QStringList({"C_BusinessStreet", "C_BusinessCity", "C_BusinessState", "C_BusinessZipcode",
            "C_BusinessCountry", "C_BusinessPhone", "C_BusinessPhone2", "C_BusinessPhone3",
            "C_BusinessPhone4", "C_BusinessFax", "C_BusinessWebPage"}));
    frame_->SetFieldRange(cfrHome);
    EXPECT_EQ(ShownFields(),
        QStringList({"C_HomeStreet", "C_HomeCity", "C_HomeState", "C_HomeZipcode", "C_HomeCountry",
            "C_HomePhone", "C_HomePhone2", "C_HomePhone3", "C_HomePhone4", "C_HomeFax"}));
}

TEST_F(ContactViewsTest, RowsFollowTheNameAndAddressEntryOrderAsTheOptionsChange)
{
    OpenFrame(SaveContact([](TContact&) {}));
    // Takes a run of row names starting at a given field, so an address block can be checked
    // without fixing its absolute position.
    const auto slice = [this](const char* first, int count) {
        const QStringList names = frame_->RowFieldNames();
        return names.mid(names.indexOf(QLatin1String(first)), count);
    };
    EXPECT_EQ(frame_->RowFieldNames().mid(0, 3), QStringList({"C_FirstName", "C_MiddleName", "C_LastName"}));

    TOptions::GetInstance()->SetEnterPartialNameOrder(1);
    // Each letter places one address field, and the expected rows follow it position by position:
    // z zip code, s state, c city, a street, r country.
    TOptions::GetInstance()->SetEnterAddressOrder(QStringLiteral("zscar"));
    // One notification after both setters is enough to reorder the rows of the frame that is
    // already open.
    TOptionsNotificationMgr::GetInstance()->Notify(ocfContact);
    EXPECT_EQ(frame_->RowFieldNames().mid(0, 3), QStringList({"C_LastName", "C_FirstName", "C_MiddleName"}));
    EXPECT_EQ(slice("C_BusinessZipcode", 5),
        QStringList({"C_BusinessZipcode", "C_BusinessState", "C_BusinessCity", "C_BusinessStreet",
            "C_BusinessCountry"}));
    EXPECT_EQ(slice("C_HomeZipcode", 5),
        QStringList({"C_HomeZipcode", "C_HomeState", "C_HomeCity", "C_HomeStreet", "C_HomeCountry"}));
    // Both blocks keep their place among the other rows.
    EXPECT_EQ(frame_->RowFieldNames().indexOf(QStringLiteral("C_BusinessZipcode")), 7);

    // Going back to 0 shows that the order can be switched both ways in one frame. The address
    // order stays as set above and is not checked again.
    TOptions::GetInstance()->SetEnterPartialNameOrder(0);
    TOptionsNotificationMgr::GetInstance()->Notify(ocfContact);
    EXPECT_EQ(frame_->RowFieldNames().mid(0, 3), QStringList({"C_FirstName", "C_MiddleName", "C_LastName"}));
}

TEST_F(ContactViewsTest, AnOutOfRangeNameLayoutReadsAsTheDefault)
{
    // Pairs of the stored number and the number read back. 0 and 1 are kept, while 7 and -1 lie
    // outside the range on either side and read as 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {7, 0}, {-1, 0}};
    for (const auto& [stored, read] : cases) {
        TOptions::GetInstance()->SetEnterContactNameKind(stored);
        EXPECT_EQ(TOptions::GetInstance()->GetEnterContactNameKind(), read) << stored;
    }
}

TEST_F(ContactViewsTest, ListPageCaptionsTheOptionColumnsAndNamesTheGender)
{
    // Held by reference, so the titles set here reach the page when it opens, and the change near
    // the end of the test acts on the same object.
    TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    options.IM1Title = QStringLiteral("Chat");
    options.IM2Title = QString();
    options.ContactCustomField3Name = QStringLiteral("Shoe size");
    SaveContact([](TContact& c) {
        c.SetFullName(QStringLiteral("Bea Brown"));
        c.SetGender(1);
    });
    // Saved after Bea but expected before her, so the title check below proves sorting by name and
    // not by order of saving.
    SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Al Adams")); });
    OpenPage();
    EXPECT_EQ(PageColumn("C_IM").Caption, QStringLiteral("Chat"));
    EXPECT_EQ(PageColumn("C_IM2").Caption, QString());
    EXPECT_EQ(PageColumn("C_Custom3").Caption, QStringLiteral("Shoe size"));
    EXPECT_EQ(RowTitles(*page_->GetDataSet(), QStringLiteral("C_FullName")),
        QStringList({"Al Adams", "Bea Brown"}));
    const TDataSetModel& model = *page_->Grid()->Model();
    const int gender = model.ColumnByFieldName(QStringLiteral("C_Gender"));
    // Row 1 is Bea, as the sorted titles above established. Al in row 0 was given no gender, and
    // his cell has to be blank.
    EXPECT_EQ(model.index(1, gender).data().toString(), QStringLiteral("Female"));
    EXPECT_EQ(model.index(0, gender).data().toString(), QString());
    const int fullName = model.ColumnByFieldName(QStringLiteral("C_FullName"));
    EXPECT_TRUE(page_->Grid()->ColumnVisible(fullName));
    // The gender column is in the model but hidden in the grid, which is why its texts are read
    // through the model.
    EXPECT_FALSE(page_->Grid()->ColumnVisible(gender));

    options.IM2Title = QStringLiteral("Pager chat");
    // IM2 had an empty caption when the page opened; the notification must bring in the new title
    // without reopening it.
    TOptionsNotificationMgr::GetInstance()->Notify(ocfContact);
    EXPECT_EQ(PageColumn("C_IM2").Caption, QStringLiteral("Pager chat"));
}

TEST_F(ContactViewsTest, ScreenshotsOfTheListAndTheDetailGroups)
{
    const int ann = SaveContact([](TContact& c) {
        c.SetFirstName(QStringLiteral("Ann"));
        c.SetLastName(QStringLiteral("Lee"));
        c.SetCompany(QStringLiteral("Acme Tools"));
        c.SetBusinessCity(QStringLiteral("Hilltown"));
        // SetColumn is static, which lets this lambda call it without capturing the fixture.
        SetColumn(c, QStringLiteral("C_BusinessPhone"), QStringLiteral("+44 20 7946 0001"));
        SetColumn(c, QStringLiteral("C_HomePhone"), QStringLiteral("+44 20 7946 0002"));
        SetColumn(c, QStringLiteral("C_Email"), QStringLiteral("ann@example.org"));
        c.SetHomeCountry(QStringLiteral("Sylvania"));
    });
    SaveContact([](TContact& c) { c.SetFullName(QStringLiteral("Bob Brown")); });
    OpenPage();
    // Lets pending layout and paint events run, so the picture shows the finished page.
    QApplication::processEvents();
    EXPECT_TRUE(SavedScreenshot(*page_, QStringLiteral("contacts/list.png")));
    OpenFrame(ann).show();
    const std::pair<TInfoFieldRange, const char*> groups[]
        = {{cfrBusiness, "contacts/details-business.png"}, {cfrHome, "contacts/details-home.png"}};
    for (const auto& [range, name] : groups) {
        frame_->SetFieldRange(range);
        QApplication::processEvents();
        EXPECT_TRUE(SavedScreenshot(*frame_, QLatin1String(name)));
    }
}

} // namespace
} // namespace morvallin::test
