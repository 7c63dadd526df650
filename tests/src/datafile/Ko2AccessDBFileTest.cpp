/*
 * Exercises how a data file is opened, upgraded, re-keyed, repaired and refused, through the file
 * object that DBFile() returns. Many of the tests build a closed file at a chosen revision with
 * CreateClosed, edit it from outside with Exec, then open it and compare the outcome with values
 * read by path through Value. A table of header states runs one such cycle for each case; the
 * tests after it look at single upgrade steps, passwords, compaction and earlier formats. The file
 * is closed again before a test reads it by its path.
 */
#include "DBFileFixture.h"
#include "KoDBFileServices.h"
#include "SQLiteTestFile.h"
#include "qrSqliteDB.h"

#include <QDir>
#include <QFileInfo>

namespace morvallin::test
{

namespace
{

// The results that openOutcome can report; it turns each refusal the table expects into a value,
// so that a row can state its outcome as data.
enum class TOutcome { Opens, InvalidFormat, NotClosedProperly };

// One row of the header table: a file created at Revision, edited by Changes, then opened.
// RevisionAfter is compared for refused files too, which shows whether the attempt upgraded them.
struct THeaderCase {
    const char* Name;
    int Revision; // of the file as created
    QStringList Changes; // statements run on the closed file
    TOutcome Outcome;
    int RevisionAfter; // C_RevisionVer after the open attempt
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of THeaderCase. Failure messages then show the row's name instead of the raw bytes of the
// struct.
void PrintTo(const THeaderCase& header, std::ostream* os)
{
    *os << header.Name;
}

// Puts the mark of an unfinished session on a file that is in fact closed, so no test has to break
// off a real session to get one.
const QString setNotClosed = QStringLiteral("UPDATE T_Common SET C_CloseOK = False");

class HeaderTest : public DBFileTest, public testing::WithParamInterface<THeaderCase>
{
};

// Turns the two expected refusals into values and checks their message on the way, so each refused
// row also pins the text. An exception that neither handler takes leaves the function and fails
// the test.
TOutcome openOutcome(TKoDBFileBase& file, const QString& path)
{
    try {
        file.Open(path, QString());
        // Closed at once, because the caller reads the revision from the file by its path
        // afterwards.
        file.CloseWithoutFinish();
        return TOutcome::Opens;
    } catch (const EqrDBInvalidFileFormat& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Invalid file format."));
        return TOutcome::InvalidFormat;
    } catch (const EKoDBFileNotCloseOK& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("The file was not closed properly."));
        return TOutcome::NotClosedProperly;
    }
}

} // namespace

// Runs once for each row of the table below. For Revision3 the file is created at 3, opens, and
// holds 7 when it is read back.
TEST_P(HeaderTest, OpeningChecksTheHeaderAndUpgradesEarlierRevisions)
{
    const THeaderCase& header = GetParam();
    const QString path = Path(QStringLiteral("file.mor"));
    CreateClosed(path, QString(), header.Revision);
    Exec(path, QString(), header.Changes);
    EXPECT_EQ(openOutcome(DBFile(), path), header.Outcome);
    // In the NoHeaderRow case no record is left to read, and the expected 0 is what toInt() makes
    // of the missing value.
    EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT C_RevisionVer FROM T_Common")).toInt(),
        header.RevisionAfter);
}

// NewerMinor and NewerMajor also set the revision to 0: a refused file that still reads 0 proves
// that no upgrade touched it. NewerRevision shows the opposite rule, as 9 is accepted and stays 9
// instead of being set back to 7. The file flag is compared with regard to case, since its
// lower-case form is refused. The lambda at the end names the tests after the rows, so a row's
// name has to be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderTest,
    testing::Values(THeaderCase {"Current", 7, {}, TOutcome::Opens, 7},
        THeaderCase {"Revision0", 0, {}, TOutcome::Opens, 7},
        THeaderCase {"Revision1", 1, {}, TOutcome::Opens, 7},
        THeaderCase {"Revision2", 2, {}, TOutcome::Opens, 7},
        THeaderCase {"Revision3", 3, {}, TOutcome::Opens, 7},
        THeaderCase {"Revision4", 4, {}, TOutcome::Opens, 7},
        THeaderCase {"Revision5", 5, {}, TOutcome::Opens, 7},
        THeaderCase {"Revision6", 6, {}, TOutcome::Opens, 7},
        THeaderCase {"NewerMinor", 7,
            {QStringLiteral("UPDATE T_Common SET C_MinorVer = 1, C_RevisionVer = 0")},
            TOutcome::InvalidFormat, 0},
        THeaderCase {"NewerMajor", 7,
            {QStringLiteral("UPDATE T_Common SET C_MajorVer = 3, C_RevisionVer = 0")},
            TOutcome::InvalidFormat, 0},
        // The revision alone never makes a file newer.
        THeaderCase {"NewerRevision", 7, {QStringLiteral("UPDATE T_Common SET C_RevisionVer = 9")},
            TOutcome::Opens, 9},
        THeaderCase {"FlagInLowerCase", 7,
            {QStringLiteral("UPDATE T_Common SET C_FileFlag = '{d85ce90d-9877-452e-b617-37e49a7371e3}'")},
            TOutcome::InvalidFormat, 7},
        THeaderCase {"NotCreatedCompletely", 7, {QStringLiteral("UPDATE T_Common SET C_CreateOK = False")},
            TOutcome::InvalidFormat, 7},
        THeaderCase {"NoHeaderRow", 7,
            {QStringLiteral("DELETE FROM T_Common"), QStringLiteral("DELETE FROM T_Common")},
            TOutcome::InvalidFormat, 0},
        THeaderCase {"NoPasswordRecord", 7,
            {QStringLiteral("UPDATE T_FileOptions SET C_OtherOptions = NULL")}, TOutcome::InvalidFormat, 7},
        THeaderCase {"NotClosedProperly", 7, {setNotClosed}, TOutcome::NotClosedProperly, 7},
        // The upgrade runs before the close check.
        THeaderCase {"NotClosedProperlyRevision1", 1, {setNotClosed}, TOutcome::NotClosedProperly, 7}),
    [](const testing::TestParamInfo<THeaderCase>& info) { return std::string(info.param.Name); });

using Ko2AccessDBFileTest = DBFileTest;

// A readable SQLite database without this program's tables is refused for its format and not
// reported as protected by a password.
TEST_F(Ko2AccessDBFileTest, AFileOfAnotherProgramIsRefused)
{
    const QString path = Path(QStringLiteral("other.mor"));
    CreateSQLiteFile(path, 4096);
    EXPECT_TRUE(DBFile().IsInvalidFile(path));
    EXPECT_FALSE(DBFile().HasPassword(path));
    EXPECT_THROW(DBFile().Open(path, QString()), EqrDBInvalidFileFormat);
    // The rows are counted after the refusal to show that the attempt left the other program's
    // data in place.
    EXPECT_EQ(SQLiteRowCount(path), 200);
}

// Goes through the whole upgrade from 0 to 7 on a file with a password, with one row placed for
// each conversion whose result is checked below.
TEST_F(Ko2AccessDBFileTest, UpgradingRevision0ConvertsGroupsAndAddsTheNewColumns)
{
    const QString path = Path(QStringLiteral("old.mor"));
    CreateClosed(path, QStringLiteral("pw"), 0);
    // The rows go in while the file still has the tables of revision 0, so the upgrade has to
    // convert them. The birthday -700000 must become NULL, whereas the anniversary 40000 must come
    // through unchanged. The note has no content at all.
    Exec(path, QStringLiteral("pw"),
        {QStringLiteral("INSERT INTO T_Folder VALUES (20, 1, 1, 1, 1, 20, 'Friends', False)"),
            QStringLiteral(
                "INSERT INTO T_Contact (C_ID, C_CreationTime, C_LastModificationTime, C_Priority, "
                "C_FullNameOrder, C_TitleOrder, C_Gender, C_BirthdayCalendarID, C_AnniversaryCalendarID, "
                "C_MailingAddressType, C_Birthday, C_Anniversary) VALUES (1, 1, 1, 1, 0, 0, 0, 2, 2, 0, "
                "-700000, 40000)"),
            QStringLiteral(
                "INSERT INTO T_Note (C_ID, C_CreationTime, C_LastModificationTime, C_Priority, C_Content) "
                "VALUES (1, 1, 1, 1, NULL)")});
    DBFile().Open(path, QStringLiteral("pw"));
    DBFile().CloseWithoutFinish();
    // Reads by path with the password on each call, so the checks see what is stored in the file
    // and not the state of the file object.
    const auto value = [&](const char* sql) { return Value(path, QStringLiteral("pw"), QLatin1String(sql)); };
    EXPECT_EQ(value("SELECT C_RevisionVer FROM T_Common").toInt(), 7);
    EXPECT_TRUE(value("SELECT C_ParentID FROM T_Folder WHERE C_ID = 20").isNull());
    EXPECT_TRUE(value("SELECT C_Name FROM T_Folder WHERE C_ID = 1").toString().startsWith(QLatin1Char('{')));
    EXPECT_TRUE(value("SELECT C_Birthday FROM T_Contact").isNull());
    EXPECT_EQ(value("SELECT C_Anniversary FROM T_Contact").toDouble(), 40000);
    EXPECT_EQ(value("SELECT C_ContentPlainText FROM T_Note").toString(), QString());
    // Needed beside the check above, because toString() gives an empty string for NULL as well. A
    // note without content has to get an empty plain text, not a missing one.
    EXPECT_FALSE(value("SELECT C_ContentPlainText FROM T_Note").isNull());
    EXPECT_FALSE(value("SELECT C_OtherOptions FROM T_FileOptions").isNull());
}

// Proves two things about the indexes: the upgrade creates them, and they cover rows that were in
// the table before it ran.
TEST_F(Ko2AccessDBFileTest, UpgradingRevision4AddsTheSearchIndexesOverTheRowsItHas)
{
    const QString path = Path(QStringLiteral("old.mor"));
    CreateClosed(path, QString(), 4);
    const QString indexCount = QStringLiteral(
        "SELECT Count(*) FROM sqlite_master WHERE type = 'index' AND name IN ('Event_PatternStartTimeIndex', "
        "'Event_PatternSpanIndex', 'Event_PatternNextRemindTimeIndex', 'EventLabel_LabelTypeIndex', "
        "'Task_NextRemindTimeIndex')");
    // Without this check the 5 found after the upgrade could have been in the file from the start.
    EXPECT_EQ(Value(path, QString(), indexCount).toInt(), 0);
    Exec(path, QString(),
        {QStringLiteral(
            "INSERT INTO T_EventLabel (C_ID, C_Name, C_LabelType, C_Color) VALUES (100, 'Day off', 11, 0)")});
    DBFile().Open(path, QString());
    DBFile().CloseWithoutFinish();
    EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT C_RevisionVer FROM T_Common")).toInt(), 7);
    EXPECT_EQ(Value(path, QString(), indexCount).toInt(), 5);
    // INDEXED BY makes SQLite fail the statement if it cannot use the named index. Getting 100
    // back therefore shows that the index exists and holds the row inserted before the upgrade.
    EXPECT_EQ(Value(path, QString(),
                  QStringLiteral("SELECT C_ID FROM T_EventLabel INDEXED BY EventLabel_LabelTypeIndex WHERE "
                                 "C_LabelType = 11 AND C_Name = 'Day off'"))
                  .toInt(),
        100);
}

// The longest single event's span comes from an index over the rows the file has: the index over the
// end times, which only the range's search for events begun before it used, goes.
TEST_F(Ko2AccessDBFileTest, UpgradingRevision5IndexesTheSpansOfTheEventsItHas)
{
    const QString path = Path(QStringLiteral("old.mor"));
    CreateClosed(path, QString(), 5);
    // An event from 45000 to 45400 with recurrence pattern 0: its span of 400 is the value the
    // index has to deliver at the end.
    Exec(path, QString(),
        {QStringLiteral(
            "INSERT INTO T_Event (C_ID, C_CreationTime, C_LastModificationTime, C_AnniversaryType, "
            "C_Color, C_StartTime, C_EndTime, C_Priority, C_RemindType, C_RecurrencePattern, "
            "C_CalendarID, C_Workdays, C_FirstDayOfWeek) VALUES (1, 1, 1, 0, 0, 45000, 45400, 2, "
            "0, 0, 2, 62, 7)")});
    // Gives 1 if the index is in the file and 0 if not, so the same call can check the state
    // before and after the upgrade.
    const auto indexNamed = [this, &path](const char* name) {
        return Value(path, QString(),
            QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'")
                .arg(QLatin1String(name)))
            .toInt();
    };
    EXPECT_EQ(indexNamed("Event_PatternEndTimeIndex"), 1);
    DBFile().Open(path, QString());
    DBFile().CloseWithoutFinish();
    EXPECT_EQ(indexNamed("Event_PatternEndTimeIndex"), 0);
    // The maximum is read through the new index by force, so 45400 - 45000 = 400 also proves that
    // the event already in the table was indexed.
    EXPECT_EQ(Value(path, QString(),
                  QStringLiteral("SELECT Max(C_EndTime - C_StartTime) FROM T_Event INDEXED BY "
                                 "Event_PatternSpanIndex WHERE C_RecurrencePattern = 0"))
                  .toInt(),
        400);
}

// A step that fails (here: rich content without the module that reads it) leaves the file at its
// revision, whole and openable once the step can run.
TEST_F(Ko2AccessDBFileTest, AFailedUpgradeLeavesThePreviousRevision)
{
    const QString path = Path(QStringLiteral("old.mor"));
    CreateClosed(path, QString(), 0);
    // The content 'rich' needs a converter to plain text, and at this point the test has set none,
    // which is what makes the upgrade fail.
    Exec(path, QString(),
        {QStringLiteral(
            "INSERT INTO T_Diary (C_ID, C_CreationTime, C_LastModificationTime, C_Priority, C_Date, "
            "C_Year, C_Month, C_Content) VALUES (1, 1, 1, 1, 1, 2000, 1, 'rich')")});
    const QByteArray before = readFileBytes(path);
    EXPECT_THROW(DBFile().Open(path, QString()), EqrDBInvalidFileFormat);
    EXPECT_FALSE(DBFile().IsOpen());
    EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT C_RevisionVer FROM T_Common")).toInt(), 0);
    // The folder name of revision 0 is still there. Together with the revision 0 read above, it
    // shows that folder changes are not left behind by an upgrade that fails.
    EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT Count(*) FROM T_Folder WHERE C_Name = 'Kind 1'"))
                  .toInt(),
        1);

    // Upper case makes the converter's work visible: RICH can only come from this function, while
    // a plain copy of the content would read rich.
    TKoDBFileServices::SetPlainTextOf(
        [](const QByteArray& rich) { return QString::fromLatin1(rich).toUpper(); });
    DBFile().Open(path, QString());
    DBFile().CloseWithoutFinish();
    EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT C_ContentPlainText FROM T_Diary")).toString(),
        QStringLiteral("RICH"));
    // The bytes were saved before the failed attempt; the upgrade that succeeded has written to
    // the file, so they differ now.
    EXPECT_NE(readFileBytes(path), before);
}

TEST_F(Ko2AccessDBFileTest, AWrongPasswordIsRefusedAndTheFileUnchanged)
{
    const QString path = Path(QStringLiteral("secret.mor"));
    CreateClosed(path, QStringLiteral("right"));
    const QByteArray before = readFileBytes(path);
    EXPECT_THROW(DBFile().Open(path, QStringLiteral("wrong")), EqrDBInvalidPassword);
    // An empty password for a protected file is refused as a wrong one, with the same exception,
    // and is not taken as a file without protection.
    EXPECT_THROW(DBFile().Open(path, QString()), EqrDBInvalidPassword);
    EXPECT_EQ(readFileBytes(path), before);
}

TEST_F(Ko2AccessDBFileTest, ChangingThePasswordKeepsEveryRowAndOnlyTheNewOneOpens)
{
    const QString path = Path(QStringLiteral("file.mor"));
    CreateClosed(path, QStringLiteral("old"));
    Exec(path, QStringLiteral("old"),
        {QStringLiteral("INSERT INTO T_Category VALUES (1, 1, 'Work')"),
            QStringLiteral("INSERT INTO T_Category VALUES (2, 3, 'Home')")});
    // Works on the path of a closed file, which is why the file is opened only afterwards, with
    // the new password.
    DBFile().ChangePassword(path, QStringLiteral("old"), QStringLiteral("new"));
    EXPECT_THROW(DBFile().TestOpen(path, QStringLiteral("old")), EqrDBInvalidPassword);
    DBFile().Open(path, QStringLiteral("new"));
    EXPECT_EQ(DBFile()
                  .Connection()
                  ->OpenQuery(QStringLiteral("SELECT * FROM T_Category"), TQueryKind::ReadOnly)
                  ->GetDataSet()
                  .RecordCount(),
        2);
    // The test adds no folders, so these 11 rows come from the creation of the file and have to
    // survive the change as the two inserted categories do.
    EXPECT_EQ(DBFile()
                  .Connection()
                  ->OpenQuery(QStringLiteral("SELECT * FROM T_Folder"), TQueryKind::ReadOnly)
                  ->GetDataSet()
                  .RecordCount(),
        11);
}

TEST_F(Ko2AccessDBFileTest, AFailedCompactionLeavesTheFileByteForByte)
{
    const QString path = Path(QStringLiteral("file.mor"));
    CreateClosed(path, QStringLiteral("pw"));
    const QByteArray before = readFileBytes(path);
    EXPECT_THROW(
        DBFile().ChangePassword(path, QStringLiteral("not it"), QStringLiteral("new")), EqrDBInvalidPassword);
    // Stored secrets that no keeper could re-encrypt refuse the change.
    Exec(path, QStringLiteral("pw"), {QStringLiteral("UPDATE T_FileOptions SET C_P1 = 'secret'")});
    // Taken after the secret was written, since that write changes the file; the refused change
    // below has to leave exactly these bytes.
    const QByteArray withSecret = readFileBytes(path);
    EXPECT_THROW(
        DBFile().ChangePassword(path, QStringLiteral("pw"), QStringLiteral("new")), EAssertionFailed);
    EXPECT_EQ(readFileBytes(path), withSecret);
    EXPECT_NE(before, withSecret);
    // Hidden entries are listed too, so a working copy left under a dot name would also show up
    // here.
    EXPECT_EQ(
        QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("file.mor")});
}

TEST_F(Ko2AccessDBFileTest, RepairMarksTheFileClosedProperly)
{
    const QString path = Path(QStringLiteral("file.mor"));
    CreateClosed(path, QStringLiteral("pw"));
    Exec(path, QStringLiteral("pw"), {setNotClosed});
    EXPECT_THROW(DBFile().Open(path, QStringLiteral("pw")), EKoDBFileNotCloseOK);
    // The missing close mark alone does not make a file invalid: it is refused on opening, yet it
    // still counts as a file of this program that can be repaired.
    EXPECT_FALSE(DBFile().IsInvalidFile(path));
    DBFile().Repair(path, QStringLiteral("pw"), QStringLiteral("pw"));
    // This open is the proof of the repair, as the same call threw a few lines earlier.
    DBFile().Open(path, QStringLiteral("pw"));
    EXPECT_TRUE(DBFile().IsOpen());
}

// Files whose database password an earlier derivation made open with the user's password and are
// re-keyed to the current derivation.
class TEarlierDerivationFile : public TKo2AccessDBFile
{
public:
    explicit TEarlierDerivationFile(bool firstFormat)
        : firstFormat_(firstFormat)
    {
    }
    // Takes the place of the current derivation, so New creates a file whose database password is
    // the earlier one for the same user password.
    QString GetDBPassword(const QString& password) const override
    {
        return firstFormat_ ? GetFirstFormatDBPassword(password) : GetIntermediateDBPassword(password);
    }

private:
    const bool firstFormat_;
};

TEST_F(Ko2AccessDBFileTest, FilesUnderEarlierDerivationsAreReKeyed)
{
    for (const bool firstFormat : {false, true}) {
        const QString path = Path(firstFormat ? QStringLiteral("first.mor") : QStringLiteral("early.mor"));
        TEarlierDerivationFile early(firstFormat);
        early.New(path, QStringLiteral("pw"));
        early.Close(true);
        // The wrong password is tried first, while the file is still under the earlier derivation:
        // accepting older files must not make the check any looser.
        EXPECT_THROW(DBFile().Open(path, QStringLiteral("other")), EqrDBInvalidPassword);
        DBFile().Open(path, QStringLiteral("pw"));
        DBFile().CloseWithoutFinish();
        // A raw connection with the current derivation's password. Opening through DBFile() again
        // would prove nothing, as it also accepts a file that was not re-keyed.
        TqrSqliteConnection connection;
        EXPECT_NO_THROW(connection.Connect(path, DBFile().GetDBPassword(QStringLiteral("pw")), true))
            << firstFormat;
    }
}

TEST_F(Ko2AccessDBFileTest, FirstFormatFilesAreCreatedByTheirClass)
{
    const QString path = Path(QStringLiteral("old.kof"));
    TKoAccessDBFile first;
    first.New(path, QStringLiteral("pw"));
    EXPECT_EQ(first.Connection()
                  ->OpenQuery(QStringLiteral("SELECT * FROM T_ContactPhoto"), TQueryKind::ReadOnly)
                  ->FieldCount(),
        7);
    first.Close(true);
    TqrSqliteConnection connection;
    // Connects directly with the literal database password, which pins what this class derives
    // from the user password pw. A change of the derivation would lock users out of files they
    // already have.
    EXPECT_NO_THROW(connection.Connect(path, QStringLiteral("pmvqpw"), true));
    // Lets go of the file before the current class tries to open it, so that the refusal is about
    // the format and not about a connection still held.
    connection.Disconnect();
    // The current class does not take a first-format file as its own.
    EXPECT_THROW(DBFile().Open(path, QStringLiteral("pw")), EqrDBInvalidFileFormat);
}

} // namespace morvallin::test
