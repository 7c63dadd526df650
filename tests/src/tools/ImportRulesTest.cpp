/*
 * Checks how headers of an import file are matched to record fields by rules from ini files, how
 * learned matches are saved, and how the text of a rule entry is split and joined. Tests of the
 * fixture write rule files into a temporary folder tree, build a manager on it, and hand the
 * manager's rule to a mapping that is asked for each column's target. Rule files must be on disk
 * before the manager is built, as its errors are read right after construction. The last test uses
 * the program's own default rules instead.
 */
#include "AppInfo.h"
#include "Exception.h"
#include "TestSupport.h"
#include "import/ImportFieldMapping.h"
#include "import/ImportFieldMatchRules.h"
#include "qrFileUtils.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// Each pair holds the field name, which a mapping returns, and the display name, which is the key
// in a rule file: "Alpha=..." in the ini leads to the target "C_Alpha".
const TFieldNameDisplayNamePair alphaField {QStringLiteral("C_Alpha"), QStringLiteral("Alpha")};
const TFieldNameDisplayNamePair betaField {QStringLiteral("C_Beta"), QStringLiteral("Beta")};
const TFieldNameDisplayNamePair messengerField {QStringLiteral("C_IM"), QStringLiteral("Skype")};

class ImportRulesTest : public testing::Test
{
protected:
    TImportRuleFolders Folders() const
    {
        return {dir_.file(QStringLiteral("custom/")), dir_.file(QStringLiteral("default/")),
            dir_.file(QStringLiteral("language/"))};
    }
    // The file name must stay "Thing.ini", because the fixture's managers are built for "Thing".
    // The folder is made first, since nothing else here creates it.
    void WriteRules(const QString& folder, const QString& text)
    {
        QDir().mkpath(dir_.file(folder));
        TFileUtils::SaveTextFile(dir_.file(folder + QStringLiteral("/Thing.ini")), text);
    }
    // Builds a new manager on each call, so the rules are those on disk at that moment, including
    // any saved just before. The result is an empty string when no field matches.
    QString MapOne(const QString& header, const TFieldNameDisplayNamePairDynArray& fields)
    {
        TImportFieldMatchRuleManager manager(QStringLiteral("Thing"), Folders());
        TImportTableDataFieldMapping mapping({header}, *manager.Rule(), fields);
        return mapping.GetTargetFieldAt(0);
    }

    TempDir dir_;
};

// Which field a header maps to: the first field in the list's order that any rule matches.
TEST_F(ImportRulesTest, HeaderMapsToTheFirstMatchingFieldInFieldOrder)
{
    // "Header1" fits both rules, Beta's expression and Alpha's list, so the order of the fields
    // passed in has to decide between them, not the order of the sections.
    WriteRules(QStringLiteral("default"),
        QStringLiteral("[RegExprRule]\nBeta=Head.*\n[GeneralRule]\nAlpha=Header1,\"Other One\"\n"));
    struct Row {
        const char* header;
        TFieldNameDisplayNamePairDynArray fields;
        const char* expected;
    };
    const std::vector<Row> rows {
        {"alpha", {alphaField, betaField}, "C_Alpha"}, // display name, other letter case
        {"  BETA ", {alphaField, betaField}, "C_Beta"}, // trimmed
        {"Header1", {alphaField, betaField}, "C_Alpha"}, // general entry of A before regex of B
        {"Header1", {betaField, alphaField}, "C_Beta"}, // B first now
        {"Headline", {alphaField, betaField}, "C_Beta"}, // regex of B alone
        {"other one", {alphaField, betaField}, "C_Alpha"}, // quoted entry with a blank
        {"xHeader", {alphaField, betaField}, ""}, // the expression must match the whole header
        {"Nothing", {alphaField, betaField}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.header);
        EXPECT_EQ(MapOne(QString::fromUtf8(row.header), row.fields), QString::fromUtf8(row.expected));
    }
}

TEST_F(ImportRulesTest, LearningTwiceKeepsOneTrimmedEntryThatMatchesNextTime)
{
    {
        // The block ends the manager's life before the file is read, so the checks below depend on
        // what Save() wrote and not on anything held in memory.
        TImportFieldMatchRuleManager manager(QStringLiteral("Thing"), Folders());
        manager.Storage().Learn(QStringLiteral("  Mail Addr "), alphaField);
        // Differs from the first entry only in blanks and letter case, so it adds nothing, and the
        // spelling learned first is kept.
        manager.Storage().Learn(QStringLiteral("mail addr"), alphaField);
        manager.Storage().Learn(QStringLiteral("Alpha"), alphaField); // the display name: nothing to learn
        manager.Storage().Learn(QStringLiteral("Skype Name"), messengerField);
        manager.Storage().Save();
    }
    const QString saved = QString::fromUtf8(readFileBytes(dir_.file(QStringLiteral("custom/Thing.ini"))));
    // An entry with a blank is written in quotes, as it would otherwise be read back as two
    // entries. The messenger's entry stands under its display name "Skype", not under "C_IM".
    EXPECT_EQ(saved, QStringLiteral("[GeneralRule]\nAlpha=\"Mail Addr\"\nSkype=\"Skype Name\"\n"));
    EXPECT_EQ(MapOne(QStringLiteral(" Mail Addr  "), {betaField, alphaField}), QStringLiteral("C_Alpha"));
    // A messenger's rule follows its caption: renamed, the learned rule no longer applies.
    EXPECT_EQ(MapOne(QStringLiteral("Skype Name"), {messengerField}), QStringLiteral("C_IM"));
    EXPECT_EQ(
        MapOne(QStringLiteral("Skype Name"), {{QStringLiteral("C_IM"), QStringLiteral("Chat")}}), QString());
}

TEST_F(ImportRulesTest, ColumnsDifferingOnlyInLetterCaseKeepTheirOwnTargets)
{
    TImportFieldMatchRuleManager manager(QStringLiteral("Thing"), Folders());
    TImportTableDataFieldMapping mapping(
        {QStringLiteral("Alpha"), QStringLiteral("ALPHA"), QStringLiteral("beta")}, *manager.Rule(),
        {alphaField, betaField});
    EXPECT_EQ(mapping.GetTargetFieldAt(0), QStringLiteral("C_Alpha"));
    // Two columns may be proposed the same target; the first one does not use the field up.
    EXPECT_EQ(mapping.GetTargetFieldAt(1), QStringLiteral("C_Alpha"));
    // Setting by index must reach this column alone, though its name equals that of column 0 when
    // case is ignored.
    mapping.SetTargetFieldAt(1, QStringLiteral("C_Beta"));
    EXPECT_EQ(mapping.GetTargetFieldAt(0), QStringLiteral("C_Alpha"));
    EXPECT_EQ(mapping.GetTargetFieldAt(1), QStringLiteral("C_Beta"));
    // Lookup by name does ignore case: "BETA" finds the column "beta".
    EXPECT_EQ(mapping.GetTargetField(QStringLiteral("BETA")), QStringLiteral("C_Beta"));
    // An unknown column name is passed over without an exception, and no column is added for it.
    mapping.SetTargetField(QStringLiteral("no such column"), QStringLiteral("C_Alpha"));
    EXPECT_EQ(mapping.GetTargetField(QStringLiteral("no such column")), QString());
}

TEST_F(ImportRulesTest, AFileWithAnExpressionThatDoesNotCompileIsNamedAndItsRulesSkipped)
{
    // The second rule is valid by itself. It shows that one bad expression takes the whole file
    // out of matching, so "Header1" gets no target below, while the default folder's file still
    // applies.
    WriteRules(QStringLiteral("custom"),
        QStringLiteral("[RegExprRule]\nAlpha=(unclosed\n[GeneralRule]\nAlpha=Header1\n"));
    WriteRules(QStringLiteral("default"), QStringLiteral("[GeneralRule]\nBeta=Header2\n"));
    TImportFieldMatchRuleManager manager(QStringLiteral("Thing"), Folders());
    ASSERT_EQ(manager.Errors().size(), 1);
    EXPECT_TRUE(manager.Errors()[0].contains(dir_.file(QStringLiteral("custom/Thing.ini"))));
    EXPECT_TRUE(manager.Errors()[0].contains(QStringLiteral("(unclosed")));
    TImportTableDataFieldMapping mapping(
        {QStringLiteral("Header1"), QStringLiteral("Header2")}, *manager.Rule(), {alphaField, betaField});
    EXPECT_EQ(mapping.GetTargetFieldAt(0), QString());
    EXPECT_EQ(mapping.GetTargetFieldAt(1), QStringLiteral("C_Beta"));

    // Learning still adds to the user's file, whose other text stays as it was.
    manager.Storage().Learn(QStringLiteral("Mail"), alphaField);
    manager.Storage().Save();
    // "Mail" joins the existing entry of Alpha although that entry was skipped for matching, and
    // the line that does not compile is kept.
    EXPECT_EQ(QString::fromUtf8(readFileBytes(dir_.file(QStringLiteral("custom/Thing.ini")))),
        QStringLiteral("[RegExprRule]\nAlpha=(unclosed\n[GeneralRule]\nAlpha=Header1,Mail\n"));
}

TEST(ImportRuleCommaTextTest, SplitsAndJoinsEntries)
{
    struct Row {
        QString text;
        QStringList entries;
    };
    // Commas and blanks both separate entries unless they stand in quotes, and a doubled quote
    // inside quotes is one quote character. Empty text gives no entries, not a single empty one.
    const std::vector<Row> rows {
        {QStringLiteral("a,b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("\"E-mail Address\",x"), {QStringLiteral("E-mail Address"), QStringLiteral("x")}},
        {QStringLiteral("two words"), {QStringLiteral("two"), QStringLiteral("words")}},
        {QStringLiteral("\"say \"\"hi\"\"\",\"a,b\""), {QStringLiteral("say \"hi\""), QStringLiteral("a,b")}},
        {QString(), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(SplitRuleCommaText(row.text), row.entries);
        // Compares entries and not text, so joining is free to choose other separators or quotes
        // than the row had.
        EXPECT_EQ(SplitRuleCommaText(JoinRuleCommaText(row.entries)), row.entries);
    }
}

// The default rules shipped with the program load, and map headers of common address-book exports.
TEST(ImportShippedRulesTest, ContactDefaultsLoadAndMatch)
{
    const QString folder = TAppInfo::GetDefaultImportRuleFolder();
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("Contact.ini")));
    TempDir custom;
    TImportFieldMatchRuleManager manager(
        QStringLiteral("Contact"), {custom.path() + u'/', folder, QString()});
    // No header below equals a display name, so each match needs a rule. "E-mail" stands before
    // "E-mail 2", so an e-mail rule that is too wide would take the column "Email 2" first and
    // fail the test.
    const TFieldNameDisplayNamePairDynArray fields {
        {QStringLiteral("C_FirstName"), QStringLiteral("First Name")},
        {QStringLiteral("C_Email"), QStringLiteral("E-mail")},
        {QStringLiteral("C_Email2"), QStringLiteral("E-mail 2")},
        {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")}};
    TImportTableDataFieldMapping mapping({QStringLiteral("Given Name"), QStringLiteral("E-mail Address"),
                                             QStringLiteral("Email 2"), QStringLiteral("Cell Phone")},
        *manager.Rule(), fields);
    EXPECT_EQ(mapping.GetTargetFieldAt(0), QStringLiteral("C_FirstName"));
    EXPECT_EQ(mapping.GetTargetFieldAt(1), QStringLiteral("C_Email"));
    EXPECT_EQ(mapping.GetTargetFieldAt(2), QStringLiteral("C_Email2"));
    EXPECT_EQ(mapping.GetTargetFieldAt(3), QStringLiteral("C_Mobile"));
}

} // namespace
} // namespace morvallin::test
