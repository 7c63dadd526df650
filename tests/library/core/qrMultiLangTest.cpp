/*
 * Checks which language file is chosen for a user, how such a file is read, how the choice is
 * stored and how a switch is announced. Locales become Windows language identifiers, which are
 * matched against those the files list. Many tests run on a fixture that gives each of them a
 * folder and a manager of its own: files are written first, then the language is set or loaded,
 * and texts are read last. Listeners log the text they see when called, which shows whether the
 * call came before or after loading.
 */
#include "qrMultiLang.h"

#include "TestSupport.h"
#include "qrLanguageIDs.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using morvallin::test::readFileBytes;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

// The UTF-8 byte order mark. A language file without it reads as if it were empty.
const QByteArray kBom("\xEF\xBB\xBF");

TLanguageFileInfo Info(const char* name, int langID, QList<int> subLangIDs)
{
    return {QString::fromLatin1(name), QString::fromLatin1(name), langID, std::move(subLangIDs)};
}

TEST(FindLanguageForUser, ChoosesByPrimaryAndSubLanguageWithEnglishAsFallback)
{
    // An identifier holds the primary language in its low ten bits and the sub-language above
    // them: 0x0804 is primary 4 with sub 2, and 0x0C04 is primary 4 with sub 3. So the first picks
    // Simplified at index 2, the second Traditional at index 1.
    const TLanguageFileInfoDynArray chinese
        = {Info("English", 9, {0}), Info("Traditional", 4, {1, 3}), Info("Simplified", 4, {2, 4})};
    const TLanguageFileInfoDynArray mixed
        = {Info("German", 7, {1}), Info("English", 9, {1}), Info("Chinese", 4, {2})};
    // 0x0C07 is primary 7 with sub 3, which neither German file lists, so the later one wins;
    // 0x0407 has sub 1 and stops at the first.
    const TLanguageFileInfoDynArray twoGerman
        = {Info("German", 7, {1}), Info("Swiss", 7, {2}), Info("English", 9, {1})};
    // English follows Chinese here, so the fallback must not displace a match on the primary
    // language found before it. Sub 4 of 0x1004 is not listed.
    const TLanguageFileInfoDynArray englishLast = {Info("Chinese", 4, {2}), Info("English", 9, {1})};
    const TLanguageFileInfoDynArray noEnglish = {Info("German", 7, {1}), Info("Chinese", 4, {2})};
    const struct {
        const char* name;
        // A reference member: the temporary made by {} in the last case lives as long as the
        // table, because brace initialisation of an aggregate extends it.
        const TLanguageFileInfoDynArray& infos;
        int userLangID;
        int expected;
    } cases[] = {
        {"sub-language decides between two Chinese files", chinese, 0x0804, 2},
        {"first file of both primary and sub-language wins", chinese, 0x0C04, 1},
        {"French user falls back to English", mixed, 0x040C, 1},
        {"Chinese user without matching sub-language gets Chinese", mixed, 0x0C04, 2},
        {"last of two files of the primary language", twoGerman, 0x0C07, 1},
        {"exact match ends the walk", twoGerman, 0x0407, 0},
        {"primary language beats an earlier English", englishLast, 0x1004, 0},
        {"nothing fits and nothing is English", noEnglish, 0x040C, -1},
        {"no files", {}, 0x0409, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TqrMultiLang::FindLanguageForUser(c.infos, c.userLangID), c.expected) << c.name;
}

TEST(TqrLanguageIDs, MapsLocalesToTheFilesLanguageIdentifiers)
{
    // German in Belgium is given 0x0407, the identifier for Germany, and Esperanto that of US
    // English. Austria keeps its own sub-language, 3.
    const struct {
        QLocale locale;
        int langID;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 0x0409},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 0x0809},
        {QLocale(QLocale::Chinese, QLocale::China), 0x0804},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), 0x0404},
        {QLocale(QLocale::German, QLocale::Austria), 0x0C07},
        {QLocale(QLocale::German, QLocale::Belgium), 0x0407},
        {QLocale(QLocale::Japanese, QLocale::Japan), 0x0411},
        {QLocale(QLocale::Turkish, QLocale::Turkey), 0x041F},
        {QLocale(QLocale::Esperanto), 0x0409},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TqrLanguageIDs::FromLocale(c.locale), c.langID) << c.locale.name().toStdString();
    EXPECT_EQ(TqrLanguageIDs::PrimaryLangID(0x0804), 4);
    EXPECT_EQ(TqrLanguageIDs::SubLangID(0x0804), 2);
}

TEST(TqrLanguageIniFile, ReadsTheGeneralSectionWithItsDefaults)
{
    // LangID is read as hexadecimal without a prefix, so 1F gives 31, while $4 and zz give the
    // default 9. Each part of SubLangIDs is read by itself: a blank before the digit makes it 0,
    // as in "2, 4", and an empty list gives one 0.
    const struct {
        const char* general;
        int langID;
        QList<int> subLangIDs;
    } cases[] = {
        {"", 9, {0}},
        {"LangID=1F\nSubLangIDs=1,3", 31, {1, 3}},
        {"LangID=4\nSubLangIDs=2, 4", 4, {2, 0}},
        {"LangID=$4\nSubLangIDs=", 9, {0}},
        {"LangID=zz\nSubLangIDs=x,A", 9, {0, 10}},
    };
    TempDir dir;
    const QString path = dir.file(QStringLiteral("Test.lng"));
    for (const auto& c : cases) {
        writeFileBytes(path, kBom + "[General]\n" + c.general + '\n');
        const TqrLanguageIniFile file(path);
        EXPECT_EQ(file.LangID(), c.langID) << c.general;
        EXPECT_EQ(file.SubLangIDs(), c.subLangIDs) << c.general;
    }

    writeFileBytes(
        path, kBom + "[General]\nLanguageName=Deutsch\nFontName=Sans\nFontSize=11\nUseSystemFont=1\n");
    const TqrLanguageIniFile file(path);
    EXPECT_EQ(file.LanguageName(), QStringLiteral("Deutsch"));
    EXPECT_EQ(file.FontName(QStringLiteral("Menu")), QStringLiteral("Sans"));
    EXPECT_EQ(file.FontSize(9), 11);
    // No FontCharset is in the file, so 1 is the default. FontName and FontSize take their
    // defaults as arguments, and the stored values win over them.
    EXPECT_EQ(file.FontCharset(), 1);
    EXPECT_TRUE(file.UseSystemFont());

    // Without the mark nothing is found, not even the section, so LangID is 9 although the file
    // says 7.
    writeFileBytes(path, "[General]\nLanguageName=Deutsch\nLangID=7\n");
    const TqrLanguageIniFile withoutMark(path);
    EXPECT_EQ(withoutMark.LanguageName(), QString());
    EXPECT_EQ(withoutMark.LangID(), 9);
    EXPECT_EQ(withoutMark.FontName(QStringLiteral("Menu")), QStringLiteral("Menu"));
    EXPECT_FALSE(withoutMark.UseSystemFont());
}

// A manager of its own over a temporary language folder and user folder.
class LanguageFolder : public ::testing::Test
{
protected:
    LanguageFolder()
    {
        // The user folder is not created here. It comes into being when a choice is saved there,
        // and a test checks that no choice lands there without need.
        QDir(dir_.path()).mkpath(QStringLiteral("Language"));
        lang_.SetLanguageFolder(dir_.file(QStringLiteral("Language")));
        lang_.SetUserChoiceFolder(dir_.file(QStringLiteral("config")));
    }

    void WriteLanguageFile(const char* fileName, const QByteArray& body, bool withMark = true) const
    {
        writeFileBytes(lang_.GetLanguageFilePath(QString::fromLatin1(fileName)),
            (withMark ? kBom : QByteArray()) + body);
    }
    void WriteChoice(const char* language) const
    {
        writeFileBytes(lang_.GetLanguageIniFileName(), QByteArray("[General]\nLanguage=") + language + '\n');
    }

    // Declared before the manager, so it is constructed first and destroyed after lang_.
    TempDir dir_;
    TqrMultiLang lang_;
};

TEST_F(LanguageFolder, ListsLanguageFilesByName)
{
    WriteLanguageFile("German.lng", "[General]\nLanguageName=Deutsch\nLangID=7\nSubLangIDs=1,2\n");
    WriteLanguageFile("English.lng", "[General]\nLanguageName=English\n");
    writeFileBytes(lang_.GetLanguageFilePath(QStringLiteral("German.tip")), "tips");
    // German was written first, so the result shows the sorting by name, and the .tip file must
    // not appear. FileName is the full path.
    const TLanguageFileInfoDynArray infos = lang_.GetLanguageFileInfos();
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos[0].FileName, lang_.GetLanguageFilePath(QStringLiteral("English.lng")));
    EXPECT_EQ(infos[0].LangID, 9);
    EXPECT_EQ(infos[1].LanguageName, QStringLiteral("Deutsch"));
    EXPECT_EQ(infos[1].SubLangIDs, QList<int>({1, 2}));
}

TEST_F(LanguageFolder, WithoutFilesTheLanguageIsBuiltInEnglish)
{
    EXPECT_EQ(lang_.GetLanguageFileName(), QStringLiteral("English.lng"));
    // Asking for the name does not store a choice when there is no language file to choose.
    EXPECT_FALSE(QFileInfo::exists(lang_.GetLanguageIniFileName()));

    lang_.LoadLanguage();
    EXPECT_TRUE(lang_.IsBuiltInLanguage());
    EXPECT_EQ(lang_.ReadLanguageChoice(), QStringLiteral("English"));
    EXPECT_EQ(lang_.GetLangID(), 9);
    EXPECT_TRUE(lang_.GetSubLangIDs().isEmpty());
}

TEST_F(LanguageFolder, StoredChoiceWinsWhileItsFileExists)
{
    WriteLanguageFile("German.lng", "[General]\nLangID=7\n");
    WriteLanguageFile("English.lng", "[General]\nLangID=9\n");
    WriteChoice("German");
    EXPECT_EQ(lang_.GetLanguageFileName(), QStringLiteral("German.lng"));

    // A choice whose file has gone is replaced by the user's language, which is stored.
    WriteChoice("French");
    // The default locale is shared by the whole process and decides the user's language here, so
    // it is changed again at the end. The checks between are EXPECT ones, which do not leave the
    // test early.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(lang_.GetLanguageFileName(), QStringLiteral("German.lng"));
    EXPECT_EQ(lang_.ReadLanguageChoice(), QStringLiteral("German"));
    QLocale::setDefault(QLocale::c());
}

TEST_F(LanguageFolder, StoredChoiceNamesItsFileWhateverDotsItsNameHolds)
{
    // The extension must be added to the choice, not put in place of what follows its last dot:
    // "Chinese.Simplified" would otherwise lead to Chinese.lng.
    const struct {
        const char* fileName;
        const char* choice;
    } cases[] = {
        {"German.lng", "German"},
        {"Chinese.Simplified.lng", "Chinese.Simplified"},
        {"Chinese (Trad.).lng", "Chinese (Trad.)"},
    };
    for (const auto& c : cases) {
        WriteLanguageFile(c.fileName, "[General]\nLangID=4\n");
        WriteChoice(c.choice);
        EXPECT_EQ(lang_.GetLanguageFileName(), QString::fromUtf8(c.fileName)) << c.choice;
    }

    // The file the user picks from the menu is found again at the next start.
    lang_.SetLanguage(QStringLiteral("Chinese.Simplified.lng"));
    EXPECT_EQ(lang_.ReadLanguageChoice(), QStringLiteral("Chinese.Simplified"));
    // A second manager on the same folders knows nothing from the first, so the name can only come
    // from the stored choice.
    TqrMultiLang nextStart;
    nextStart.SetLanguageFolder(dir_.file(QStringLiteral("Language")));
    nextStart.SetUserChoiceFolder(dir_.file(QStringLiteral("config")));
    nextStart.LoadLanguage();
    EXPECT_EQ(nextStart.GetCurrentFileName(), QStringLiteral("Chinese.Simplified.lng"));
    EXPECT_EQ(nextStart.GetLangID(), 4);
}

TEST_F(LanguageFolder, ChoiceOfAMissingFileStaysWhenNoLanguageFileExists)
{
    WriteChoice("German");
    // With no language file to choose instead, the choice is kept and its file name given, though
    // there is no such file to load. The language then does not count as built in, and lookups
    // give the default text.
    EXPECT_EQ(lang_.GetLanguageFileName(), QStringLiteral("German.lng"));
    lang_.LoadLanguage();
    EXPECT_FALSE(lang_.IsBuiltInLanguage());
    EXPECT_EQ(
        lang_.GetString(QStringLiteral("Contact"), QStringLiteral("Contact")), QStringLiteral("Contact"));
}

TEST_F(LanguageFolder, SavesTheChoiceOnlyWhenItChanges)
{
    WriteChoice("german");
    const QByteArray before = readFileBytes(lang_.GetLanguageIniFileName());
    // Folder and extension are dropped and case is ignored: German matches the stored german, so
    // the file keeps its bytes.
    lang_.SaveLanguageChoice(QStringLiteral("/elsewhere/German.lng"));
    EXPECT_EQ(readFileBytes(lang_.GetLanguageIniFileName()), before);

    lang_.SaveLanguageChoice(QStringLiteral("Chinese.lng"));
    EXPECT_EQ(lang_.ReadLanguageChoice(), QStringLiteral("Chinese"));
    EXPECT_FALSE(QFileInfo::exists(dir_.file(QStringLiteral("config/Language.ini"))));
}

TEST_F(LanguageFolder, ChoiceGoesToTheUserFolderWhenTheLanguageFolderCannotBeWritten)
{
    // The folder does not exist, so Language.ini cannot be written there and the save turns to the
    // user folder, which it creates.
    lang_.SetLanguageFolder(dir_.file(QStringLiteral("missing")));
    lang_.SaveLanguageChoice(QStringLiteral("German.lng"));
    EXPECT_EQ(lang_.ReadLanguageChoice(), QStringLiteral("German"));
    EXPECT_TRUE(QFileInfo::exists(dir_.file(QStringLiteral("config/Language.ini"))));

    // From now on the user's copy is read and written, even once the folder exists.
    QDir(dir_.path()).mkpath(QStringLiteral("missing"));
    lang_.SaveLanguageChoice(QStringLiteral("Chinese.lng"));
    EXPECT_EQ(lang_.ReadLanguageChoice(), QStringLiteral("Chinese"));
    EXPECT_FALSE(QFileInfo::exists(lang_.GetLanguageIniFileName()));
}

TEST_F(LanguageFolder, ASwitchGoesOnWhenTheChoiceCannotBeSavedAnywhere)
{
    // A plain file in the path stops folders from being made below it, whatever rights the user
    // has, so both places fail.
    writeFileBytes(dir_.file(QStringLiteral("blocker")), "a file where folders should be");
    lang_.SetLanguageFolder(dir_.file(QStringLiteral("blocker/Language")));
    lang_.SetUserChoiceFolder(dir_.file(QStringLiteral("blocker/config")));
    EXPECT_THROW(lang_.SaveLanguageChoice(QStringLiteral("German.lng")), EIniFileException);
    EXPECT_NO_THROW(lang_.LoadLanguage());
    EXPECT_TRUE(lang_.IsBuiltInLanguage());
}

TEST_F(LanguageFolder, AChoiceMadeForTheUserThatCannotBeSavedStillNamesItsFile)
{
    WriteLanguageFile("English.lng", "[General]\nLanguageName=English\nLangID=9\n");
    // A folder where Language.ini should be, and a file where the user's folder should be.
    QDir(dir_.path()).mkpath(QStringLiteral("Language/Language.ini"));
    writeFileBytes(dir_.file(QStringLiteral("blocker")), "a file where folders should be");
    lang_.SetUserChoiceFolder(dir_.file(QStringLiteral("blocker/config")));
    // No choice is stored, so one is made for the user and its saving fails in both places. The
    // name must come back all the same.
    EXPECT_EQ(lang_.GetLanguageFileName(), QStringLiteral("English.lng"));
    EXPECT_NO_THROW(lang_.LoadLanguage());
}

TEST_F(LanguageFolder, LooksUpTextsOfTheLoadedFile)
{
    // Section names ignore case, so [Strings] and [strings] are the same section and the later one
    // replaces the earlier as a whole: "Old" is lost. Within a section the last of two equal keys
    // wins.
    WriteLanguageFile("German.lng",
        "[General]\nLangID=7\nSubLangIDs=1,2\nLargerFontSize=11\nLargestFontSize=big\n"
        "[Strings]\nOld=gone\n[qrStrings]\nName=Name (de)\n"
        "[strings]\nContact=Kontakt\nTwoLines=Eins{CrLf}Zwei\nEmpty=\nTwice=first\nTwice=second\nlower="
        "klein\n");
    lang_.SetLanguage(QStringLiteral("German.lng"));
    EXPECT_FALSE(lang_.IsBuiltInLanguage());
    EXPECT_EQ(lang_.GetLangID(), 7);
    EXPECT_EQ(lang_.GetSubLangIDs(), QList<int>({1, 2}));

    // A key with an empty value counts as found and gives the empty text, not the default. "Name"
    // sits in [qrStrings], which GetLibString reads and GetString does not.
    const struct {
        const char* key;
        const char* expected;
    } strings[] = {
        {"Old", "default"}, // only the last occurrence of a section counts
        {"Contact", "Kontakt"},
        {"TwoLines", "Eins\r\nZwei"},
        {"Empty", ""},
        {"Twice", "second"},
        {"LOWER", "klein"},
        {"Missing", "default"},
        {"Name", "default"},
    };
    for (const auto& c : strings)
        EXPECT_EQ(lang_.GetString(QString::fromLatin1(c.key), QStringLiteral("default")),
            QString::fromLatin1(c.expected))
            << c.key;
    EXPECT_EQ(
        lang_.GetLibString(QStringLiteral("Name"), QStringLiteral("Name")), QStringLiteral("Name (de)"));
    EXPECT_EQ(
        lang_.GetLibString(QStringLiteral("Contact"), QStringLiteral("Contact")), QStringLiteral("Contact"));
    EXPECT_EQ(lang_.ReadGeneralValue(QStringLiteral("LangID"), {}), QStringLiteral("7"));
    EXPECT_EQ(lang_.GetLargerFontSize(), 11);
    // The value "big" is not a number, so the default 12 is given.
    EXPECT_EQ(lang_.GetLargestFontSize(), 12);
    // ReadText gives the text as stored; GetString is what turns {CrLf} into a line break.
    EXPECT_EQ(lang_.ReadText(QStringLiteral("Strings"), QStringLiteral("TwoLines")),
        QStringLiteral("Eins{CrLf}Zwei"));
    EXPECT_EQ(lang_.ReadSubText(QStringLiteral("qrStrings"), QStringLiteral("Name"), QStringLiteral("Hint")),
        QString());
}

TEST_F(LanguageFolder, FaultyTranslationsOfFormatTextsGiveTheEnglishText)
{
    WriteLanguageFile("German.lng",
        "[Strings]\nDue=In %d Tagen\nWrongKind=In %s Tagen\nExtra=%d von %d\nBroken=%d%\nPercent=100 %\n");
    lang_.SetLanguage(QStringLiteral("German.lng"));
    // A translation that does not fit gives way to the English text: %s cannot take the integer,
    // the second %d has no argument, and a single % at the end is no directive.
    const struct {
        const char* key;
        const char* english;
        const char* expected;
    } cases[] = {
        {"Due", "Due in %d days", "In %d Tagen"}, {"WrongKind", "Due in %d days", "Due in %d days"},
        {"Extra", "%d done", "%d done"}, {"Broken", "%d%%", "%d%%"},
        {"Percent", "Progress", "100 %"}, // not a format text: any translation fits
    };
    for (const auto& c : cases)
        EXPECT_EQ(lang_.GetString(QString::fromLatin1(c.key), QString::fromLatin1(c.english)),
            QString::fromLatin1(c.expected))
            << c.key;
}

TEST_F(LanguageFolder, EnglishFileGivesBuiltInTextsOnceAnotherLanguageWasLoaded)
{
    WriteLanguageFile("German.lng", "[Strings]\nContact=Kontakt\n");
    WriteLanguageFile("English.lng", "[Strings]\nContact=Contact from file\n[TForm]\nForm=Caption\n");
    lang_.SetLanguage(QStringLiteral("German.lng"));
    EXPECT_EQ(
        lang_.GetString(QStringLiteral("Contact"), QStringLiteral("Contact")), QStringLiteral("Kontakt"));

    // After the switch back, the built-in strings win over the file's own "Contact from file", yet
    // the file is still loaded for ReadText.
    lang_.SetLanguage(QStringLiteral("English.lng"));
    EXPECT_TRUE(lang_.IsBuiltInLanguage());
    EXPECT_EQ(
        lang_.GetString(QStringLiteral("Contact"), QStringLiteral("Contact")), QStringLiteral("Contact"));
    // Windows are translated from the English file itself.
    EXPECT_EQ(lang_.ReadText(QStringLiteral("TForm"), QStringLiteral("Form")), QStringLiteral("Caption"));
}

TEST_F(LanguageFolder, FileWithoutByteOrderMarkReadsEmpty)
{
    WriteLanguageFile("German.lng", "[General]\nLangID=7\n[Strings]\nContact=Kontakt\n", false);
    lang_.SetLanguage(QStringLiteral("German.lng"));
    // The file counts as loaded although nothing can be read from it, so the language is not the
    // built-in one and there is a font record, filled with empty values. With no file loaded there
    // is none.
    EXPECT_FALSE(lang_.IsBuiltInLanguage());
    EXPECT_EQ(
        lang_.GetString(QStringLiteral("Contact"), QStringLiteral("Contact")), QStringLiteral("Contact"));
    EXPECT_EQ(lang_.GetLangID(), 9);
    const std::optional<TqrLanguageFont> font = lang_.GetLanguageFont();
    ASSERT_TRUE(font.has_value());
    EXPECT_FALSE(font->UseSystemFont);
    EXPECT_TRUE(font->FaceName.isEmpty());
    EXPECT_EQ(font->PointSize, 0);
}

TEST(TqrMultiLang, NoFileLoadedGivesDefaults)
{
    const TqrMultiLang lang;
    EXPECT_TRUE(lang.IsBuiltInLanguage());
    EXPECT_EQ(lang.ReadGeneralValue(QStringLiteral("TaskReminderCtrlsOrder"), QStringLiteral("0")),
        QStringLiteral("0"));
    EXPECT_EQ(lang.GetLargerFontSize(), 10);
    EXPECT_EQ(lang.GetLargestFontSize(), 12);
    EXPECT_FALSE(lang.GetLanguageFont().has_value());
    EXPECT_EQ(lang.ReadText(QStringLiteral("TForm"), QStringLiteral("Form")), QString());
}

// Records the calls of the listeners and what each saw of the language at that moment.
class RecordingListener : public ILanguageChangeListener
{
public:
    RecordingListener(QString name, const TqrMultiLang& lang, QStringList& log)
        : name_(std::move(name))
        , lang_(lang)
        , log_(log)
    {
    }
    void LanguageChanged() override
    {
        log_.append(name_ + u':' + lang_.GetString(QStringLiteral("Contact"), QStringLiteral("Contact")));
    }

private:
    QString name_;
    // Manager and log are held by reference, so both must outlive the listener.
    const TqrMultiLang& lang_;
    QStringList& log_;
};

// Also a QObject, so that the mark of a translation root can be kept on it as a property.
class DataModule : public QObject, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
};

TEST_F(LanguageFolder, SwitchTellsEarlyListenersBeforeLoadingAndListenersAfter)
{
    WriteLanguageFile("German.lng", "[Strings]\nContact=Kontakt\n");
    QStringList log;
    RecordingListener early1(QStringLiteral("early1"), lang_, log);
    RecordingListener early2(QStringLiteral("early2"), lang_, log);
    RecordingListener late(QStringLiteral("late"), lang_, log);
    RecordingListener removed(QStringLiteral("removed"), lang_, log);
    DataModule dataModule(QStringLiteral("module"), lang_, log);
    lang_.AddEarlyLanguageChangeListener(&early1);
    lang_.AddEarlyLanguageChangeListener(&early2);
    // A second registration changes nothing: early1 is called once, in its first place.
    lang_.AddEarlyLanguageChangeListener(&early1);
    lang_.AddLanguageChangeListener(&removed);
    lang_.AddLanguageChangeListener(&late);
    lang_.RemoveLanguageChangeListener(&removed);
    // This listener was not in the early list, so removing it there has no effect.
    lang_.RemoveEarlyLanguageChangeListener(&removed);
    lang_.AddDataModule(&dataModule);

    // Built-in English at start-up: nothing is loaded, so only the early listeners hear of it.
    lang_.SetLanguage(QStringLiteral("English.lng"));
    EXPECT_EQ(log, QStringList({"early1:Contact", "early2:Contact"}));

    log.clear();
    lang_.SetLanguage(QStringLiteral("German.lng"));
    // The early listeners still read the old text, as the file is not loaded yet. The module comes
    // before the late listener although it was registered after it.
    EXPECT_EQ(log, QStringList({"early1:Contact", "early2:Contact", "module:Kontakt", "late:Kontakt"}));
    EXPECT_EQ(lang_.GetCurrentFileName(), QStringLiteral("German.lng"));
    EXPECT_EQ(lang_.ReadLanguageChoice(), QStringLiteral("German"));

    log.clear();
    lang_.RemoveDataModule(&dataModule);
    // English is current from the start of the switch, so even the early listeners read built-in texts.
    lang_.SetLanguage(QStringLiteral("English.lng"));
    EXPECT_EQ(log, QStringList({"early1:Contact", "early2:Contact", "late:Contact"}));
}

TEST(TqrMultiLang, TranslationRootsAreMarkedAndNotifiedOnlyWhenAsked)
{
    TqrMultiLang lang;
    QStringList log;
    DataModule module(QStringLiteral("module"), lang, log);
    lang.TranslateDataModule(&module, false);
    EXPECT_TRUE(log.isEmpty());
    lang.TranslateDataModule(&module, true);
    EXPECT_EQ(log, QStringList({"module:Contact"}));
    // The kind of root is kept on the object itself, as a number in a dynamic property.
    EXPECT_EQ(
        module.property(kTranslationRootProperty).toInt(), static_cast<int>(TqrTranslationRoot::DataModule));

    lang.MarkTranslated(&module);
    EXPECT_TRUE(lang.IsTranslated(&module));
}

} // namespace
