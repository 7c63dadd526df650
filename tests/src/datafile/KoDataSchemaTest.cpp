/*
 * Runs Validate on domain objects against a test database and compares the result as a plain
 * value. Existing records are put in by SQL, a candidate is built in memory without saving it, and
 * validate turns the field exception into a TOutcome that the case tables can list. Duplicate
 * checks therefore depend on the rows inserted earlier in the same test. The last test changes the
 * shared language object and puts it back before it compares anything.
 */
#include "KoDataSchema.h"

#include "PersistenceTestFile.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

// What a validation gave: the message and the column, or nothing.
struct TOutcome {
    QString message;
    QString fieldName;
    bool operator==(const TOutcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TOutcome. Without it a failed comparison would print raw bytes instead of the message and
// column.
void PrintTo(const TOutcome& outcome, std::ostream* os)
{
    *os << outcome.message.toStdString() << " [" << outcome.fieldName.toStdString() << "]";
}

TOutcome validate(TDomainObject& object)
{
    // Only field value errors become an outcome; another exception leaves the function and fails
    // the test. The duplicate error must be catchable under this type too, because the duplicate
    // cases expect an outcome.
    try {
        object.Validate();
        return {};
    } catch (const EqrInvalidFieldValueException& error) {
        return {error.Message(), error.FieldName()};
    }
}

TDomainPtr<TTestFolder> folder(int infoTypeID, int parentID, const QString& name)
{
    // A null ID gives a new object with no row behind it, whereas Create with 1, as used further
    // down, refers to the stored row 1.
    TDomainPtr<TTestFolder> folder = TDomainObject::Create<TTestFolder>(NullInteger);
    folder->SetAsInteger(QStringLiteral("C_InfoTypeID"), infoTypeID);
    folder->SetAsInteger(QStringLiteral("C_ParentID"), parentID);
    folder->SetName(name);
    return folder;
}

} // namespace

using KoDataSchemaTest = PersistenceTest;

TEST_F(KoDataSchemaTest, NamesTablesAndColumnsWithItsPrefixes)
{
    EXPECT_EQ(TTestFolder::ClassType().GetTableName(), QStringLiteral("T_Folder"));
    EXPECT_EQ(TTestFolder::ClassType().GetIDFieldName(), QStringLiteral("C_ID"));
    EXPECT_EQ(TTestFolder::ClassType().GetNameFieldName(), QStringLiteral("C_Name"));
    // The prefix is recognised in either letter case, and a name without it comes back unchanged.
    EXPECT_EQ(
        TqrDataSchema::GetInstance()->RemoveFieldPrefix(QStringLiteral("c_Name")), QStringLiteral("Name"));
    EXPECT_EQ(
        TqrDataSchema::GetInstance()->RemoveFieldPrefix(QStringLiteral("Name")), QStringLiteral("Name"));
}

TEST_F(KoDataSchemaTest, GroupNamesAreRequiredAndUniqueUnderOneParent)
{
    connection_.ExecSQL(QStringLiteral(
        "INSERT INTO T_Folder (C_ID, C_InfoTypeID, C_ParentID, C_Name) VALUES (1, 1, 7, 'Work')"));
    connection_.ExecSQL(QStringLiteral(
        "INSERT INTO T_Folder (C_ID, C_InfoTypeID, C_ParentID, C_Name) VALUES (2, 1, NULL, 'Home')"));
    // This name begins with a capital outside ASCII, so the candidate that differs only in letter
    // case is found only if case folding goes beyond A to Z.
    connection_.ExecSQL(QStringLiteral(
        "INSERT INTO T_Folder (C_ID, C_InfoTypeID, C_ParentID, C_Name) VALUES (3, 1, 7, '\u00C4rger')"));
    const TOutcome duplicate {QStringLiteral("Name cannot be duplicated!"), QStringLiteral("C_Name")};
    // Record type, parent and name form the key together: changing the parent to 8 or the type to
    // 2 frees the name 'Work'. Two root groups count as having the same parent, although NULL =
    // NULL is not true in SQL, so 'home' collides with 'Home'. Names are not trimmed before the
    // empty check, hence two blanks pass.
    const struct {
        const char* what;
        int infoTypeID;
        int parentID;
        QString name;
        TOutcome expected;
    } cases[] = {
        {"empty name", 1, 7, QString(), {QStringLiteral("Name cannot be empty!"), QStringLiteral("C_Name")}},
        {"blanks are a name", 1, 7, QStringLiteral("  "), {}},
        {"no record type", NullInteger, 7, QStringLiteral("x"),
            {QStringLiteral("C_InfoTypeID cannot be empty!"), QStringLiteral("C_InfoTypeID")}},
        {"same name, letter case aside", 1, 7, QStringLiteral("WORK"), duplicate},
        {"same name, letter case of another script aside", 1, 7, QStringLiteral("\u00E4RGER"), duplicate},
        {"same name under another parent", 1, 8, QStringLiteral("Work"), {}},
        {"same name of another record type", 2, 7, QStringLiteral("Work"), {}},
        {"two root groups", 1, NullInteger, QStringLiteral("home"), duplicate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDomainPtr<TTestFolder> candidate = folder(c.infoTypeID, c.parentID, c.name);
        EXPECT_EQ(validate(*candidate), c.expected);
    }

    // The group itself is no duplicate of its own row.
    TDomainPtr<TTestFolder> existing = TDomainObject::Create<TTestFolder>(1);
    EXPECT_EQ(validate(*existing), TOutcome {});
}

TEST_F(KoDataSchemaTest, DuplicateErrorsNameTheRulesColumns)
{
    connection_.ExecSQL(QStringLiteral(
        "INSERT INTO T_Folder (C_ID, C_InfoTypeID, C_ParentID, C_Name) VALUES (1, 1, 7, 'Work')"));
    TDomainPtr<TTestFolder> candidate = folder(1, 7, QStringLiteral("work"));
    // Caught by hand because a TOutcome has no room for the table name and the full column list.
    try {
        candidate->Validate();
        FAIL() << "no duplicate found";
    } catch (const EqrDupFieldValueException& error) {
        EXPECT_EQ(error.TableName(), QStringLiteral("T_Folder"));
        // The whole key is listed, joined by semicolons, while FieldName of the same kind of error
        // gives C_Name alone.
        EXPECT_EQ(error.FieldNames(), QStringLiteral("C_InfoTypeID;C_ParentID;C_Name"));
    }
}

TEST_F(KoDataSchemaTest, PasswordsAreLimitedTo127CharactersOfAnyScript)
{
    // 127 Greek letters take 254 bytes in UTF-8, so this passes only if characters are counted and
    // not bytes.
    const QString greek = QString(127, QChar(0x03A9));
    // 126 + 2 makes 128 UTF-16 units for 127 characters, so a limit checked against
    // QString::size() would wrongly refuse it.
    const QString han = QString(126, QChar(0x5BC6)) + QString::fromUtf8("😀"); // two code units, one character
    const struct {
        QString password;
        TOutcome expected;
    } cases[] = {
        {greek, {}},
        {han, {}},
        {greek + QChar(0x03A9),
            {QStringLiteral("Password cannot be more than 127 characters in size!"),
                QStringLiteral("C_Password")}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.size());
        TDomainPtr<TTestPassword> password = TDomainObject::Create<TTestPassword>(NullInteger);
        password->FieldByName(QStringLiteral("C_Password")).SetAsString(c.password);
        EXPECT_EQ(validate(*password), c.expected);
    }
}

TEST_F(KoDataSchemaTest, EventsNeedTheirTimesAndOtherTablesPass)
{
    // With both times missing only the start is reported; the end is reached once the start is
    // set.
    TDomainPtr<TTestEvent> event = TDomainObject::Create<TTestEvent>(NullInteger);
    EXPECT_EQ(validate(*event),
        (TOutcome {QStringLiteral("Start Time cannot be empty!"), QStringLiteral("C_StartTime")}));
    event->SetAsDateTime(QStringLiteral("C_StartTime"), 45356.5);
    EXPECT_EQ(validate(*event),
        (TOutcome {QStringLiteral("End Time cannot be empty!"), QStringLiteral("C_EndTime")}));
    event->SetAsDateTime(QStringLiteral("C_EndTime"), 45356.6);
    EXPECT_EQ(validate(*event), TOutcome {});

    TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(NullInteger);
    EXPECT_EQ(validate(*note), TOutcome {});
}

TEST_F(KoDataSchemaTest, CaptionsFollowALanguageSwitch)
{
    const TempDir languages;
    // The file starts with a UTF-8 byte order mark. The literal is split before "but" because a
    // hex escape takes as many hex digits as follow, and the b would become part of \xA9.
    writeFileBytes(languages.file(QStringLiteral("Test.lng")),
        "\xEF\xBB\xBF[General]\nLanguageName=Test\n"
        "[qrStrings]\nName=Nom\nDupFieldValueFmt=%0:s en double !\nFieldCannotBeNullFmt=%0:s manque !\n"
        "[Strings]\nEventStartTime=D\xC3\xA9"
        "but\n");
    TqrMultiLang* multiLang = TqrMultiLang::GetInstance();
    // The folders are set before the language, since the language is chosen by bare file name.
    multiLang->SetLanguageFolder(languages.path());
    multiLang->SetUserChoiceFolder(languages.path());
    multiLang->SetLanguage(QStringLiteral("Test.lng"));

    connection_.ExecSQL(QStringLiteral(
        "INSERT INTO T_Folder (C_ID, C_InfoTypeID, C_ParentID, C_Name) VALUES (1, 1, 7, 'Work')"));
    // Both outcomes are taken while the test language is active. They hold finished text, so they
    // can be compared after the switch back.
    const TOutcome duplicate = validate(*folder(1, 7, QStringLiteral("Work")));
    TDomainPtr<TTestEvent> event = TDomainObject::Create<TTestEvent>(NullInteger);
    const TOutcome noStart = validate(*event);

    // The language object is shared by the whole process, and other tests expect the English
    // messages.
    multiLang->SetLanguage(QStringLiteral("English.lng"));
    multiLang->SetLanguageFolder(QString());
    multiLang->SetUserChoiceFolder(QString());
    // The caption Nom fills %0:s of the duplicate format, which gives "Nom en double !".
    EXPECT_EQ(duplicate, (TOutcome {QStringLiteral("Nom en double !"), QStringLiteral("C_Name")}));
    EXPECT_EQ(noStart.message, QStringLiteral("D\u00E9but manque !"));
    // The same object now answers in English, so the text is looked up at validation and not kept
    // from the first call.
    EXPECT_EQ(validate(*event).message, QStringLiteral("Start Time cannot be empty!"));
}

} // namespace morvallin::test
