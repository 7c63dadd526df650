/*
 * Checks the demo file that the build wrote against the description of its records and against
 * dates, links and secrets expected in it. Each test works on a fresh copy in its own temporary
 * folder, which the fixture closes afterwards. The helpers ask the file by SQL for ids, texts and
 * counts. Birthdays, event occurrences and passwords are instead read through the program's own
 * classes, mostly from an id found by SQL, so that the tests see them as the program does.
 */
#include "DemoDescription.h"
#include "DemoFileFixture.h"
#include "calendars/CalendarMgr.h"
#include "calendars/LunarCalendar.h"
#include "contacts/Contact.h"
#include "events/EventOccurrenceList.h"
#include "qrUtils.h"
#include "records/InfoTypeRegistry.h"
#include "secrets/EmailAccount.h"
#include "secrets/Note.h"
#include "secrets/PasswordRecords.h"

#include <QFile>
#include <QMap>

#include <functional>

namespace
{

using morvallin::test::DemoFileFixture;

// A copy of the demo file the build wrote, open: tests never touch the build's own file.
class DemoFileTest : public DemoFileFixture
{
protected:
    void SetUp() override
    {
        const QString copy = dir_.file(QStringLiteral("Demo.mor"));
        // A failed copy ends SetUp here, and Google Test then leaves out the test's body.
        ASSERT_TRUE(QFile::copy(QStringLiteral(MORVALLIN_DEMO_FILE), copy));
        // QFile::copy carries the permissions over, so a read-only source would give a copy that
        // cannot be written.
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        DBFile().Open(copy, QString());
    }

    // Finds a record by the text in one of its columns. Only the value goes through Text; table
    // and column enter the SQL as they are and must be plain names. Without a match the answer is
    // NullInteger; with several, the first row the query gives counts.
    static int IDOf(const QString& table, const QString& column, const QString& value)
    {
        const QVariant id
            = Value(QStringLiteral("SELECT C_ID FROM %1 WHERE %2 = %3").arg(table, column, Text(value)));
        return id.isNull() ? NullInteger : id.toInt();
    }
    // Collects the first column of each row in the query's order, so a caller that compares
    // several rows needs an ORDER BY.
    static QStringList Texts(const QString& sql)
    {
        const IDataSetSourcePtr rows = Connection().OpenQuery(sql, TQueryKind::ReadOnly);
        QStringList texts;
        for (rows->First(); !rows->Eof(); rows->Next())
            texts.append(rows->Fields()[0]->AsString());
        return texts;
    }
    // Looked up by the calendar's GUID, so that no test depends on the number the calendar has as
    // its id.
    static int LunarCalendarID()
    {
        return TCalendarMgr::GetInstance()->FindByGUID(TLunarCalendar::CalendarGUID())->GetID();
    }
};

TEST_F(DemoFileTest, HoldsEveryDescribedRecordGroupAndCategory)
{
    const QList<const TInfoClass*> classes = TInfoTypeRegistry::GetInfoClasses();
    // A class missing from the registry would go unnoticed in the last loop, so the number of
    // classes is checked first.
    ASSERT_EQ(classes.size(), TInfoTypeRegistry::kInfoTypeCount);
    // The description names a type without the leading T of its class: "Note" finds TNote.
    const auto typeID = [&classes](const QString& type) {
        for (const TInfoClass* infoClass : classes) {
            if (infoClass->ClassName() == QStringLiteral("T") + type)
                return infoClass->GetInfoTypeID();
        }
        return NullInteger;
    };
    // Counts the described records under their class names. The keys tell upper from lower case,
    // so a section written "[note]" would count as Tnote and be missing from TNote.
    QMap<QString, int> described;
    for (const TDemoSection& section : TDemoDescription::Load(QStringLiteral(MORVALLIN_DEMO_RECORDS))) {
        if (section.Type != QStringLiteral("Group") && section.Type != QStringLiteral("Category")) {
            ++described[QStringLiteral("T") + section.Type];
            continue;
        }
        const QString name = section.Find(QStringLiteral("Name"))->Value;
        SCOPED_TRACE(name.toStdString());
        // Exactly one row: 0 means the group or category was not made, 2 that it was made twice.
        // The type is part of the query because two types may use the same name.
        EXPECT_EQ(Value(QStringLiteral("SELECT Count(*) FROM %1 WHERE C_InfoTypeID = %2 AND C_Name = %3")
                            .arg(section.Type == QStringLiteral("Group") ? QStringLiteral("T_Folder")
                                                                         : QStringLiteral("T_Category"))
                            .arg(typeID(section.Find(QStringLiteral("Type"))->Value))
                            .arg(Text(name)))
                      .toInt(),
            1);
    }
    for (const TInfoClass* infoClass : classes) {
        SCOPED_TRACE(infoClass->ClassName().toStdString());
        EXPECT_GT(described.value(infoClass->ClassName()), 0) << "the demo shows every record type";
        // Equal counts show both a described record that is missing and a row that no section
        // describes; the contents are left to the other tests.
        EXPECT_EQ(Value(QStringLiteral("SELECT Count(*) FROM %1").arg(infoClass->GetTableName())).toInt(),
            described.value(infoClass->ClassName()));
    }
}

TEST_F(DemoFileTest, ContactsKeepTheirBirthdaysInTheirCalendars)
{
    const auto li = TDomainObject::Create<TContact>(
        IDOf(QStringLiteral("T_Contact"), QStringLiteral("C_FirstName"), QStringLiteral("Li")), false);
    EXPECT_EQ(li->GetBirthdayCalendarID(), LunarCalendarID());
    // The birthday is a date value that means a lunar date only once the lunar calendar decodes
    // it: the 15th day of the 8th month of 1988 is 25 September in the Gregorian calendar.
    EXPECT_EQ(TLunarCalendar().DecodeDate(li->GetBirthday()), (TCalendarYMD {1988, 8, 15}));

    const auto anna = TDomainObject::Create<TContact>(
        IDOf(QStringLiteral("T_Contact"), QStringLiteral("C_FirstName"), QStringLiteral("Anna")), false);
    EXPECT_EQ(anna->GetBirthdayCalendarID(), TCalendarMgr::GetInstance()->GetMainCalendarID());
    // This birthday is in the main calendar, so it is compared with a Gregorian date directly.
    EXPECT_TRUE(TDateUtils::SameDateTime(anna->GetBirthday(), TDateUtils::EncodeDate(1990, 4, 12)));
}

TEST_F(DemoFileTest, EventsRepeatWeeklyMonthlyAndByTheLunarYear)
{
    const auto at = [](int year, int month, int day, int hour, int minute) {
        // A date value counts days and holds the time as a fraction of one, so the two can be
        // added: 9:30 adds 9.5 / 24.
        return TDateUtils::EncodeDate(year, month, day) + TDateUtils::EncodeTime(hour, minute, 0, 0);
    };
    // The 15th of the first lunar month falls on other Gregorian days each year.
    const TDateTime lantern2027 = TLunarCalendar().EncodeDate(2027, 1, 15);
    // The lunar year starts on 6 February in 2027 and on 26 January in 2028, so its 15th day is 20
    // February in one and 9 February in the other.
    const TDateTime lantern2028 = TLunarCalendar().EncodeDate(2028, 1, 15);
    const struct {
        const char* name;
        // Both ends belong to the range: a case with the same day twice covers that whole day. The
        // December case runs from Monday to Sunday and so meets the weekly event on Monday and on
        // Thursday.
        TDateTime fromDay, toDay;
        // In the order Find must give them, by start time; the 19.0 / 24 added below is 19:00.
        QList<std::pair<QString, TDateTime>> expected;
    } cases[] = {
        {"a week in December", TDateUtils::EncodeDate(2026, 12, 14), TDateUtils::EncodeDate(2026, 12, 20),
            {{QStringLiteral("Team meeting"), at(2026, 12, 14, 9, 30)},
                {QStringLiteral("Team meeting"), at(2026, 12, 17, 9, 30)},
                {QStringLiteral("Dentist"), at(2026, 12, 17, 15, 0)}}},
        {"the first of a month", TDateUtils::EncodeDate(2027, 5, 1), TDateUtils::EncodeDate(2027, 5, 1),
            {{QStringLiteral("Pay the rent"), at(2027, 5, 1, 8, 0)}}},
        {"lantern festival 2027", lantern2027, lantern2027,
            {{QStringLiteral("Lantern Festival dinner"), lantern2027 + 19.0 / 24}}},
        {"lantern festival 2028", lantern2028, lantern2028,
            {{QStringLiteral("Lantern Festival dinner"), lantern2028 + 19.0 / 24}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TCalendarOccurrence> found = TEventOccurrenceList::Find(c.fromDay, c.toDay);
        // Must stop the test when the sizes differ, as the loop uses one index for both lists.
        ASSERT_EQ(found.size(), c.expected.size());
        for (int i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Content, c.expected[i].first) << i;
            EXPECT_TRUE(TDateUtils::SameDateTime(found[i].StartTime, c.expected[i].second)) << i;
        }
    }
}

TEST_F(DemoFileTest, SubtasksHangUnderTheirTaskInTheirOrder)
{
    const int trip
        = IDOf(QStringLiteral("T_Task"), QStringLiteral("C_Content"), QStringLiteral("Plan the summer trip"));
    // Without this the next check would prove nothing, since Value is Null for an id without a row
    // as well as for a task without a parent.
    ASSERT_NE(trip, NullInteger);
    EXPECT_TRUE(Value(QStringLiteral("SELECT C_ParentID FROM T_Task WHERE C_ID = %1").arg(trip)).isNull());
    // Sorting by C_Order makes the comparison cover the stored order as well as the texts.
    EXPECT_EQ(
        Texts(
            QStringLiteral("SELECT C_Content FROM T_Task WHERE C_ParentID = %1 ORDER BY C_Order").arg(trip)),
        (QStringList {QStringLiteral("Choose a destination"), QStringLiteral("Book the flights"),
            QStringLiteral("Renew the passport")}));
}

TEST_F(DemoFileTest, SecretsAreReadThroughThePasswordStoreAndNeverLieInTheRows)
{
    const struct {
        const char* table;
        const char* keyColumn;
        const char* key;
        const char* secretColumn;
        // The classes have differently named getters, so each case brings the call that loads its
        // record and reads the secret.
        std::function<QString(int id)> read;
        const char* secret;
    } cases[] = {
        {"T_Password", "C_Title", "Online shop", "C_Password",
            [](int id) { return TDomainObject::Create<TPassword>(id, false)->GetPassword(); },
            "demo-password-1"},
        {"T_SoftRegCode", "C_SoftwareName", "Sample Photo Editor", "C_RegCode",
            [](int id) { return TDomainObject::Create<TSoftRegCode>(id, false)->GetRegCode(); },
            "DEMO-0000-1111-2222"},
        {"T_EmailAccount", "C_EmailAddress", "demo.user@example.com", "C_IncomingPassword",
            [](int id) { return TDomainObject::Create<TEmailAccount>(id, false)->GetIncomingPassword(); },
            "demo-mail-password"},
        // The outgoing server is the incoming one and takes its password.
        {"T_EmailAccount", "C_EmailAddress", "demo.user@example.com", "C_OutgoingPassword",
            [](int id) { return TDomainObject::Create<TEmailAccount>(id, false)->GetOutgoingPassword(); },
            "demo-mail-password"},
        {"T_FTPAccount", "C_Name", "Sample web space", "C_Password",
            [](int id) { return TDomainObject::Create<TFTPAccount>(id, false)->GetPassword(); },
            "demo-ftp-password"},
        {"T_FavoriteURL", "C_Title", "Example news", "C_Password",
            [](int id) { return TDomainObject::Create<TFavoriteURL>(id, false)->GetPassword(); },
            "demo-web-password"},
    };
    for (const auto& c : cases) {
        // The column is named too because T_EmailAccount stands in two cases.
        SCOPED_TRACE(c.table + std::string(".") + c.secretColumn);
        const QString table = QString::fromLatin1(c.table);
        const int id = IDOf(table, QString::fromLatin1(c.keyColumn), QString::fromUtf8(c.key));
        // The last check relies on this: for an id without a row Value is Null, whose text is
        // empty too.
        ASSERT_NE(id, NullInteger);
        EXPECT_EQ(c.read(id), QString::fromUtf8(c.secret));
        // The secret just read must not be in the record's own row; a Null column and an empty
        // text both pass, as toString makes an empty string of either.
        EXPECT_TRUE(Value(QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3")
                              .arg(QString::fromLatin1(c.secretColumn), table)
                              .arg(id))
                        .toString()
                        .isEmpty());
    }
}

TEST_F(DemoFileTest, RecordsKeepTheirGroupsCategoriesAndRichText)
{
    const int pancakes
        = IDOf(QStringLiteral("T_Note"), QStringLiteral("C_Title"), QStringLiteral("Pancakes"));
    // Link rows name a record by its type and id together; the id alone could also match a record
    // of another type.
    const int noteType = TNote::ClassType().GetInfoTypeID();
    // Comparing the whole list also shows a second group the note should not be in.
    EXPECT_EQ(
        Texts(QStringLiteral("SELECT F.C_Name FROM T_InfoFolder L, T_Folder F WHERE L.C_FolderID = F.C_ID "
                             "AND L.C_InfoTypeID = %1 AND L.C_InfoID = %2")
                  .arg(noteType)
                  .arg(pancakes)),
        QStringList {QStringLiteral("Recipes")});
    // Looks for one phrase, so the rest of the recipe can change without breaking the test.
    EXPECT_TRUE(Value(QStringLiteral("SELECT C_ContentPlainText FROM T_Note WHERE C_ID = %1").arg(pancakes))
                    .toString()
                    .contains(QStringLiteral("250 ml milk")));

    // Categories are linked through a table of their own, again by type and id, so a second note
    // checks them the same way.
    const int gifts = IDOf(QStringLiteral("T_Note"), QStringLiteral("C_Title"), QStringLiteral("Gift ideas"));
    EXPECT_EQ(
        Texts(QStringLiteral("SELECT C.C_Name FROM T_InfoCategory L, T_Category C WHERE L.C_CategoryID = "
                             "C.C_ID AND L.C_InfoTypeID = %1 AND L.C_InfoID = %2")
                  .arg(noteType)
                  .arg(gifts)),
        QStringList {QStringLiteral("Ideas")});
}

} // namespace
