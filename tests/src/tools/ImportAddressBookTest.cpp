/*
 * Imports one contact from each of three address-book header sets and checks that every header
 * finds its contact column and every value is stored there. The table kAddressBooks drives it all:
 * an entry gives the headers for the mapping, a quoted CSV text of two lines for the reader and
 * the values expected afterwards. The match rules and the importable fields are loaded once and
 * shared, while mapping, reader and parser are made anew for each book. The mapping is checked
 * before the import runs, so a wrong rule shows up under its header and not only as a wrong value.
 */
#include "AppInfo.h"
#include "KoCurrentDBFile.h"
#include "ProgramDataFile.h"
#include "TestSupport.h"
#include "contacts/ContactViewFrm.h"
#include "import/CSVFileReader.h"
#include "import/ImportFieldMapping.h"
#include "import/ImportFieldMatchRules.h"
#include "import/ImportOriginalDataParser.h"
#include "import/ImportableFieldInfoProvider.h"
#include "import/Importer.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"
#include "richtext/qrRichViewUtils.h"

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// One column of an address-book export: its header, a value and what the contact holds afterwards.
struct AddressBookColumn {
    const char* header;
    const char* value;
    // Several headers may name the same column. Each of them then carries the whole stored value,
    // as the three birth parts do with 1980-04-02.
    const char* column;
    // Needed where the import changes the text: "Male" is stored as 0 and "female" as 1, and two
    // address lines are joined with a line break.
    const char* stored; // nullptr: the value itself
};

struct AddressBook {
    // Shown in the trace of a failed check, to tell the books apart.
    const char* name;
    // The order is the order of the CSV columns, and the test uses the same index for a header and
    // its entry here.
    std::vector<AddressBookColumn> columns;
};

// The header sets of the CSV contact exports of two desktop mail clients and of a web mail service.
const AddressBook kAddressBooks[] = {
    {"desktop client with split birthday",
        {{"First Name", "Anna", "C_FirstName", nullptr}, {"Last Name", "Berg", "C_LastName", nullptr},
            {"Display Name", "Anna Berg", "C_FullName", nullptr}, {"Nickname", "Ann", "C_Nickname", nullptr},
            {"Primary Email", "anna@example.org", "C_Email", nullptr},
            {"Secondary Email", "ab@example.net", "C_Email2", nullptr},
            {"Work Phone", "555-0101", "C_BusinessPhone", nullptr},
            {"Home Phone", "555-0102", "C_HomePhone", nullptr}, {"Fax Number", "555-0103", "C_BusinessFax", nullptr},
            {"Pager Number", "555-0104", "C_Pager", nullptr}, {"Mobile Number", "555-0105", "C_Mobile", nullptr},
            {"Home Address", "1 Elm St", "C_HomeStreet", "1 Elm St\r\nFlat 2"},
            {"Home Address 2", "Flat 2", "C_HomeStreet", "1 Elm St\r\nFlat 2"},
            {"Home City", "Springfield", "C_HomeCity", nullptr}, {"Home State", "IL", "C_HomeState", nullptr},
            {"Home ZipCode", "62701", "C_HomeZipcode", nullptr}, {"Home Country", "USA", "C_HomeCountry", nullptr},
            {"Work Address", "9 Oak Ave", "C_BusinessStreet", nullptr},
            {"Work City", "Shelbyville", "C_BusinessCity", nullptr}, {"Work State", "IL", "C_BusinessState", nullptr},
            {"Work ZipCode", "62565", "C_BusinessZipcode", nullptr},
            {"Work Country", "USA", "C_BusinessCountry", nullptr}, {"Job Title", "Chemist", "C_WorkPosition", nullptr},
            {"Department", "Research", "C_Department", nullptr}, {"Organization", "Acme", "C_Company", nullptr},
            {"Web Page 1", "https://acme.example", "C_BusinessWebPage", nullptr},
            {"Web Page 2", "https://anna.example", "C_PersonalWebPage", nullptr},
            {"Birth Year", "1980", "C_Birthday", "1980-04-02"}, {"Birth Month", "4", "C_Birthday", "1980-04-02"},
            {"Birth Day", "2", "C_Birthday", "1980-04-02"}, {"Notes", "Met at the fair", "C_Comment", nullptr}}},
    {"desktop client with business and home blocks",
        {{"First Name", "Ben", "C_FirstName", nullptr}, {"Middle Name", "C.", "C_MiddleName", nullptr},
            {"Last Name", "Dahl", "C_LastName", nullptr}, {"Company", "Globex", "C_Company", nullptr},
            {"Department", "Sales", "C_Department", nullptr}, {"Job Title", "Manager", "C_WorkPosition", nullptr},
            {"Business Street", "5 Main St", "C_BusinessStreet", nullptr},
            {"Business City", "Capital City", "C_BusinessCity", nullptr},
            {"Business State", "CA", "C_BusinessState", nullptr},
            {"Business Postal Code", "90001", "C_BusinessZipcode", nullptr},
            {"Business Country/Region", "USA", "C_BusinessCountry", nullptr},
            {"Home Street", "7 Pine Rd", "C_HomeStreet", nullptr}, {"Home City", "Ogdenville", "C_HomeCity", nullptr},
            {"Home State", "OR", "C_HomeState", nullptr}, {"Home Postal Code", "97001", "C_HomeZipcode", nullptr},
            {"Home Country/Region", "USA", "C_HomeCountry", nullptr},
            {"Business Fax", "555-0201", "C_BusinessFax", nullptr},
            {"Business Phone", "555-0202", "C_BusinessPhone", nullptr},
            {"Business Phone 2", "555-0203", "C_BusinessPhone2", nullptr}, {"Home Fax", "555-0204", "C_HomeFax", nullptr},
            {"Home Phone", "555-0205", "C_HomePhone", nullptr}, {"Home Phone 2", "555-0206", "C_HomePhone2", nullptr},
            {"Mobile Phone", "555-0207", "C_Mobile", nullptr}, {"Pager", "555-0208", "C_Pager", nullptr},
            {"Anniversary", "2005-06-18", "C_Anniversary", "2005-06-18"},
            {"Birthday", "1975-11-30", "C_Birthday", "1975-11-30"},
            {"E-mail Address", "ben@example.org", "C_Email", nullptr},
            {"E-mail 2 Address", "bd@example.net", "C_Email2", nullptr},
            {"E-mail 3 Address", "dahl@example.com", "C_Email3", nullptr}, {"Nickname", "Benny", "C_Nickname", nullptr},
            {"Notes", "Prefers calls", "C_Comment", nullptr}, {"Spouse", "Cara", "C_Spouse", nullptr},
            {"Web Page", "https://ben.example", "C_PersonalWebPage", nullptr},
            {"Manager's Name", "Dora", "C_Chief", nullptr}, {"Assistant's Name", "Eli", "C_Assistant", nullptr},
            {"Office Location", "Room 12", "C_Office", nullptr}, {"Gender", "Male", "C_Gender", "0"},
            {"Hobby", "Chess", "C_Hobby", nullptr}}},
    {"web mail service",
        // A contact's full name is made from its name parts.
        {{"Name", "Cleo Eames", "C_FullName", "Cleo F. Eames"}, {"Given Name", "Cleo", "C_FirstName", nullptr},
            {"Additional Name", "F.", "C_MiddleName", nullptr}, {"Family Name", "Eames", "C_LastName", nullptr},
            {"Nickname", "Clee", "C_Nickname", nullptr}, {"Birthday", "1990-01-15", "C_Birthday", "1990-01-15"},
            {"Gender", "female", "C_Gender", "1"}, {"Notes", "Book club", "C_Comment", nullptr},
            {"E-mail 1 - Value", "cleo@example.org", "C_Email", nullptr},
            {"E-mail 2 - Value", "ce@example.net", "C_Email2", nullptr},
            {"Organization 1 - Name", "Initech", "C_Company", nullptr},
            {"Organization 1 - Title", "Engineer", "C_WorkPosition", nullptr},
            {"Organization 1 - Department", "IT", "C_Department", nullptr},
            {"Address 1 - Street", "3 Birch Ln", "C_HomeStreet", nullptr},
            {"Address 1 - City", "North Haverbrook", "C_HomeCity", nullptr},
            {"Address 1 - Region", "WA", "C_HomeState", nullptr},
            {"Address 1 - Postal Code", "98001", "C_HomeZipcode", nullptr},
            {"Address 1 - Country", "USA", "C_HomeCountry", nullptr},
            {"Website 1 - Value", "https://cleo.example", "C_PersonalWebPage", nullptr}}},
};

QString CsvField(const char* text)
{
    // Quotes inside the text are doubled and the whole is put in quotes, so a 6" rule becomes "a
    // 6"" rule". A comma or line break in a value would thus stay within its field.
    return u'"' + QString::fromUtf8(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// What the contact holds in the column, as text: dates as yyyy-MM-dd, the rich comment as its plain text.
QString StoredText(const TDataSet& contacts, const QString& column)
{
    const TField& field = *contacts.FieldByName(column);
    // The comment is kept as a rich text stream, so its bytes have to be turned into plain text
    // first. Trimming drops white space at the ends, which the expected values do not have.
    if (column == QLatin1String("C_Comment"))
        return TRichViewUtils::GetPlainTextFromStream(field.AsBytes()).trimmed();
    // A null date gives empty text, so a birthday that was not stored shows up as a plain mismatch
    // and not as some default date.
    if (column == QLatin1String("C_Birthday") || column == QLatin1String("C_Anniversary"))
        return field.IsNull() ? QString() : TDateUtils::ToQDate(field.AsDateTime()).toString(Qt::ISODate);
    // Other columns are compared as the field's own text, which is why the expected gender is a
    // digit.
    return field.AsString();
}

class ImportAddressBookTest : public ProgramDataFileTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first, and the contact views are registered on top of that before
        // the test body runs.
        ProgramDataFileTest::SetUp();
        RegisterContactViews();
    }
    // Nothing in this test writes to this folder; it only takes the first place in the list of
    // rule folders.
    TempDir rules_;
};

// The shipped default rules map every column of each export, and the import stores every value.
TEST_F(ImportAddressBookTest, EachExportsColumnsReachTheirFields)
{
    const int typeID = InfoTypeID("TContact");
    const TInfoClass& contact = *TInfoTypeMgr::GetInstance()->GetInfoClass(typeID);
    TFieldNameDisplayNamePairDynArray fields;
    TImportableFieldInfoProvider(contact).GetImportableFields(fields);
    // The rules must come from the default rule folder, since the temporary folder before it is
    // empty. That makes the shipped rules the thing under test.
    const TImportFieldMatchRuleManager rules(
        QStringLiteral("Contact"), {rules_.path() + u'/', TAppInfo::GetDefaultImportRuleFolder(), QString()});
    for (const AddressBook& book : kAddressBooks) {
        // Some headers, such as "First Name", occur in more than one book, so the header alone
        // would not say which one failed.
        SCOPED_TRACE(book.name);
        QStringList headers;
        // The mapping gets the bare headers and the CSV text the quoted ones, hence two lists. All
        // three lists grow together and keep the same order.
        QStringList quotedHeaders;
        QStringList values;
        for (const AddressBookColumn& column : book.columns) {
            headers.append(QString::fromUtf8(column.header));
            quotedHeaders.append(CsvField(column.header));
            values.append(CsvField(column.value));
        }
        // The mapping is built from the headers alone; no value has been read yet when its targets
        // are checked.
        TImportTableDataFieldMapping mapping(headers, *rules.Rule(), fields);
        for (int i = 0; i < headers.size(); ++i) {
            const QString expected = QString::fromLatin1(book.columns[size_t(i)].column);
            // The space at the end of "Birth " in the check below matters: "Birth Year" counts as
            // a part and needs a target that starts with "Birthday_", while the header "Birthday"
            // does not match and has to go to C_Birthday itself.
            const QString target = mapping.GetTargetFieldAt(i);
            // The birthday's parts go to the birthday by fields of their own.
            if (expected == QLatin1String("C_Birthday") && headers[i].startsWith(QLatin1String("Birth ")))
                EXPECT_TRUE(target.startsWith(QLatin1String("Birthday_"))) << headers[i].toStdString();
            else
                EXPECT_EQ(target, expected) << headers[i].toStdString();
        }

        // One header line and one record, so the import below must report exactly one contact.
        const auto reader = TCSVFileReader::FromText(
            quotedHeaders.join(u',') + QStringLiteral("\r\n") + values.join(u',') + QStringLiteral("\r\n"));
        const TImportOriginalDataParser parser(contact.GetTableName());
        const TImportResult result = TImporter::Run(
            mapping, *reader, {}, typeID, TInfoTypeMgr::GetInstance()->GetDefaultFolderID(typeID), parser);
        // Stops here if nothing came in, because the first row of the query would then be a
        // contact of an earlier book or no row at all.
        ASSERT_EQ(result.Imported, 1);
        // The contacts of earlier books stay in the table. Sorting by C_ID from high to low puts
        // the one just imported first, and the checks read that row without moving on.
        const IDataSetSourcePtr rows = TKoCurrentDBFile::GetConnection()->OpenReadOnlyQuery(
            QStringLiteral("SELECT * FROM T_Contact ORDER BY C_ID DESC"));
        // The data set belongs to rows, which must stay alive as long as this reference is used.
        const TDataSet& contacts = rows->GetDataSet();
        for (const AddressBookColumn& column : book.columns) {
            // Without a text of its own the value itself is expected. For "Home Address 2" the
            // value is "Flat 2", but the column must hold "1 Elm St" and "Flat 2" on two lines, so
            // that header and "Home Address" check the same joined text.
            const QString stored = QString::fromUtf8(column.stored ? column.stored : column.value);
            EXPECT_EQ(StoredText(contacts, QString::fromLatin1(column.column)), stored) << column.header;
        }
    }
}

} // namespace
} // namespace morvallin::test
