/*
 * Checks how TOptions reads settings from an INI file and writes them back, in a temporary folder
 * that is new for each test. The table keyCases drives the first tests: defaults without a file,
 * stored texts read back, and setters whose text is looked up through a separate TIniFile, so that
 * the file on disk counts and not what TOptions holds. Tests of single rules follow: failed
 * conversions, bounds, a default that removes its key, delayed writing, failed writing and the
 * shared instance. The last part walks the program's own table, AllOptionRows, and chooses its
 * test values by overload on the row type.
 */
#include "Options.h"

#include "OptionsTable.h"
#include "ProgramEnvironment.h"
#include "qrUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <functional>
#include <type_traits>
#include <variant>

namespace
{

// One settings key: its default on an empty file, a stored text with the value it reads as, and the
// setter call that must store exactly that text.
struct KeyCase {
    // Section and key point at string literals, so they stay valid for the whole run and need no
    // owner.
    const char* section;
    const char* key;
    QVariant defaultValue;
    // The setter test compares this text exactly, so it must have the form the program writes: "0"
    // or "1" for a flag, "07:30:00" for a time, plain digits for a number.
    QString stored;
    QVariant storedValue;
    // The getter's own return type is hidden behind QVariant, which lets settings of different
    // types share one table and one loop.
    std::function<QVariant(const TOptions&)> get;
    std::function<void(TOptions&)> set; // empty for a key the program never writes
};

QVariant Time(int hour, int minute)
{
    return TDateUtils::EncodeTime(hour, minute, 0, 0);
}

// Wraps a const member function pointer. T is deduced from the getter, so a row names the method
// and nothing else.
template <typename T> std::function<QVariant(const TOptions&)> Getter(T (TOptions::*getter)() const)
{
    return [getter](const TOptions& options) { return QVariant::fromValue((options.*getter)()); };
}

// T is the setter's parameter type and V the type of the value kept in the lambda. They are
// deduced apart, so a setter that takes a const reference can still be paired with a plain value,
// which is copied and outlives the row's initializer.
template <typename T, typename V> std::function<void(TOptions&)> Setter(void (TOptions::*setter)(T), V value)
{
    return [setter, value](TOptions& options) { (options.*setter)(value); };
}

// Rows of one section must stand together, because the reading test starts a new section header
// whenever the name changes. A stored value unlike the default, such as width 250 against 196,
// shows that the key was really read. The setter's argument may differ from what is stored:
// 46090.75 is given for CheckForUpdatesNextDate and "46090" is expected, so the part of the day is
// dropped.
const KeyCase keyCases[] = {
    {"General", "MinimizeToSystemTray", true, "0", false, Getter(&TOptions::GetMinimizeToSystemTray),
        Setter(&TOptions::SetMinimizeToSystemTray, false)},
    {"General", "MinimizeOnClose", false, "1", true, Getter(&TOptions::GetMinimizeOnClose),
        Setter(&TOptions::SetMinimizeOnClose, true)},
    {"General", "RequireLoginFromMinimum", false, "1", true, Getter(&TOptions::GetRequireLoginFromMinimum),
        Setter(&TOptions::SetRequireLoginFromMinimum, true)},
    {"General", "FirstTimeToUse", true, "0", false, Getter(&TOptions::GetFirstTimeToUse),
        Setter(&TOptions::SetFirstTimeToUse, false)},
    {"General", "CheckForUpdatesAtStartup", true, "0", false, Getter(&TOptions::GetCheckForUpdatesAtStartup),
        Setter(&TOptions::SetCheckForUpdatesAtStartup, false)},
    {"General", "CheckForUpdatesNextDate", NullDate, "46090", 46090.0,
        Getter(&TOptions::GetCheckForUpdatesNextDate),
        Setter(&TOptions::SetCheckForUpdatesNextDate, 46090.75)},
    {"View", "NavBarSplitterPosition", 7, "3", 3, Getter(&TOptions::GetNavBarSplitterPosition),
        Setter(&TOptions::SetNavBarSplitterPosition, 3)},
    {"View", "NavBarWidth", 196, "250", 250, Getter(&TOptions::GetNavBarWidth),
        Setter(&TOptions::SetNavBarWidth, 250)},
    {"View", "ShowStatusBar", true, "0", false, Getter(&TOptions::GetShowStatusBar),
        Setter(&TOptions::SetShowStatusBar, false)},
    {"View", "ShowToolbar", true, "0", false, Getter(&TOptions::GetShowToolbar),
        Setter(&TOptions::SetShowToolbar, false)},
    {"View", "InterfaceScheme", 4, "1", 1, Getter(&TOptions::GetInterfaceScheme),
        Setter(&TOptions::SetInterfaceScheme, 1)},
    {"Contact", "DefaultContactTitleOrder", 1, "0", 0, Getter(&TOptions::GetDefaultContactTitleOrder),
        Setter(&TOptions::SetDefaultContactTitleOrder, 0)},
    {"Contact", "DefaultEngFullNameOrder", 1, "2", 2, Getter(&TOptions::GetDefaultEngFullNameOrder),
        Setter(&TOptions::SetDefaultEngFullNameOrder, 2)},
    {"Contact", "DefaultRemindAnniversaryBeforeDays", 5, "9", 9,
        Getter(&TOptions::GetDefaultRemindAnniversaryBeforeDays),
        Setter(&TOptions::SetDefaultRemindAnniversaryBeforeDays, 9)},
    {"Contact", "DefaultRemindBirthdayBeforeDays", 5, "2", 2,
        Getter(&TOptions::GetDefaultRemindBirthdayBeforeDays),
        Setter(&TOptions::SetDefaultRemindBirthdayBeforeDays, 2)},
    {"Contact", "EnterAddressOrder", QString(), "4,3,2,1", QStringLiteral("4,3,2,1"),
        Getter(&TOptions::GetEnterAddressOrder),
        Setter(&TOptions::SetEnterAddressOrder, QStringLiteral("4,3,2,1"))},
    {"Calendar", "FirstDayOfWeek", 7, "1", 1, Getter(&TOptions::GetFirstDayOfWeek),
        Setter(&TOptions::SetFirstDayOfWeek, 1)},
    {"Calendar", "FirstWeekOfYear", TCalendarUtils::GetLocaleFirstWeekOfYear(), "3", 3,
        Getter(&TOptions::GetFirstWeekOfYear), Setter(&TOptions::SetFirstWeekOfYear, 3)},
    {"Calendar", "Workdays", 62, "126", 126, Getter(&TOptions::GetWorkdays),
        Setter(&TOptions::SetWorkdays, TWeekDaySet(126))},
    {"Calendar", "WorkStart", Time(8, 0), "07:30:00", Time(7, 30), Getter(&TOptions::GetWorkStart),
        Setter(&TOptions::SetWorkStart, Time(7, 30).toDouble())},
    {"Calendar", "WorkFinish", Time(17, 0), "18:15:00", Time(18, 15), Getter(&TOptions::GetWorkFinish),
        Setter(&TOptions::SetWorkFinish, Time(18, 15).toDouble())},
    {"Calendar", "TodayEventWidthPercent", 0.6, "0.75", 0.75, Getter(&TOptions::GetTodayEventWidthPercent),
        Setter(&TOptions::SetTodayEventWidthPercent, 0.75)},
    {"Calendar", "ShowLunarOption", 0, "2", 2, Getter(&TOptions::GetShowLunarOption),
        Setter(&TOptions::SetShowLunarOption, 2)},
    {"EventTask", "DefaultRemindSoundFile", QStringLiteral("Alarm.wav"), "Bell.wav",
        QStringLiteral("Bell.wav"), Getter(&TOptions::GetDefaultRemindSoundFile), {}},
    {"TipOfTheDay", "ShowTipsAtStartup", true, "0", false, Getter(&TOptions::GetShowTipsAtStartup),
        Setter(&TOptions::SetShowTipsAtStartup, false)},
    {"TipOfTheDay", "CurrTipIndex", 0, "12", 12, Getter(&TOptions::GetCurrTipIndex),
        Setter(&TOptions::SetCurrTipIndex, 12)},
    {"Dialog", "DeleteEventInCalendarConfirmation", true, "0", false,
        Getter(&TOptions::GetDeleteEventInCalendarConfirmation),
        Setter(&TOptions::SetDeleteEventInCalendarConfirmation, false)},
    {"Dialog", "DeleteRecordConfirmation", true, "0", false, Getter(&TOptions::GetDeleteRecordConfirmation),
        Setter(&TOptions::SetDeleteRecordConfirmation, false)},
    {"Dialog", "DeleteRecordInEditFormConfirmation", true, "0", false,
        Getter(&TOptions::GetDeleteRecordInEditFormConfirmation),
        Setter(&TOptions::SetDeleteRecordInEditFormConfirmation, false)},
    {"Dialog", "MinToTrayIconPrompt", true, "0", false, Getter(&TOptions::GetMinToTrayIconPrompt),
        Setter(&TOptions::SetMinToTrayIconPrompt, false)},
    {"Dialog", "DeleteInStickyNoteFormConfirmation", true, "0", false,
        Getter(&TOptions::GetDeleteInStickyNoteFormConfirmation),
        Setter(&TOptions::SetDeleteInStickyNoteFormConfirmation, false)},
    {"Reminder", "ReminderSnoozeMinutes", 5, "15", 15, Getter(&TOptions::GetReminderSnoozeMinutes),
        Setter(&TOptions::SetReminderSnoozeMinutes, 15)},
    {"Reminder", "RemindersWindowAlwaysOnTop", false, "1", true,
        Getter(&TOptions::GetRemindersWindowAlwaysOnTop),
        Setter(&TOptions::SetRemindersWindowAlwaysOnTop, true)},
};

// Names the row in a failure message, for example "[View] NavBarWidth", since a failure inside a
// loop would otherwise not tell which key it was.
QString RowName(const KeyCase& row)
{
    return QStringLiteral("[%1] %2").arg(QLatin1String(row.section), QLatin1String(row.key));
}

// Compares numbers as numbers, whatever their variant types.
void ExpectSameValue(const QVariant& actual, const QVariant& expected, const QString& where)
{
    // Texts must be compared as texts: as numbers, "Alarm.wav" and "Bell.wav" would both convert
    // to 0 and count as equal. The tolerance for the other values is far below one second, which
    // is about 0.0000116 of a day, so a time that is wrong by a second still fails.
    if (expected.typeId() == QMetaType::QString || expected.typeId() == QMetaType::Bool)
        EXPECT_EQ(actual, expected) << where.toStdString();
    else
        EXPECT_NEAR(actual.toDouble(), expected.toDouble(), 1e-9) << where.toStdString();
}

class OptionsTest : public ProgramEnvironment
{
protected:
    // Nothing creates this file in advance. A test that needs content writes it first, and one
    // that does not starts without a file.
    QString FileName() const { return root_.file(QStringLiteral("settings.ini")); }
};

TEST_F(OptionsTest, EveryKeyHasItsDefaultOnAnEmptyFile)
{
    // The file does not exist here, so each getter has to fall back to its default.
    const TOptions options(FileName(), TOptions::TStorage::Direct);
    for (const KeyCase& row : keyCases)
        ExpectSameValue(row.get(options), row.defaultValue, RowName(row));
    // Reading must not create the file or store defaults in it; otherwise a later change of a
    // default would not reach users who never chose a value.
    EXPECT_FALSE(QFileInfo::exists(FileName())) << "reading wrote the file";
}

TEST_F(OptionsTest, EveryKeyReadsItsStoredValue)
{
    QByteArray text;
    QString section;
    // Builds the file from the table. The header is added only when the section differs from the
    // previous row's, so a run of rows such as those of "View" shares a single "[View]" line.
    for (const KeyCase& row : keyCases) {
        if (section != QLatin1String(row.section)) {
            section = QLatin1String(row.section);
            text += "[" + section.toUtf8() + "]\n";
        }
        text += QByteArray(row.key) + "=" + row.stored.toUtf8() + "\n";
    }
    morvallin::test::writeFileBytes(FileName(), text);

    // Created after the file is written, so that its content is there whichever moment TOptions
    // chooses to load it.
    const TOptions options(FileName(), TOptions::TStorage::Direct);
    for (const KeyCase& row : keyCases)
        ExpectSameValue(row.get(options), row.storedValue, RowName(row));
}

TEST_F(OptionsTest, EverySetterStoresUnderItsKeyAtOnce)
{
    TOptions options(FileName(), TOptions::TStorage::Direct);
    // One TOptions object serves all rows, so each setter also has to work on a file that already
    // holds the keys of the rows before it.
    for (const KeyCase& row : keyCases) {
        // DefaultRemindSoundFile has an empty function here; calling it would throw
        // std::bad_function_call.
        if (!row.set)
            continue;
        row.set(options);
        // Opened anew for each row while options is still alive, without WriteBack: the text must
        // already be on disk when the setter returns.
        const TIniFile file(FileName());
        // The fallback "<missing>" equals no stored text of the table, so a key that was not
        // written cannot pass for one that was.
        EXPECT_EQ(
            file.ReadString(QLatin1String(row.section), QLatin1String(row.key), QStringLiteral("<missing>")),
            row.stored)
            << RowName(row).toStdString();
    }
}

TEST_F(OptionsTest, ValuesThatDoNotConvertReadAsDefaults)
{
    // An unreadable number, an empty flag, an unreadable time and an unreadable fraction, each
    // under a key whose default is known. The last entry is the opposite case, a text that does
    // convert.
    morvallin::test::writeFileBytes(FileName(),
        "[View]\nNavBarWidth=wide\nShowToolbar=\n[Calendar]\nWorkStart=soon\n"
        "TodayEventWidthPercent=half\n[General]\nCheckForUpdatesNextDate=$B40A\n");
    const TOptions options(FileName(), TOptions::TStorage::Direct);
    EXPECT_EQ(options.GetNavBarWidth(), 196);
    // The default is true, so an empty value is not taken as false.
    EXPECT_TRUE(options.GetShowToolbar());
    EXPECT_DOUBLE_EQ(options.GetWorkStart(), 8.0 / 24);
    EXPECT_DOUBLE_EQ(options.GetTodayEventWidthPercent(), 0.6);
    // $B40A is 11 * 4096 + 4 * 256 + 0 * 16 + 10 = 46090.
    EXPECT_DOUBLE_EQ(options.GetCheckForUpdatesNextDate(), 46090.0); // hexadecimal is read as well
}

TEST_F(OptionsTest, TodayEventWidthIsReadWithinItsBoundsAndWrittenAsGiven)
{
    // Each pair is the value stored and the value read. The first two lie outside the bounds 0.1
    // and 0.9 and are pulled to the nearer one, the next two lie exactly on them, and 0.42 passes
    // unchanged.
    const std::pair<double, double> cases[] = {{1.5, 0.9}, {0.05, 0.1}, {0.1, 0.1}, {0.9, 0.9}, {0.42, 0.42}};
    TOptions options(FileName(), TOptions::TStorage::Direct);
    for (const auto& [stored, read] : cases) {
        options.SetTodayEventWidthPercent(stored);
        EXPECT_DOUBLE_EQ(options.GetTodayEventWidthPercent(), read) << stored;
        // The file keeps what was given, so the limit is applied on reading: after 1.5 is set the
        // getter answers 0.9 while the key still holds 1.5.
        EXPECT_DOUBLE_EQ(
            TIniFile(FileName())
                .ReadFloat(QStringLiteral("Calendar"), QStringLiteral("TodayEventWidthPercent"), 0),
            stored);
    }
}

TEST_F(OptionsTest, WritingTheDefaultInterfaceSchemeRemovesTheKey)
{
    TOptions options(FileName(), TOptions::TStorage::Direct);
    // A scheme other than the default is stored first, so that the key exists and its removal can
    // be seen.
    options.SetInterfaceScheme(2);
    EXPECT_TRUE(TIniFile(FileName()).ValueExists(QStringLiteral("View"), QStringLiteral("InterfaceScheme")));
    options.SetInterfaceScheme(TOptions::DefaultInterfaceScheme);
    EXPECT_FALSE(TIniFile(FileName()).ValueExists(QStringLiteral("View"), QStringLiteral("InterfaceScheme")));
    // With the key gone the getter falls back to the default, so the caller sees the value just
    // set although nothing is stored.
    EXPECT_EQ(options.GetInterfaceScheme(), TOptions::DefaultInterfaceScheme);
}

TEST_F(OptionsTest, NonWorkdaysAreTheRestOfTheWeek)
{
    TOptions options(FileName(), TOptions::TStorage::Direct);
    // A set of days is a sum of one bit per day, from 2 to 128. The default workdays are 62 = 2 +
    // 4 + 8 + 16 + 32, and the whole week is 254, which leaves 254 - 62 = 192 = 64 + 128.
    EXPECT_EQ(options.GetNonWorkdays(), 192); // Saturday and Sunday
    // The sum is 126, so only 128 is left over. The bit of value 1 belongs to no day and must not
    // turn up in the result.
    options.SetWorkdays(2 | 4 | 8 | 16 | 32 | 64);
    EXPECT_EQ(options.GetNonWorkdays(), 128);
}

// The in-memory file of a removable medium.

TEST_F(OptionsTest, InMemoryFileIsWrittenOnlyWhenItsTextChanged)
{
    const QByteArray original = "[General]\nMinimizeOnClose=1\n[Contact]\nEnterAddressOrder=Street\n";
    morvallin::test::writeFileBytes(FileName(), original);
    // Equal bytes alone would not show that the file was left untouched, as it could have been
    // rewritten with the same text; the time of the last change is compared as well.
    const QDateTime written = QFileInfo(FileName()).lastModified();

    TOptions options(FileName(), TOptions::TStorage::InMemory);
    options.SetMinimizeOnClose(true); // the same value
    // A difference in letter case does not count as a change, so "Street" stays in the file as it
    // was.
    options.SetEnterAddressOrder("STREET"); // a change of letter case only
    options.WriteBack();
    EXPECT_EQ(morvallin::test::readFileBytes(FileName()), original);
    EXPECT_EQ(QFileInfo(FileName()).lastModified(), written);

    options.SetNavBarWidth(300);
    // InMemory storage keeps even a real change to itself until WriteBack, unlike Direct, which
    // stores it at once.
    EXPECT_EQ(morvallin::test::readFileBytes(FileName()), original) << "written before the end";
    options.WriteBack();
    EXPECT_EQ(
        TIniFile(FileName()).ReadInteger(QStringLiteral("View"), QStringLiteral("NavBarWidth"), 0), 300);
}

TEST_F(OptionsTest, AFileThatCannotBeWrittenKeepsTheSettingsInMemoryAndSaysSoOnce)
{
    // A folder where the file should be: no write can replace it.
    ASSERT_TRUE(QDir().mkpath(FileName()));
    // The handler keeps a reference to this list, so it has to be taken away again before the list
    // goes out of scope.
    QStringList told;
    TOptions::SetWriteFailureHandler([&told](const QString& fileName) { told << fileName; });
    {
        // The object lives in a block of its own so that its destructor runs while the handler is
        // still set. A second notice from there would end up in the list and fail the comparison
        // below.
        TOptions options(FileName(), TOptions::TStorage::Direct);
        options.SetNavBarWidth(300);
        options.SetShowToolbar(false);
        options.WriteBack();
        // The values set are still answered although none of them could be stored.
        EXPECT_EQ(options.GetNavBarWidth(), 300);
        EXPECT_FALSE(options.GetShowToolbar());
    }
    TOptions::SetWriteFailureHandler({});
    // Two setters and WriteBack had nowhere to write, yet the file is named a single time.
    EXPECT_EQ(told, QStringList {FileName()});
    EXPECT_TRUE(QFileInfo(FileName()).isDir());
}

TEST_F(OptionsTest, EndOfFirstRunClearsFirstTimeToUse)
{
    TOptions* options = TOptions::GetInstance();
    ASSERT_NE(options, nullptr);
    // The argument false asks for the instance without creating one. While one exists, both calls
    // answer the same object.
    EXPECT_EQ(TOptions::GetInstance(false), options);
    EXPECT_TRUE(options->GetFirstTimeToUse());

    // ShutDown frees the instance and ends the first run: FirstTimeToUse is true before it and is
    // read as false by the instance created afterwards.
    TOptions::ShutDown();
    EXPECT_EQ(TOptions::GetInstance(false), nullptr);
    EXPECT_FALSE(TOptions::GetInstance()->GetFirstTimeToUse());
    // Leaves no shared instance behind for the next test, whose program folders are different
    // ones.
    TOptions::ShutDown();
}

} // namespace

namespace
{

TEST_F(OptionsTest, PasswordGeneratorOptionsAreOneRecord)
{
    TOptions options(FileName(), TOptions::TStorage::Direct);
    const TPasswordGeneratorOptions defaults = options.GetPasswordGeneratorOptions();
    EXPECT_EQ(defaults.Length, 8);
    EXPECT_TRUE(defaults.IncludeUppercase && defaults.IncludeLowercase && defaults.IncludeDigit);
    EXPECT_EQ(defaults.MinNumberOfDigits, 1);
    EXPECT_FALSE(defaults.IncludeSpecialCharacters);
    EXPECT_TRUE(defaults.ExcludeSimilarCharacters);

    // The values follow the order of the struct's members, in which IncludeLowercase comes before
    // IncludeUppercase: the first false is lowercase and the true after it uppercase. The file
    // lists these two the other way round. Uppercase keeps its default; the other six members
    // differ from theirs.
    const TPasswordGeneratorOptions changed {16, false, true, false, 3, true, false};
    options.SetPasswordGeneratorOptions(changed);
    // The whole section is compared, including the order of its lines, so an additional or missing
    // key fails too.
    EXPECT_EQ(TIniFile(FileName()).ReadSectionValues(QStringLiteral("PasswordGenerator")),
        QStringList({"PasswordLength=16", "IncludeUppercase=1", "IncludeLowercase=0", "IncludeDigit=0",
            "MinNumberOfDigits=3", "IncludeSpecialCharacters=1", "ExcludeSimilarCharacters=0"}));
    const TPasswordGeneratorOptions read = options.GetPasswordGeneratorOptions();
    EXPECT_EQ(read.Length, 16);
    EXPECT_FALSE(read.IncludeLowercase);
    EXPECT_TRUE(read.IncludeUppercase);
    EXPECT_FALSE(read.IncludeDigit);
    EXPECT_EQ(read.MinNumberOfDigits, 3);
    EXPECT_TRUE(read.IncludeSpecialCharacters);
    EXPECT_FALSE(read.ExcludeSimilarCharacters);
}

} // namespace

namespace
{

// What a row reads as on an empty file.
template <class T> T RowDefault(const TOptionRow<T>& row)
{
    // LocalDefault, where a row has one, is a function and wins over the fixed Default. It is for
    // defaults that are known only at run time.
    return row.LocalDefault ? row.LocalDefault() : row.Default;
}

TDateTime RowDefault(const TTimeOptionRow& row)
{
    // Time rows have a type of their own and are read from Default alone, so this overload is
    // needed beside the template.
    return row.Default;
}

// A value other than the default that the row reads back as written.
bool OtherValue(const TOptionRow<bool>& row)
{
    return !RowDefault(row);
}

int OtherValue(const TOptionRow<int>& row)
{
    // One more than the default, so the row must accept that number unchanged for the round trip
    // to hold.
    return RowDefault(row) + 1;
}

double OtherValue(const TOptionRow<double>& row)
{
    // Min below Max means that the row limits its value. A quarter of the way up lies inside:
    // bounds of 0.1 and 0.9 give 0.1 + 0.8 / 4 = 0.3. Without bounds, the default plus 0.25 is
    // used.
    if (row.Min < row.Max)
        return row.Min + (row.Max - row.Min) / 4; // inside the clamp
    return RowDefault(row) + 0.25;
}

QString OtherValue(const TOptionRow<QString>& row)
{
    // Appending a letter gives a different text even when the default is empty.
    return RowDefault(row) + QStringLiteral("x");
}

TDateTime OtherValue(const TTimeOptionRow& row)
{
    return row.Default + 1.0 / 24; // whole minutes survive the "hh:nn:ss" text
}

TEST_F(OptionsTest, EveryRowOfTheTableReadsItsDefaultAndRoundTripsUnderItsOwnKey)
{
    TOptions options(FileName(), TOptions::TStorage::Direct);
    QSet<QString> keys;
    for (const TOptionRowRef& ref : AllOptionRows()) {
        // Each table entry refers to one of several row types. The generic lambda is compiled for
        // each of them, and RowDefault, OtherValue, Read and Write are resolved by that type.
        std::visit(
            [&](const auto* row) {
                const QString section = QLatin1String(row->Section);
                const QString name = QLatin1String(row->Name);
                const std::string where = QStringLiteral("[%1] %2").arg(section, name).toStdString();
                // Lower case, so that two rows whose names differ only in letter case are caught
                // as sharing one key.
                const QString key = (section + QLatin1Char('/') + name).toLower();
                EXPECT_FALSE(keys.contains(key)) << "two rows share " << where;
                keys.insert(key);
                EXPECT_EQ(options.Read(*row), RowDefault(*row)) << where;
                // The options object is the same for all rows, so this also fails if an earlier
                // row was written under this row's key.
                EXPECT_FALSE(TIniFile(FileName()).ValueExists(section, name)) << where;

                const auto value = OtherValue(*row);
                // With equal values the round trip below would prove nothing. A failure leaves
                // only this call of the lambda, and the loop goes on with the next row.
                ASSERT_NE(value, RowDefault(*row)) << where;
                options.Write(*row, value);
                EXPECT_TRUE(TIniFile(FileName()).ValueExists(section, name)) << where;
                // A fraction may lose its last digits on the way through text, so it is compared
                // with a tolerance. The test also holds for the const type that decltype gives
                // here.
                if constexpr (std::is_floating_point_v<decltype(value)>)
                    EXPECT_NEAR(options.Read(*row), value, 1e-9) << where;
                else
                    EXPECT_EQ(options.Read(*row), value) << where;
            },
            ref);
    }
}

} // namespace
