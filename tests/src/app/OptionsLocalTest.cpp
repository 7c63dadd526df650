// The settings whose defaults come from the language's local data, the fonts and colours, the spare
// calendar and starting with the desktop session.
#include "AppInfo.h"
#include "AppLanguageFolder.h"
#include "Local.h"
#include "Options.h"
#include "ProgramEnvironment.h"
#include "SettingsSnapshot.h"
#include "qrFormat.h"
#include "qrShellUtils.h"
#include "qrVersionInfo.h"

#include <QFileInfo>

#include <map>

namespace
{

// Works with two files: settings.ini below root_, which holds the user's choices, and
// English/Local.ini below languageFolder_, which supplies the defaults. A key in the first wins
// over its counterpart in the second, and a built-in value stands in when both are silent.
class OptionsLocalTest : public ProgramEnvironment
{
protected:
    // Replaces the clean-up of the base class, so it has to call that itself after resetting the
    // language folder.
    void TearDown() override
    {
        ResetAppLanguageFolder();
        ProgramEnvironment::TearDown();
    }

    // Writes the English data, which are used as long as a test chooses no other language. A
    // second call replaces the whole file, so keys left out of the new text fall back to their
    // defaults.
    void WriteLocalIni(const QByteArray& text) const
    {
        QDir().mkpath(languageFolder_ + QStringLiteral("/English"));
        morvallin::test::writeFileBytes(languageFolder_ + QStringLiteral("/English/Local.ini"), text);
    }
    void WriteSettings(const QByteArray& text) const { morvallin::test::writeFileBytes(FileName(), text); }
    QString FileName() const { return root_.file(QStringLiteral("settings.ini")); }
    // Opens the file anew at each call and so sees what has really been stored, not what a
    // TOptions object remembers. The "<missing>" default tells an absent key from an empty one: a
    // comparison with QString() passes only if the key was written with an empty value.
    QString Stored(const char* section, const char* key) const
    {
        return TIniFile(FileName())
            .ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("<missing>"));
    }

    QString languageFolder_ = ResetAppLanguageFolder();
};

TEST_F(OptionsLocalTest, ContactDefaultsComeFromTheLanguage)
{
    const TOptions options(FileName(), TOptions::TStorage::Direct);
    EXPECT_EQ(options.GetDefaultFullNameOrder(), 1);
    EXPECT_EQ(options.GetIMTitle(1), QStringLiteral("ICQ"));
    EXPECT_EQ(options.GetIMTitle(4), QStringLiteral("Custom Messenger"));
    // Compared with the function instead of a fixed value, because the default depends on the
    // locale.
    EXPECT_EQ(options.GetSupportsPHS(), TLocal::GetDefaultSupportsPHS());

    // Written while the options object exists. The checks below use that same object, so defaults
    // are looked up when asked for and not copied at construction.
    WriteLocalIni(
        "[General]\nDefaultAbbrArithmetic={A}\nDefaultSurnameManager={S}\nDefaultCountry=Freedonia\n"
        "DefaultFullNameOrder=3\nDefaultEnterContactNameKind=1\nDefaultEnterPartialNameOrder=1\n"
        "DefaultIM2Title=Chat\n");
    EXPECT_EQ(options.GetAbbrArithmetic(), QStringLiteral("{A}"));
    EXPECT_EQ(options.GetSurnameManager(), QStringLiteral("{S}"));
    EXPECT_EQ(options.GetDefaultCountry(), QStringLiteral("Freedonia"));
    EXPECT_EQ(options.GetDefaultFullNameOrder(), 3);
    EXPECT_EQ(options.GetEnterContactNameKind(), 1);
    EXPECT_EQ(options.GetEnterPartialNameOrder(), 1);
    EXPECT_EQ(options.GetIMTitle(2), QStringLiteral("Chat"));
    // Titles are numbered from 1 to 4; a number outside fails the assertion instead of giving an
    // empty title.
    EXPECT_THROW(options.GetIMTitle(5), EAssertionFailed);

    WriteSettings(
        "[Contact]\nAbbrArithmetic={B}\nDefaultCountry=Sylvania\nDefaultFullNameOrder=0\nIM2Title=Talk\n"
        "SupportsPHS=1\n");
    EXPECT_EQ(options.GetAbbrArithmetic(), QStringLiteral("{B}"));
    EXPECT_EQ(options.GetDefaultCountry(), QStringLiteral("Sylvania"));
    // A stored 0 is a choice like any other and beats the 3 of the language; it is not taken for a
    // missing value.
    EXPECT_EQ(options.GetDefaultFullNameOrder(), 0);
    EXPECT_EQ(options.GetIMTitle(2), QStringLiteral("Talk"));
    EXPECT_TRUE(options.GetSupportsPHS());
}

TEST_F(OptionsLocalTest, SnapshotAnswersAsTakenAndWithItsOwnWritesUntilTheOutermostEnds)
{
    WriteLocalIni("[General]\nDefaultCountry=Freedonia\n");
    // The snapshot takes no argument and acts on the shared instance, so this test uses that one
    // and its own settings file instead of a local object on FileName().
    TOptions& options = *TOptions::GetInstance();
    {
        const TSettingsSnapshot snapshot;
        // Both files change behind the snapshot's back. Inside it the old answers stay: Freedonia,
        // the built-in order 1 and the kind 0.
        WriteLocalIni("[General]\nDefaultCountry=Sylvania\nDefaultFullNameOrder=3\n");
        morvallin::test::writeFileBytes(
            TAppInfo::GetOptionsFileName(), "[Contact]\nEnterContactNameKind=1\n");
        EXPECT_EQ(options.GetDefaultCountry(), QStringLiteral("Freedonia"));
        EXPECT_EQ(options.GetDefaultFullNameOrder(), 1);
        EXPECT_EQ(options.GetEnterContactNameKind(), 0);
        {
            const TSettingsSnapshot inner;
            // A write made under the snapshot is visible at once to its own reads, although
            // changes from outside are not.
            options.SetDefaultEngFullNameOrder(2);
            EXPECT_EQ(options.GetDefaultEngFullNameOrder(), 2);
        }
        EXPECT_EQ(options.GetDefaultEngFullNameOrder(), 2);
        // The end of the inner snapshot does not refresh anything. Still Freedonia here: only the
        // end of the outermost one lets the new file contents through.
        EXPECT_EQ(options.GetDefaultCountry(), QStringLiteral("Freedonia"));
    }
    EXPECT_EQ(options.GetDefaultCountry(), QStringLiteral("Sylvania"));
    EXPECT_EQ(options.GetDefaultFullNameOrder(), 3);
    // The kind 1 was written to the file from outside and the 2 below through the options. Both
    // are there afterwards, so the snapshot's write was added to the changed file and did not put
    // back its older contents.
    EXPECT_EQ(options.GetEnterContactNameKind(), 1);
    EXPECT_EQ(options.GetDefaultEngFullNameOrder(), 2);
    // The shared instance would outlive the test body, unlike the local objects used by the other
    // tests here.
    TOptions::ShutDown();
}

TEST_F(OptionsLocalTest, ContactSettersStoreUnderTheirKeys)
{
    TOptions options(FileName(), TOptions::TStorage::Direct);
    options.SetDefaultCountry(QStringLiteral("Freedonia"));
    options.SetDefaultFullNameOrder(2);
    options.SetEnterContactNameKind(1);
    options.SetEnterPartialNameOrder(1);
    EXPECT_EQ(Stored("Contact", "DefaultCountry"), QStringLiteral("Freedonia"));
    EXPECT_EQ(Stored("Contact", "DefaultFullNameOrder"), QStringLiteral("2"));
    EXPECT_EQ(Stored("Contact", "EnterContactNameKind"), QStringLiteral("1"));
    EXPECT_EQ(Stored("Contact", "EnterPartialNameOrder"), QStringLiteral("1"));
}

// Calendars of an open data file, each known by an address only.
class CalendarLookup : public ICalendarLookup
{
public:
    // Hands out the address of the next unused byte of identities_ as a calendar. Such a pointer
    // can be compared and looked up, but must not be dereferenced, as no TCalendar stands behind
    // it. The index is the size of the map before the entry is added: 0 for the first calendar, 1
    // for the second. Four bytes give room for four calendars.
    TCalendar* Add(const QUuid& guid)
    {
        auto* calendar = reinterpret_cast<TCalendar*>(&identities_[guids_.size()]);
        guids_[calendar] = guid;
        return calendar;
    }
    // The map is keyed by address, so a search by GUID has to walk it. If two calendars shared a
    // GUID, the one added first would be found, its address being the lower.
    TCalendar* FindByGUID(const QUuid& guid) const override
    {
        for (const auto& [calendar, known] : guids_) {
            if (known == guid)
                return calendar;
        }
        return nullptr;
    }
    // The cast only makes the pointer fit the key type; nothing is changed through it. A calendar
    // that was not added here makes at() throw std::out_of_range.
    QUuid GetCalendarGUID(const TCalendar& calendar) const override
    {
        return guids_.at(const_cast<TCalendar*>(&calendar));
    }

private:
    char identities_[4] = {};
    // The keys point into identities_ of this very object, so a copy would still refer to the
    // bytes of the original. Pass the lookup by pointer, as the tests do.
    std::map<TCalendar*, QUuid> guids_;
};

const QUuid LunarGuid = QUuid::fromString(QStringLiteral("{8E59A1F8-0AF5-4D56-9D8A-0C2A5E1B7C11}"));
const QUuid OtherGuid = QUuid::fromString(QStringLiteral("{0D7C2B4E-6F31-4A87-8E3C-9B1A2D4F6E50}"));

TEST_F(OptionsLocalTest, SpareCalendarIsIgnoredUnlessTheLanguageAllowsAllCalendars)
{
    // Declared before the options, which receive its address, and so destroyed after them.
    CalendarLookup calendars;
    calendars.Add(LunarGuid);
    TOptions options(FileName(), TOptions::TStorage::Direct);
    options.SetCalendarLookup(&calendars);
    options.SetSpareCalendarID(LunarGuid);
    // QUuid writes its hexadecimal digits in lower case, while the file holds them in upper case,
    // within braces.
    EXPECT_EQ(Stored("Calendar", "SpareCalendar"), LunarGuid.toString(QUuid::WithBraces).toUpper());

    // No Local.ini exists, so the permission has its default, false. The identifier is stored and
    // the lookup knows the calendar, which leaves the permission as the sole reason for the empty
    // answers below.
    EXPECT_FALSE(options.GetAllowUseAllCalendars());
    EXPECT_TRUE(options.GetSpareCalendarText().isEmpty());
    EXPECT_FALSE(options.HasSpareCalendar());
    EXPECT_EQ(options.GetSpareCalendar(), nullptr);
}

TEST_F(OptionsLocalTest, SpareCalendarIsFoundAmongTheCalendarsOfTheOpenFile)
{
    WriteLocalIni("[General]\nAllowUseAllCalendars=1\nDefaultSpareCalendar="
        + LunarGuid.toString(QUuid::WithBraces).toUtf8() + "\n");
    CalendarLookup calendars;
    TCalendar* lunar = calendars.Add(LunarGuid);
    TCalendar* other = calendars.Add(OtherGuid);
    TOptions options(FileName(), TOptions::TStorage::Direct);

    // The language's default, found only while the calendars of a data file are known.
    ASSERT_TRUE(options.HasSpareCalendar());
    EXPECT_EQ(options.GetSpareCalendarID(), LunarGuid);
    // The identifier is known from the text alone. Turning it into a calendar needs a lookup, and
    // until one is set the answer is null.
    EXPECT_EQ(options.GetSpareCalendar(), nullptr);
    options.SetCalendarLookup(&calendars);
    EXPECT_EQ(options.GetSpareCalendar(), lunar);

    // Needs the lookup set above: the pointer is a mere address, so its GUID can come only from
    // GetCalendarGUID.
    options.SetSpareCalendar(other);
    EXPECT_EQ(options.GetSpareCalendar(), other);

    options.SetSpareCalendarID(QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}")));
    // A well-formed identifier is enough for HasSpareCalendar, even if the open file lacks that
    // calendar. Callers have to test the result of GetSpareCalendar for null all the same.
    EXPECT_TRUE(options.HasSpareCalendar());
    EXPECT_EQ(options.GetSpareCalendar(), nullptr) << "a calendar the file does not have";

    options.SetSpareCalendar(nullptr);
    // The empty value is written and the key kept. Removing the key would bring back the
    // language's default, LunarGuid, and the user's choice of no calendar would be lost.
    EXPECT_EQ(Stored("Calendar", "SpareCalendar"), QString());
    EXPECT_FALSE(options.HasSpareCalendar());

    options.SetSpareCalendarText(QStringLiteral("lunar"));
    // Text that is no GUID counts as no calendar, but asking for its identifier throws. Ask
    // HasSpareCalendar first.
    EXPECT_FALSE(options.HasSpareCalendar());
    EXPECT_THROW(options.GetSpareCalendarID(), EConvertError);
}

TEST_F(OptionsLocalTest, FontsStandForTheDesktopFontWhenEmpty)
{
    // Three cases in one file: an empty value, a full one and, for CalendarFont, no key at all.
    // The full form is the quoted family, the point size, the styles joined by a bar and the
    // colour.
    WriteSettings("[Font]\nRecordListFont=\nFolderFont=\"Serif\", 12, [Bold|Italic], [clRed]\n");
    TOptions options(FileName(), TOptions::TStorage::Direct);

    const TFontSetting list = options.GetFont(TFontKey::RecordListFont);
    EXPECT_EQ(list.Font, QFont());
    EXPECT_FALSE(list.Color.isValid());

    // The missing key gives the built-in font, Tahoma 8, whereas the empty one above gave the font
    // of the desktop and no colour.
    const TFontSetting calendar = options.GetFont(TFontKey::CalendarFont);
    EXPECT_EQ(calendar.Font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(calendar.Font.pointSize(), 8);

    const TFontSetting folder = options.GetFont(TFontKey::FolderFont);
    EXPECT_EQ(folder.Font.family(), QStringLiteral("Serif"));
    EXPECT_EQ(folder.Font.pointSize(), 12);
    EXPECT_TRUE(folder.Font.bold() && folder.Font.italic());
    EXPECT_EQ(folder.Color, QColor(Qt::red));

    QFont note(QStringLiteral("Sans"), 10);
    note.setUnderline(true);
    // A colour that is not valid is stored as clWindowText, so the written text has its colour
    // part in any case.
    options.SetFont(TFontKey::DefaultStickyNoteFont, {note, QColor()});
    EXPECT_EQ(options.ReadFont(TFontKey::DefaultStickyNoteFont),
        QStringLiteral("\"Sans\", 10, [Underline], [clWindowText]"));
    EXPECT_EQ(
        Stored("StickyNote", "DefaultStickyNoteFont"), options.ReadFont(TFontKey::DefaultStickyNoteFont));
    EXPECT_TRUE(options.GetFont(TFontKey::DefaultStickyNoteFont).Font.underline());

    // The calendar font can be read but has no place among the fonts that may be written.
    EXPECT_THROW(
        options.WriteFont(TFontKey::CalendarFont, QStringLiteral("\"Serif\", 9, []")), EAssertionFailed);
}

// Walks a table of member function pointers, so that each named reader and writer is tied to its
// section and key. A new font needs its own row here.
TEST_F(OptionsLocalTest, EveryFontKeyHasOperationsOfItsOwnName)
{
    using Reader = QString (TOptions::*)() const;
    using Writer = void (TOptions::*)(const QString&);
    const struct {
        const char* section;
        const char* key;
        Reader read;
        Writer write; // null: read only
    } fonts[] = {
        {"Font", "DefaultCommentFont", &TOptions::ReadDefaultCommentFont, &TOptions::WriteDefaultCommentFont},
        {"Font", "DefaultNoteFont", &TOptions::ReadDefaultNoteFont, &TOptions::WriteDefaultNoteFont},
        {"Font", "DefaultDiaryFont", &TOptions::ReadDefaultDiaryFont, &TOptions::WriteDefaultDiaryFont},
        {"Font", "FolderFont", &TOptions::ReadFolderFont, &TOptions::WriteFolderFont},
        {"Font", "RecordDetailsFont", &TOptions::ReadRecordDetailsFont, &TOptions::WriteRecordDetailsFont},
        {"Font", "RecordListFont", &TOptions::ReadRecordListFont, &TOptions::WriteRecordListFont},
        {"StickyNote", "DefaultStickyNoteFont", &TOptions::ReadDefaultStickyNoteFont,
            &TOptions::WriteDefaultStickyNoteFont},
        {"Font", "CalendarFont", &TOptions::ReadCalendarFont, nullptr},
    };
    TOptions options(FileName(), TOptions::TStorage::Direct);
    // Each key gets its own name as the family, for instance "FolderFont", 9, []. A reader bound
    // to the wrong key then returns a foreign name. All keys are filled before the first read, so
    // such a mistake cannot pass as a missing value.
    for (const auto& font : fonts)
        TIniFile(FileName())
            .WriteString(QLatin1String(font.section), QLatin1String(font.key),
                QStringLiteral("\"%1\", 9, []").arg(QLatin1String(font.key)));
    for (const auto& font : fonts) {
        const QString key = QLatin1String(font.key);
        EXPECT_EQ((options.*font.read)(), QStringLiteral("\"%1\", 9, []").arg(key)) << font.key;
        if (font.write) {
            (options.*font.write)(QStringLiteral("\"Sans\", 11, [Bold]"));
            // Read from the file under the row's own key. A writer that hits another key leaves
            // the old text here and fails.
            EXPECT_EQ(Stored(font.section, font.key), QStringLiteral("\"Sans\", 11, [Bold]")) << font.key;
        }
    }
    // The 11 comes from the write in the loop, replacing the 9. The calendar font has no writer
    // and keeps the family it was given first.
    EXPECT_EQ(options.GetFolderFont().Font.pointSize(), 11);
    EXPECT_EQ(options.GetCalendarFont().Font.family(), QStringLiteral("CalendarFont"));
}

TEST_F(OptionsLocalTest, StickyNoteColourFallsBackToPaleYellow)
{
    TOptions options(FileName(), TOptions::TStorage::Direct);
    const QColor paleYellow(0xFF, 0xFF, 0x99);
    EXPECT_EQ(options.GetDefaultStickyNoteBackColor(), paleYellow);

    options.SetDefaultStickyNoteBackColor(QColor(0x12, 0x34, 0x56));
    // The stored number has blue in front and red at the end: red 12, green 34 and blue 56 become
    // $00563412. Writing the channels in the usual order would swap red and blue on reading.
    EXPECT_EQ(Stored("StickyNote", "DefaultStickyNoteBackColor"), QStringLiteral("$00563412"));
    EXPECT_EQ(options.GetDefaultStickyNoteBackColor(), QColor(0x12, 0x34, 0x56));

    WriteSettings("[StickyNote]\nDefaultStickyNoteBackColor=not a colour\n");
    // Text that cannot be read as a colour is treated like a missing key.
    EXPECT_EQ(options.GetDefaultStickyNoteBackColor(), paleYellow);
}

TEST_F(OptionsLocalTest, StartWithTheDesktopSessionIsAnAutostartEntry)
{
    WriteLocalIni("[General]\nProductName=Local Product\n");
    // The folder comes with its trailing separator, so the name is simply appended. That name is
    // the product name of the local data, which has to be written before the entry is made or
    // sought.
    const QString entry
        = TShellUtils::GetShortcutFolder(TShortcutFolder::Startup) + QStringLiteral("Local Product.desktop");
    EXPECT_FALSE(TOptions::GetRunAtStartup());

    // The functions are static and take no settings object: whether the program starts with the
    // session is read from the entry itself.
    TOptions::SetRunAtStartup(true);
    EXPECT_TRUE(TOptions::GetRunAtStartup());
    ASSERT_TRUE(QFileInfo::exists(entry));
    const QByteArray text = morvallin::test::readFileBytes(entry);
    // The argument is part of the entry's command, so the program is started with it.
    EXPECT_TRUE(text.contains("/startup")) << text.toStdString();

    TOptions::SetRunAtStartup(false);
    EXPECT_FALSE(TOptions::GetRunAtStartup());
    EXPECT_FALSE(QFileInfo::exists(entry));
}

TEST_F(OptionsLocalTest, EntryNamedAfterTheVersionInformationCountsToo)
{
    WriteLocalIni("[General]\nProductName=Local Product\n");
    const QString folder = TShellUtils::GetShortcutFolder(TShortcutFolder::Startup);
    // Makes an entry by hand under the other product name, the one from the version information.
    // Everything after depends on it, hence the ASSERT.
    ASSERT_TRUE(
        TShellUtils::CreateShortcutInFolder(TShortcutFolder::Startup, QCoreApplication::applicationFilePath(),
            {QStringLiteral("/startup")}, TqrVersionInfo::GetProductName()));
    EXPECT_TRUE(TOptions::GetRunAtStartup());

    TOptions::SetRunAtStartup(true);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Local Product.desktop")))
        << "a second entry was made";

    // Switching off has to remove the entry under whichever name it was found; removing just
    // "Local Product.desktop" would leave the start active.
    TOptions::SetRunAtStartup(false);
    EXPECT_FALSE(TOptions::GetRunAtStartup());
}

} // namespace
