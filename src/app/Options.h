#pragma once

#include "CalendarOptions.h"
#include "DateTime.h"
#include "OptionsTable.h"
#include "RecordNotSaved.h"
#include "qrIniFiles.h"
#include "qrPasswordGenerator.h"
#include "qrTipOfTheDayIntf.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

class TMRUFileList;

// A font with its colour, as the settings keep them; an invalid colour is the theme's text colour.
struct TFontSetting {
    QFont Font;
    QColor Color;
};

// The fonts of the settings, each named after its key.
enum class TFontKey {
    DefaultCommentFont,
    DefaultNoteFont,
    DefaultDiaryFont,
    FolderFont,
    RecordDetailsFont,
    RecordListFont,
    CalendarFont, // read only
    DefaultStickyNoteFont,
};

// Where a window stood: its state (0 normal, 2 maximised) and its bounds in the normal state.
struct TFormBounds {
    static constexpr int Normal = 0;
    static constexpr int Maximized = 2;

    int State = Normal;
    int Left = -1;
    int Top = -1;
    int Width = -1;
    int Height = -1;
};

// The program's own settings, those of the installation rather than of a data file, kept in the
// settings file (TAppInfo::GetOptionsFileName). Each getter reads the file anew, so a setter's value is
// seen by the next getter; a missing or unreadable value reads as its default. The settings announce
// no change themselves: whoever changes them tells TOptionsNotificationMgr.
//
// A settings file on a removable medium is held in memory and written back by WriteBack, and only when
// its text changed; elsewhere every write goes to the file at once, and a file that cannot be written
// raises no error out of the setter: from then on the settings are held in memory, used as set and
// not written again, and the write-failure handler is told once.
class TOptions : public ITipsOptions, public ICalendarOptions
{
public:
    enum class TStorage { Direct, InMemory };

    // The interface colour scheme that the default follows: with no desktop visual style to follow,
    // the scheme of the blue style.
    static constexpr int DefaultInterfaceScheme = 4;

    // Told, once per settings object, the name of a settings file that cannot be written.
    using TWriteFailureHandler = std::function<void(const QString& fileName)>;
    // Answers the handler it replaces.
    static TWriteFailureHandler SetWriteFailureHandler(TWriteFailureHandler handler);

    // The singleton on the settings file; null when it does not exist and createIfMissing is false.
    static TOptions* GetInstance(bool createIfMissing = true);
    // The end of the program: FirstTimeToUse becomes false, an in-memory file is written back, and the
    // singleton is freed. Raises EIniFileException when the file cannot be written.
    static void ShutDown();

    TOptions(const QString& fileName, TStorage storage);
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;
    virtual ~TOptions();

    // Writes an in-memory file back when its text differs, letter case ignored, from the text read.
    void WriteBack();
    // While held, the settings file is read as it was when the hold began, with the writes made here
    // since (TSettingsSnapshot).
    void SetReadsHeld(bool held);
    // While reads are held, a number that stays the same as long as the getters' answers do, and that
    // no other hold or settings object ever had: a reader may keep what it derived under it. 0 while
    // reads are not held, when the files may change at any moment.
    quint64 GetHeldRevision() const { return heldRevision_; }

    // A key of the table by its row (OptionsTable.h), T being bool, int, double or QString; the named
    // operations below stand on these. Reading and writing behave as the named operations describe.
    template <class T> T Read(const TOptionRow<T>& row) const;
    template <class T> void Write(const TOptionRow<T>& row, const std::type_identity_t<T>& value);
    TDateTime Read(const TTimeOptionRow& row) const;
    void Write(const TTimeOptionRow& row, TDateTime value);

    // General
    bool GetMinimizeToSystemTray() const;
    void SetMinimizeToSystemTray(bool value);
    bool GetMinimizeOnClose() const;
    void SetMinimizeOnClose(bool value);
    bool GetRequireLoginFromMinimum() const;
    void SetRequireLoginFromMinimum(bool value);
    bool GetFirstTimeToUse() const;
    void SetFirstTimeToUse(bool value);
    bool GetCheckForUpdatesAtStartup() const;
    void SetCheckForUpdatesAtStartup(bool value);
    // A date; the null date when none. Stored as its whole day number.
    TDateTime GetCheckForUpdatesNextDate() const;
    void SetCheckForUpdatesNextDate(TDateTime value);

    // View
    int GetNavBarSplitterPosition() const;
    void SetNavBarSplitterPosition(int value);
    int GetNavBarWidth() const;
    void SetNavBarWidth(int value);
    bool GetShowStatusBar() const;
    void SetShowStatusBar(bool value);
    bool GetShowToolbar() const;
    void SetShowToolbar(bool value);
    int GetInterfaceScheme() const;
    // Writing the default removes the key, so that the default is followed again.
    void SetInterfaceScheme(int value);

    // Contact
    int GetDefaultContactTitleOrder() const;
    void SetDefaultContactTitleOrder(int value);
    int GetDefaultEngFullNameOrder() const;
    void SetDefaultEngFullNameOrder(int value);
    int GetDefaultRemindAnniversaryBeforeDays() const;
    void SetDefaultRemindAnniversaryBeforeDays(int value);
    int GetDefaultRemindBirthdayBeforeDays() const;
    void SetDefaultRemindBirthdayBeforeDays(int value);
    QString GetEnterAddressOrder() const;
    void SetEnterAddressOrder(const QString& value);
    // Contact keys whose defaults come from the language's local data; those without a setter are
    // never written by the program.
    QString GetAbbrArithmetic() const;
    QString GetSurnameManager() const;
    QString GetDefaultCountry() const;
    void SetDefaultCountry(const QString& value);
    int GetDefaultFullNameOrder() const;
    void SetDefaultFullNameOrder(int value);
    int GetEnterContactNameKind() const;
    void SetEnterContactNameKind(int value);
    int GetEnterPartialNameOrder() const;
    void SetEnterPartialNameOrder(int value);
    // Captions of the instant-messenger fields 1 to 4.
    QString GetIMTitle(int number) const;
    QString GetIM1Title() const { return GetIMTitle(1); }
    QString GetIM2Title() const { return GetIMTitle(2); }
    QString GetIM3Title() const { return GetIMTitle(3); }
    QString GetIM4Title() const { return GetIMTitle(4); }
    bool GetSupportsPHS() const;

    // Calendar
    int GetFirstDayOfWeek() const override;
    void SetFirstDayOfWeek(int value);
    // The stored rule, or the locale's rule when 0 is stored.
    int GetFirstWeekOfYear() const override;
    void SetFirstWeekOfYear(int value);
    TWeekDaySet GetWorkdays() const override;
    void SetWorkdays(TWeekDaySet value);
    TWeekDaySet GetNonWorkdays() const override;
    // Times of day.
    TDateTime GetWorkStart() const;
    void SetWorkStart(TDateTime value);
    TDateTime GetWorkFinish() const;
    void SetWorkFinish(TDateTime value);
    // Read within 0.1 to 0.9; written as given.
    double GetTodayEventWidthPercent() const;
    void SetTodayEventWidthPercent(double value);
    int GetShowLunarOption() const;
    void SetShowLunarOption(int value);

    // The spare calendar, a calendar GUID in braces. The text is empty whenever the language does not
    // allow every calendar to be used.
    QString GetSpareCalendarText() const;
    void SetSpareCalendarText(const QString& value);
    bool HasSpareCalendar() const override;
    QUuid GetSpareCalendarID() const override;
    void SetSpareCalendarID(const QUuid& value);
    // Needs the calendars of the open data file (SetCalendarLookup); null without them.
    TCalendar* GetSpareCalendar() const override;
    // Null clears the setting.
    void SetSpareCalendar(const TCalendar* calendar);
    bool GetAllowUseAllCalendars() const override;
    // The calendar manager serves the calendars while it exists; null when it ends. Not owned.
    void SetCalendarLookup(const ICalendarLookup* lookup);

    // EventTask
    QString GetDefaultRemindSoundFile() const;

    // Fonts: the raw font text, and the font it stands for. An empty text stands for the desktop's
    // interface font, and for CalendarFont for Tahoma 8 points; writing CalendarFont is an assertion
    // failure.
    QString ReadFont(TFontKey key) const;
    void WriteFont(TFontKey key, const QString& text);
    TFontSetting GetFont(TFontKey key) const;
    void SetFont(TFontKey key, const TFontSetting& font);
    // The same under each key's own name (ReadFolderFont, SetFolderFont, ...); CalendarFont is only read.
    // clang-format off
#define KO_OPTIONS_FONT_READERS(key) \
    QString Read##key() const { return ReadFont(TFontKey::key); } \
    TFontSetting Get##key() const { return GetFont(TFontKey::key); }
#define KO_OPTIONS_FONT_OPERATIONS(key) \
    KO_OPTIONS_FONT_READERS(key) \
    void Write##key(const QString& text) { WriteFont(TFontKey::key, text); } \
    void Set##key(const TFontSetting& font) { SetFont(TFontKey::key, font); }
    // clang-format on
    KO_OPTIONS_FONT_OPERATIONS(DefaultCommentFont)
    KO_OPTIONS_FONT_OPERATIONS(DefaultNoteFont)
    KO_OPTIONS_FONT_OPERATIONS(DefaultDiaryFont)
    KO_OPTIONS_FONT_OPERATIONS(FolderFont)
    KO_OPTIONS_FONT_OPERATIONS(RecordDetailsFont)
    KO_OPTIONS_FONT_OPERATIONS(RecordListFont)
    KO_OPTIONS_FONT_OPERATIONS(DefaultStickyNoteFont)
    KO_OPTIONS_FONT_READERS(CalendarFont)
#undef KO_OPTIONS_FONT_OPERATIONS
#undef KO_OPTIONS_FONT_READERS

    // StickyNote: an empty or unreadable colour text reads as pale yellow.
    QColor GetDefaultStickyNoteBackColor() const;
    void SetDefaultStickyNoteBackColor(const QColor& value);

    // TipOfTheDay
    bool GetShowTipsAtStartup() const override;
    void SetShowTipsAtStartup(bool value) override;
    int GetCurrTipIndex() const override;
    void SetCurrTipIndex(int value) override;

    // Dialog: whether to ask before the action.
    bool GetDeleteEventInCalendarConfirmation() const;
    void SetDeleteEventInCalendarConfirmation(bool value);
    bool GetDeleteRecordConfirmation() const;
    void SetDeleteRecordConfirmation(bool value);
    bool GetDeleteRecordInEditFormConfirmation() const;
    void SetDeleteRecordInEditFormConfirmation(bool value);
    bool GetMinToTrayIconPrompt() const;
    void SetMinToTrayIconPrompt(bool value);
    bool GetDeleteInStickyNoteFormConfirmation() const;
    void SetDeleteInStickyNoteFormConfirmation(bool value);

    // PasswordGenerator, read and written together.
    TPasswordGeneratorOptions GetPasswordGeneratorOptions() const;
    void SetPasswordGeneratorOptions(const TPasswordGeneratorOptions& value);

    // Portable mode: the marker file lies beside the program; stored paths are then relative to the
    // program's folder where they lie inside it.
    static bool IsPortableEdition();

    // FormBounds, one entry per window class name. An entry that does not hold exactly five
    // comma-separated parts reads as state 0 and -1 for the rest; a part that is no integer reads -1.
    TFormBounds ReadFormBounds(const QString& name) const;
    void WriteFormBounds(const QString& name, const TFormBounds& bounds);

    // RecentFiles: the list's key prefix followed by 1 up to its maximum. Loading skips empty
    // values; saving deletes the keys beyond the list's entries.
    void LoadRecentFiles(TMRUFileList& list) const;
    void SaveRecentFiles(const TMRUFileList& list);

    // RecordsNotSaved: the records an end from outside could not save, kept until a start has told the user
    // of them. Adding keeps those not yet told before the new ones; reading answers all of them in that
    // order; forgetting, once they are told, erases them.
    void AddRecordsNotSaved(const QList<TRecordNotSaved>& records);
    QList<TRecordNotSaved> ReadRecordsNotSaved() const;
    void ForgetRecordsNotSaved();

    // Backup folders, made when missing; the default folder when the stored one cannot be made.
    QString GetBackupPath() const;
    void SetBackupPath(const QString& path);
    QString GetAutoBackupPath() const;
    void SetAutoBackupPath(const QString& path);

    // Starting with the desktop session: an autostart entry named after the product name, starting
    // the program with "/startup". One named after the version information's product name counts too.
    static bool GetRunAtStartup();
    static void SetRunAtStartup(bool value);

    // Reminder
    int GetReminderSnoozeMinutes() const;
    void SetReminderSnoozeMinutes(int value);
    bool GetRemindersWindowAlwaysOnTop() const;
    void SetRemindersWindowAlwaysOnTop(bool value);

private:
    // In portable mode a path inside the program's folder is stored relative to it.
    static QString ToStoredPath(const QString& path);
    static QString FromStoredPath(const QString& stored);
    QString ReadBackupFolder(const TOptionRow<QString>& row, const QString& defaultFolder) const;
    // Runs a write on the file; when the file cannot be written, holds the settings in memory from
    // then on and runs it there.
    void Change(const std::function<void(TCustomIniFile&)>& write);

    std::unique_ptr<TCustomIniFile> file_;
    // The same file when it is held in memory, with its text as read.
    TMemIniFile* memFile_ = nullptr;
    QString snapshot_;
    // False once a write failed: the settings are then kept only until the program ends.
    bool writable_ = true;
    const ICalendarLookup* calendarLookup_ = nullptr;
    quint64 heldRevision_ = 0;
};

// What a reader derives from the settings, kept while they are held at the same revision (see
// TOptions::GetHeldRevision) and derived anew on every call otherwise.
template <class T> class TDerivedFromOptions
{
public:
    template <class TDerive> const T& Get(const TOptions& options, TDerive&& derive)
    {
        const quint64 revision = options.GetHeldRevision();
        if (revision == 0 || revision != revision_) {
            value_ = derive(options);
            revision_ = revision;
        }
        return value_;
    }

private:
    quint64 revision_ = 0;
    T value_ {};
};
