/*
 * Keeps the program's settings as typed rows over one ini file object, which either writes at once
 * or holds changes in memory until ShutDown. A getter hands its row to Read, which gives the
 * stored value or the row's default; a setter hands it to Write, which goes through Change.
 * Because changes share that one path, it can renew the held revision and, when the file refuses a
 * write, carry on with a copy in memory for the rest of the run. The calendar, folder and font
 * getters turn stored text into objects or paths on each call.
 */
#include "Options.h"

#include "AppInfo.h"
#include "Local.h"
#include "qrColorText.h"
#include "qrFileUtils.h"
#include "qrFontUtils.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{

// Null until a GetInstance call that may create the object, and null again once ShutDown has moved
// it out.
std::unique_ptr<TOptions> theInstance;

TLocal& Local()
{
    return *TLocal::GetInstance();
}

// A default from the language's local data.
template <auto getter> auto FromLocal()
{
    // The getter is a template argument, so each one yields its own function without parameters,
    // whose address a row can hold. TLocal is asked only when a default is needed, so the defaults
    // follow a language switch without a change to the table.
    return (Local().*getter)();
}

constexpr const char* General = "General";
constexpr const char* View = "View";
constexpr const char* Contact = "Contact";
constexpr const char* Calendar = "Calendar";
constexpr const char* EventTask = "EventTask";
constexpr const char* TipOfTheDay = "TipOfTheDay";
constexpr const char* Dialog = "Dialog";
constexpr const char* Reminder = "Reminder";
constexpr const char* Font = "Font";
constexpr const char* StickyNote = "StickyNote";
constexpr const char* PasswordGenerator = "PasswordGenerator";

// Must stand before the table: objects in one source file are initialised in order of definition,
// and the password rows copy their defaults from its members.
const TPasswordGeneratorOptions PasswordDefaults;

// The table of keys.
const TOptionRow<bool> MinimizeToSystemTray {General, "MinimizeToSystemTray", true};
const TOptionRow<bool> MinimizeOnClose {General, "MinimizeOnClose", false};
const TOptionRow<bool> RequireLoginFromMinimum {General, "RequireLoginFromMinimum", false};
const TOptionRow<bool> FirstTimeToUse {General, "FirstTimeToUse", true};
const TOptionRow<bool> CheckForUpdatesAtStartup {General, "CheckForUpdatesAtStartup", true};
// Backup folders; empty for the default folder. Stored relative to the program's folder in portable mode.
const TOptionRow<QString> BackupPath {General, "BackupPath"};
const TOptionRow<QString> AutoBackupPath {General, "AutoBackupPath"};
// A whole day number.
const TOptionRow<int> CheckForUpdatesNextDate {General, "CheckForUpdatesNextDate", int(NullDate)};
const TOptionRow<int> NavBarSplitterPosition {View, "NavBarSplitterPosition", 7};
const TOptionRow<int> NavBarWidth {View, "NavBarWidth", 196};
const TOptionRow<bool> ShowStatusBar {View, "ShowStatusBar", true};
const TOptionRow<bool> ShowToolbar {View, "ShowToolbar", true};
const TOptionRow<int> InterfaceScheme {View, "InterfaceScheme", TOptions::DefaultInterfaceScheme};
const TOptionRow<int> DefaultContactTitleOrder {Contact, "DefaultContactTitleOrder", 1};
const TOptionRow<int> DefaultEngFullNameOrder {Contact, "DefaultEngFullNameOrder", 1};
const TOptionRow<int> DefaultRemindAnniversaryBeforeDays {Contact, "DefaultRemindAnniversaryBeforeDays", 5};
const TOptionRow<int> DefaultRemindBirthdayBeforeDays {Contact, "DefaultRemindBirthdayBeforeDays", 5};
const TOptionRow<QString> EnterAddressOrder {Contact, "EnterAddressOrder"};
// The empty braces only fill the place of the fixed default; DefaultOf does not look at it while
// the row has a function for the local one.
const TOptionRow<QString> AbbrArithmetic {
    Contact, "AbbrArithmetic", {}, &FromLocal<&TLocal::GetDefaultAbbrArithmetic>};
const TOptionRow<QString> SurnameManager {
    Contact, "SurnameManager", {}, &FromLocal<&TLocal::GetDefaultSurnameManager>};
const TOptionRow<QString> DefaultCountry {
    Contact, "DefaultCountry", {}, &FromLocal<&TLocal::GetDefaultCountry>};
const TOptionRow<int> DefaultFullNameOrder {
    Contact, "DefaultFullNameOrder", {}, &FromLocal<&TLocal::GetDefaultFullNameOrder>};
const TOptionRow<int> EnterContactNameKind {
    Contact, "EnterContactNameKind", {}, &FromLocal<&TLocal::GetDefaultEnterContactNameKind>};
const TOptionRow<int> EnterPartialNameOrder {
    Contact, "EnterPartialNameOrder", {}, &FromLocal<&TLocal::GetDefaultEnterPartialNameOrder>};
// Index 0 belongs to title number 1; GetIMTitle does the subtraction.
const TOptionRow<QString> IMTitles[] = {
    {Contact, "IM1Title", {}, &FromLocal<&TLocal::GetDefaultIM1Title>},
    {Contact, "IM2Title", {}, &FromLocal<&TLocal::GetDefaultIM2Title>},
    {Contact, "IM3Title", {}, &FromLocal<&TLocal::GetDefaultIM3Title>},
    {Contact, "IM4Title", {}, &FromLocal<&TLocal::GetDefaultIM4Title>},
};
// A static member function already has a plain address, so this row needs no FromLocal.
const TOptionRow<bool> SupportsPHS {Contact, "SupportsPHS", {}, &TLocal::GetDefaultSupportsPHS};
const TOptionRow<int> FirstDayOfWeek {Calendar, "FirstDayOfWeek", 7};
// 0 follows the locale's rule.
const TOptionRow<int> FirstWeekOfYear {Calendar, "FirstWeekOfYear", 0};
const TOptionRow<int> Workdays {Calendar, "Workdays", DefaultWorkDays};
// Times are fractions of a day: 8.0 / 24 is about 0.3333 for 08:00, and 17.0 / 24 about 0.7083 for
// 17:00. The decimal point matters, because 8 / 24 in whole numbers would be 0.
const TTimeOptionRow WorkStart {Calendar, "WorkStart", 8.0 / 24};
const TTimeOptionRow WorkFinish {Calendar, "WorkFinish", 17.0 / 24};
// A fraction of one rather than a number out of 100. The last two values are the range that Read
// clamps to: a stored 1.5 reads as 0.9 and 0.05 as 0.1. Writing does not clamp, so the file may
// hold a value outside the range.
const TOptionRow<double> TodayEventWidthPercent {Calendar, "TodayEventWidthPercent", 0.6, nullptr, 0.1, 0.9};
const TOptionRow<int> ShowLunarOption {Calendar, "ShowLunarOption", 0};
const TOptionRow<QString> SpareCalendar {
    Calendar, "SpareCalendar", {}, &FromLocal<&TLocal::GetDefaultSpareCalendar>};
const TOptionRow<QString> DefaultRemindSoundFile {
    EventTask, "DefaultRemindSoundFile", QStringLiteral("Alarm.wav")};
// Font texts: an empty text stands for the font's default.
const TOptionRow<QString> DefaultCommentFont {Font, "DefaultCommentFont"};
const TOptionRow<QString> DefaultNoteFont {Font, "DefaultNoteFont"};
const TOptionRow<QString> DefaultDiaryFont {Font, "DefaultDiaryFont"};
const TOptionRow<QString> FolderFont {Font, "FolderFont"};
const TOptionRow<QString> RecordDetailsFont {Font, "RecordDetailsFont"};
const TOptionRow<QString> RecordListFont {Font, "RecordListFont"};
const TOptionRow<QString> CalendarFont {Font, "CalendarFont"};
const TOptionRow<QString> DefaultStickyNoteFont {StickyNote, "DefaultStickyNoteFont"};
// A colour text; an empty or unreadable one stands for pale yellow.
const TOptionRow<QString> DefaultStickyNoteBackColor {StickyNote, "DefaultStickyNoteBackColor"};
const TOptionRow<bool> ShowTipsAtStartup {TipOfTheDay, "ShowTipsAtStartup", true};
const TOptionRow<int> CurrTipIndex {TipOfTheDay, "CurrTipIndex", 0};
const TOptionRow<bool> DeleteEventInCalendarConfirmation {Dialog, "DeleteEventInCalendarConfirmation", true};
const TOptionRow<bool> DeleteRecordConfirmation {Dialog, "DeleteRecordConfirmation", true};
const TOptionRow<bool> DeleteRecordInEditFormConfirmation {
    Dialog, "DeleteRecordInEditFormConfirmation", true};
const TOptionRow<bool> MinToTrayIconPrompt {Dialog, "MinToTrayIconPrompt", true};
const TOptionRow<bool> DeleteInStickyNoteFormConfirmation {
    Dialog, "DeleteInStickyNoteFormConfirmation", true};
const TOptionRow<int> ReminderSnoozeMinutes {Reminder, "ReminderSnoozeMinutes", 5};
const TOptionRow<bool> RemindersWindowAlwaysOnTop {Reminder, "RemindersWindowAlwaysOnTop", false};
// The password generator's own member values are the defaults.
const TOptionRow<int> PasswordLength {PasswordGenerator, "PasswordLength", PasswordDefaults.Length};
const TOptionRow<bool> IncludeUppercase {
    PasswordGenerator, "IncludeUppercase", PasswordDefaults.IncludeUppercase};
const TOptionRow<bool> IncludeLowercase {
    PasswordGenerator, "IncludeLowercase", PasswordDefaults.IncludeLowercase};
const TOptionRow<bool> IncludeDigit {PasswordGenerator, "IncludeDigit", PasswordDefaults.IncludeDigit};
const TOptionRow<int> MinNumberOfDigits {
    PasswordGenerator, "MinNumberOfDigits", PasswordDefaults.MinNumberOfDigits};
const TOptionRow<bool> IncludeSpecialCharacters {
    PasswordGenerator, "IncludeSpecialCharacters", PasswordDefaults.IncludeSpecialCharacters};
const TOptionRow<bool> ExcludeSimilarCharacters {
    PasswordGenerator, "ExcludeSimilarCharacters", PasswordDefaults.ExcludeSimilarCharacters};

// Pale yellow: red FF, green FF, blue 99.
const QColor DefaultStickyNoteBackColorValue(0xFF, 0xFF, 0x99);

// Lets ReadFont and WriteFont serve every key without cases of their own. The switch has no
// default label, so a compiler can warn when a new key lacks its case; a value that matches none
// ends in the exception. The returned reference stays good for the whole run, as the rows are
// objects of this file.
const TOptionRow<QString>& FontRow(TFontKey key)
{
    switch (key) {
    case TFontKey::DefaultCommentFont:
        return DefaultCommentFont;
    case TFontKey::DefaultNoteFont:
        return DefaultNoteFont;
    case TFontKey::DefaultDiaryFont:
        return DefaultDiaryFont;
    case TFontKey::FolderFont:
        return FolderFont;
    case TFontKey::RecordDetailsFont:
        return RecordDetailsFont;
    case TFontKey::RecordListFont:
        return RecordListFont;
    case TFontKey::CalendarFont:
        return CalendarFont;
    case TFontKey::DefaultStickyNoteFont:
        return DefaultStickyNoteFont;
    }
    throw EAssertionFailed("a known font key", __FILE__, __LINE__);
}

// The font an empty font text stands for.
TFontSetting DefaultFont(TFontKey key)
{
    // Only the calendar has a face and size of its own. The default QColor is invalid, which
    // stands for no colour chosen.
    if (key == TFontKey::CalendarFont)
        return {QFont(QStringLiteral("Tahoma"), 8), QColor()};
    // The application's font is the desktop's interface font.
    return {QFont(), QColor()};
}

// The language's default wins over the fixed one. It is worked out on every read, even when the
// key is stored, because the ini methods take the default as an argument.
template <class T> T DefaultOf(const TOptionRow<T>& row)
{
    return row.LocalDefault ? row.LocalDefault() : row.Default;
}

} // namespace

// Gives the addresses of the rows as one list, built on the first call. Nothing gathers the rows
// by itself, so a row added to the table must be added here as well, and each messenger title has
// its own entry.
const std::vector<TOptionRowRef>& AllOptionRows()
{
    static const std::vector<TOptionRowRef> rows {&MinimizeToSystemTray, &MinimizeOnClose,
        &RequireLoginFromMinimum, &FirstTimeToUse, &CheckForUpdatesAtStartup, &BackupPath, &AutoBackupPath,
        &CheckForUpdatesNextDate, &NavBarSplitterPosition, &NavBarWidth, &ShowStatusBar, &ShowToolbar,
        &InterfaceScheme, &DefaultContactTitleOrder, &DefaultEngFullNameOrder,
        &DefaultRemindAnniversaryBeforeDays, &DefaultRemindBirthdayBeforeDays, &EnterAddressOrder,
        &AbbrArithmetic, &SurnameManager, &DefaultCountry, &DefaultFullNameOrder, &EnterContactNameKind,
        &EnterPartialNameOrder, &IMTitles[0], &IMTitles[1], &IMTitles[2], &IMTitles[3], &SupportsPHS,
        &FirstDayOfWeek, &FirstWeekOfYear, &Workdays, &WorkStart, &WorkFinish, &TodayEventWidthPercent,
        &ShowLunarOption, &SpareCalendar, &DefaultRemindSoundFile, &DefaultCommentFont, &DefaultNoteFont,
        &DefaultDiaryFont, &FolderFont, &RecordDetailsFont, &RecordListFont, &CalendarFont,
        &DefaultStickyNoteFont, &DefaultStickyNoteBackColor, &ShowTipsAtStartup, &CurrTipIndex,
        &DeleteEventInCalendarConfirmation, &DeleteRecordConfirmation, &DeleteRecordInEditFormConfirmation,
        &MinToTrayIconPrompt, &DeleteInStickyNoteFormConfirmation, &ReminderSnoozeMinutes,
        &RemindersWindowAlwaysOnTop, &PasswordLength, &IncludeUppercase, &IncludeLowercase, &IncludeDigit,
        &MinNumberOfDigits, &IncludeSpecialCharacters, &ExcludeSimilarCharacters};
    return rows;
}

namespace
{

// A static inside a function exists from its first use, so a handler can be set at any time, also
// before there is a settings object.
TOptions::TWriteFailureHandler& WriteFailureHandler()
{
    static TOptions::TWriteFailureHandler handler;
    return handler;
}

} // namespace

// Hands back the handler that was set before, so a caller can put it in place again afterwards. An
// empty handler means that a failed write is not reported.
TOptions::TWriteFailureHandler TOptions::SetWriteFailureHandler(TWriteFailureHandler handler)
{
    return std::exchange(WriteFailureHandler(), std::move(handler));
}

// Decides at creation how the settings are stored: on a removable drive changes gather in memory
// and reach the file in WriteBack, elsewhere each one goes to the file directly. With
// createIfMissing false the result may be null.
TOptions* TOptions::GetInstance(bool createIfMissing)
{
    if (!theInstance && createIfMissing) {
        const QString fileName = TAppInfo::GetOptionsFileName();
        const TStorage storage
            = TFileUtils::IsOnRemovableDrive(fileName) ? TStorage::InMemory : TStorage::Direct;
        theInstance = std::make_unique<TOptions>(fileName, storage);
    }
    return theInstance.get();
}

// Ends the shared settings object and can be called again without effect. Pointers obtained from
// GetInstance earlier are invalid after it returns.
void TOptions::ShutDown()
{
    if (!theInstance)
        return;
    // Moving the object into a local variable clears the shared pointer first and destroys the
    // object on return, also when a step below throws.
    const std::unique_ptr<TOptions> options = std::move(theInstance);
    // Must come before WriteBack, or settings held in memory would lose this change and the next
    // start would count as the first again.
    options->SetFirstTimeToUse(false);
    options->WriteBack();
}

// Direct storage leaves memFile_ unset, and that is how WriteBack tells the two kinds apart.
TOptions::TOptions(const QString& fileName, TStorage storage)
{
    if (storage == TStorage::Direct) {
        file_ = std::make_unique<TIniFile>(fileName);
        return;
    }
    auto memFile = std::make_unique<TMemIniFile>(fileName);
    // A second, non-owning pointer to the object that file_ owns, taken before the move empties
    // the local one. It gives access to the methods only the memory file has, and the two must be
    // replaced together.
    memFile_ = memFile.get();
    // The text as loaded, against which WriteBack later decides whether there is something to
    // write.
    snapshot_ = memFile->GetText();
    file_ = std::move(memFile);
}

TOptions::~TOptions() = default;

// Writes the settings held in memory to their file. Nothing happens with direct storage, after a
// failed write has cleared writable_, or when the text equals the snapshot apart from letter case,
// so an unchanged run leaves the file untouched.
void TOptions::WriteBack()
{
    if (!writable_ || memFile_ == nullptr || memFile_->GetText().compare(snapshot_, Qt::CaseInsensitive) == 0)
        return;
    memFile_->UpdateFile();
    // Taken anew so that a second call without further changes writes nothing.
    snapshot_ = memFile_->GetText();
}

namespace
{

// The last revision handed out, over all settings objects.
quint64 lastHeldRevision = 0;

} // namespace

// Starts or ends a hold on the file's content and marks it with a number. Each start takes a new
// number from the counter shared by all settings objects, so no two holds have the same one; 0
// means that nothing is held.
void TOptions::SetReadsHeld(bool held)
{
    file_->SetContentHeld(held);
    heldRevision_ = held ? ++lastHeldRevision : 0;
}

// Runs one change against the current file and survives a file that cannot be written. The routine
// may run twice, the second time on a new file object, so it must use only the file it is given
// and have no other effects that may not be repeated.
void TOptions::Change(const std::function<void(TCustomIniFile&)>& write)
{
    // A change during a hold makes the held content differ from what the old number stood for, so
    // it gets a new number, and this happens even if the write then fails.
    if (heldRevision_ != 0)
        heldRevision_ = ++lastHeldRevision;
    try {
        write(*file_);
    } catch (const EIniFileWriteError&) {
        // Only a file written at once fails here; one held in memory is written at the end.
        writable_ = false;
        // The name is read from the old file object, so the copy must be built before file_ is
        // replaced. Settings already in the file are loaded into the copy and stay readable.
        auto memFile = std::make_unique<TMemIniFile>(file_->FileName());
        memFile_ = memFile.get();
        file_ = std::move(memFile);
        // Repeats the change that failed, so the program sees its new value for the rest of the
        // run although WriteBack will not store it.
        write(*file_);
        // Called last, when the settings work again, and so the handler may read them. Later
        // writes go to memory, so the failure is normally reported once.
        if (WriteFailureHandler())
            WriteFailureHandler()(file_->FileName());
    }
}

// Rows

template <class T> T TOptions::Read(const TOptionRow<T>& row) const
{
    const QString section = QLatin1String(row.Section);
    const QString name = QLatin1String(row.Name);
    // The row's type picks the ini method while compiling, so a getter cannot read a key as
    // another type than its row declares. The fallback branch covers the number types, int and
    // double, which can have a range.
    if constexpr (std::is_same_v<T, bool>) {
        return file_->ReadBool(section, name, DefaultOf(row));
    } else if constexpr (std::is_same_v<T, QString>) {
        return file_->ReadString(section, name, DefaultOf(row));
    } else {
        T value;
        if constexpr (std::is_same_v<T, int>)
            value = file_->ReadInteger(section, name, DefaultOf(row));
        else
            value = file_->ReadFloat(section, name, DefaultOf(row));
        // A row has a range only when Min is below Max. Equal limits mean none, and the stored
        // number is returned as it is; the default is clamped like a stored value.
        return row.Min < row.Max ? std::clamp(value, row.Min, row.Max) : value;
    }
}

// The type is taken from the row alone, because std::type_identity_t keeps the value out of the
// deduction. The value is converted to it, which lets SetWorkdays pass a TWeekDaySet to an int
// row.
template <class T> void TOptions::Write(const TOptionRow<T>& row, const std::type_identity_t<T>& value)
{
    const QString section = QLatin1String(row.Section);
    const QString name = QLatin1String(row.Name);
    // Capturing by reference is enough, as Change runs the routine before it returns, even when it
    // has to run it a second time.
    Change([&](TCustomIniFile& file) {
        if constexpr (std::is_same_v<T, bool>)
            file.WriteBool(section, name, value);
        else if constexpr (std::is_same_v<T, QString>)
            file.WriteString(section, name, value);
        else if constexpr (std::is_same_v<T, int>)
            file.WriteInteger(section, name, value);
        else
            file.WriteFloat(section, name, value);
    });
}

// The template bodies stand in this source file, so other files can link only to the types listed
// here. A row of a new type needs a line for Read and one for Write.
template bool TOptions::Read(const TOptionRow<bool>&) const;
template int TOptions::Read(const TOptionRow<int>&) const;
template double TOptions::Read(const TOptionRow<double>&) const;
template QString TOptions::Read(const TOptionRow<QString>&) const;
template void TOptions::Write(const TOptionRow<bool>&, const bool&);
template void TOptions::Write(const TOptionRow<int>&, const int&);
template void TOptions::Write(const TOptionRow<double>&, const double&);
template void TOptions::Write(const TOptionRow<QString>&, const QString&);

// Time rows have their own overload because the ini file reads and writes them with separate time
// methods; they have neither a range nor a local default.
TDateTime TOptions::Read(const TTimeOptionRow& row) const
{
    return file_->ReadTime(QLatin1String(row.Section), QLatin1String(row.Name), row.Default);
}

// Goes through Change like the other writes, so a failed write and a hold are handled alike.
void TOptions::Write(const TTimeOptionRow& row, TDateTime value)
{
    Change([&](TCustomIniFile& file) {
        file.WriteTime(QLatin1String(row.Section), QLatin1String(row.Name), value);
    });
}

// General

// clang-format off
bool TOptions::GetMinimizeToSystemTray() const { return Read(MinimizeToSystemTray); }
void TOptions::SetMinimizeToSystemTray(bool value) { Write(MinimizeToSystemTray, value); }
bool TOptions::GetMinimizeOnClose() const { return Read(MinimizeOnClose); }
void TOptions::SetMinimizeOnClose(bool value) { Write(MinimizeOnClose, value); }
bool TOptions::GetRequireLoginFromMinimum() const { return Read(RequireLoginFromMinimum); }
void TOptions::SetRequireLoginFromMinimum(bool value) { Write(RequireLoginFromMinimum, value); }
bool TOptions::GetFirstTimeToUse() const { return Read(FirstTimeToUse); }
void TOptions::SetFirstTimeToUse(bool value) { Write(FirstTimeToUse, value); }
bool TOptions::GetCheckForUpdatesAtStartup() const { return Read(CheckForUpdatesAtStartup); }
void TOptions::SetCheckForUpdatesAtStartup(bool value) { Write(CheckForUpdatesAtStartup, value); }
TDateTime TOptions::GetCheckForUpdatesNextDate() const { return Read(CheckForUpdatesNextDate); }
// Drops the time of day to fit the whole-number row: 45000.75 is stored as 45000 and reads back as
// the start of that day.
void TOptions::SetCheckForUpdatesNextDate(TDateTime value)
    { Write(CheckForUpdatesNextDate, int(std::trunc(value))); }
// clang-format on

// View

// clang-format off
int TOptions::GetNavBarSplitterPosition() const { return Read(NavBarSplitterPosition); }
void TOptions::SetNavBarSplitterPosition(int value) { Write(NavBarSplitterPosition, value); }
int TOptions::GetNavBarWidth() const { return Read(NavBarWidth); }
void TOptions::SetNavBarWidth(int value) { Write(NavBarWidth, value); }
bool TOptions::GetShowStatusBar() const { return Read(ShowStatusBar); }
void TOptions::SetShowStatusBar(bool value) { Write(ShowStatusBar, value); }
bool TOptions::GetShowToolbar() const { return Read(ShowToolbar); }
void TOptions::SetShowToolbar(bool value) { Write(ShowToolbar, value); }
int TOptions::GetInterfaceScheme() const { return Read(InterfaceScheme); }
// clang-format on

void TOptions::SetInterfaceScheme(int value)
{
    // The default is stored as a missing key, so an installation that never chose another scheme
    // follows the program's default if that changes. The deletion counts as a change and takes the
    // same path as a write.
    if (value == InterfaceScheme.Default)
        Change([](TCustomIniFile& file) {
            file.DeleteKey(QLatin1String(InterfaceScheme.Section), QLatin1String(InterfaceScheme.Name));
        });
    else
        Write(InterfaceScheme, value);
}

// Contact

// clang-format off
int TOptions::GetDefaultContactTitleOrder() const { return Read(DefaultContactTitleOrder); }
void TOptions::SetDefaultContactTitleOrder(int value) { Write(DefaultContactTitleOrder, value); }
int TOptions::GetDefaultEngFullNameOrder() const { return Read(DefaultEngFullNameOrder); }
void TOptions::SetDefaultEngFullNameOrder(int value) { Write(DefaultEngFullNameOrder, value); }
int TOptions::GetDefaultRemindAnniversaryBeforeDays() const
    { return Read(DefaultRemindAnniversaryBeforeDays); }
void TOptions::SetDefaultRemindAnniversaryBeforeDays(int value)
    { Write(DefaultRemindAnniversaryBeforeDays, value); }
int TOptions::GetDefaultRemindBirthdayBeforeDays() const { return Read(DefaultRemindBirthdayBeforeDays); }
void TOptions::SetDefaultRemindBirthdayBeforeDays(int value)
    { Write(DefaultRemindBirthdayBeforeDays, value); }
QString TOptions::GetEnterAddressOrder() const { return Read(EnterAddressOrder); }
void TOptions::SetEnterAddressOrder(const QString& value) { Write(EnterAddressOrder, value); }
QString TOptions::GetAbbrArithmetic() const { return Read(AbbrArithmetic); }
QString TOptions::GetSurnameManager() const { return Read(SurnameManager); }
QString TOptions::GetDefaultCountry() const { return Read(DefaultCountry); }
void TOptions::SetDefaultCountry(const QString& value) { Write(DefaultCountry, value); }
int TOptions::GetDefaultFullNameOrder() const { return Read(DefaultFullNameOrder); }
void TOptions::SetDefaultFullNameOrder(int value) { Write(DefaultFullNameOrder, value); }
void TOptions::SetEnterContactNameKind(int value) { Write(EnterContactNameKind, value); }
int TOptions::GetEnterPartialNameOrder() const { return Read(EnterPartialNameOrder); }
void TOptions::SetEnterPartialNameOrder(int value) { Write(EnterPartialNameOrder, value); }
bool TOptions::GetSupportsPHS() const { return Read(SupportsPHS); }
// clang-format on

// Only the two name layouts exist: another value, stored or from the language's local data, reads as the
// local default, or as entering the name in parts when that is out of range too.
int TOptions::GetEnterContactNameKind() const
{
    const auto valid = [](int kind) { return kind == 0 || kind == 1; };
    const int kind = Read(EnterContactNameKind);
    if (valid(kind))
        return kind;
    // Read has already used the local default for a missing key, so this step matters for a stored
    // value out of range: a stored 5 with a local 1 gives 1, and a stored 5 with a local 3 gives
    // 0.
    const int local = DefaultOf(EnterContactNameKind);
    return valid(local) ? local : 0;
}

QString TOptions::GetIMTitle(int number) const
{
    // Titles are numbered from 1 to 4, the array from 0: number 3 reads IM3Title at index 2.
    QR_ASSERT(number >= 1 && number <= 4);
    return Read(IMTitles[number - 1]);
}

// Calendar

// clang-format off
int TOptions::GetFirstDayOfWeek() const { return Read(FirstDayOfWeek); }
void TOptions::SetFirstDayOfWeek(int value) { Write(FirstDayOfWeek, value); }
void TOptions::SetFirstWeekOfYear(int value) { Write(FirstWeekOfYear, value); }
TWeekDaySet TOptions::GetWorkdays() const { return TWeekDaySet(Read(Workdays)); }
void TOptions::SetWorkdays(TWeekDaySet value) { Write(Workdays, value); }
// Derived from the workdays on each call and not stored, so the two sets cannot drift apart.
TWeekDaySet TOptions::GetNonWorkdays() const { return TCalendarUtils::GetWeekendDays(GetWorkdays()); }
TDateTime TOptions::GetWorkStart() const { return Read(WorkStart); }
void TOptions::SetWorkStart(TDateTime value) { Write(WorkStart, value); }
TDateTime TOptions::GetWorkFinish() const { return Read(WorkFinish); }
void TOptions::SetWorkFinish(TDateTime value) { Write(WorkFinish, value); }
double TOptions::GetTodayEventWidthPercent() const { return Read(TodayEventWidthPercent); }
void TOptions::SetTodayEventWidthPercent(double value) { Write(TodayEventWidthPercent, value); }
int TOptions::GetShowLunarOption() const { return Read(ShowLunarOption); }
void TOptions::SetShowLunarOption(int value) { Write(ShowLunarOption, value); }
void TOptions::SetSpareCalendarText(const QString& value) { Write(SpareCalendar, value); }
bool TOptions::GetAllowUseAllCalendars() const { return Local().GetAllowUseAllCalendars(); }
// Only the pointer is kept, so the lookup must live as long as it is set here; null withdraws it,
// and GetSpareCalendar then returns null.
void TOptions::SetCalendarLookup(const ICalendarLookup* lookup) { calendarLookup_ = lookup; }
// clang-format on

int TOptions::GetFirstWeekOfYear() const
{
    // The stored 0 is never returned as such when the locale supplies the rule. Writing this
    // result back through the setter would therefore fix the current locale's rule in place of
    // following it.
    const int rule = Read(FirstWeekOfYear);
    return rule == 0 ? TCalendarUtils::GetLocaleFirstWeekOfYear() : rule;
}

QString TOptions::GetSpareCalendarText() const
{
    // Where the language data does not allow all calendars, the stored choice is hidden but not
    // erased, and it takes effect again once they do. The other spare calendar getters build on
    // this one and so obey the same rule.
    return GetAllowUseAllCalendars() ? Read(SpareCalendar) : QString();
}

// Text that cannot be read as a GUID counts as no spare calendar, the same as a hidden choice. Ask
// this before GetSpareCalendarID, which throws in that case.
bool TOptions::HasSpareCalendar() const
{
    QUuid guid;
    return TqrUtils::TryStringToGUID(GetSpareCalendarText(), guid);
}

// Throws EConvertError with the offending text when there is no readable GUID, so it never returns
// a made-up identifier.
QUuid TOptions::GetSpareCalendarID() const
{
    const QString text = GetSpareCalendarText();
    QUuid guid;
    if (!TqrUtils::TryStringToGUID(text, guid))
        throw EConvertError(QStringLiteral("'%1' is not a valid GUID value").arg(text));
    return guid;
}

void TOptions::SetSpareCalendarID(const QUuid& value)
{
    // QUuid gives lower-case digits, so the text is raised to upper case and stored in braces, in
    // one uniform form.
    SetSpareCalendarText(value.toString(QUuid::WithBraces).toUpper());
}

TCalendar* TOptions::GetSpareCalendar() const
{
    // Both tests come before the lookup: the first avoids a null pointer, the second the exception
    // of GetSpareCalendarID.
    if (calendarLookup_ == nullptr || !HasSpareCalendar())
        return nullptr;
    return calendarLookup_->FindByGUID(GetSpareCalendarID());
}

void TOptions::SetSpareCalendar(const TCalendar* calendar)
{
    // Clearing the choice needs no lookup, so it is handled before the assertion; only a real
    // calendar has to be translated into its GUID.
    if (calendar == nullptr) {
        SetSpareCalendarText(QString());
        return;
    }
    QR_ASSERT(calendarLookup_ != nullptr);
    SetSpareCalendarID(calendarLookup_->GetCalendarGUID(*calendar));
}

// Backup folders

QString TOptions::ReadBackupFolder(const TOptionRow<QString>& row, const QString& defaultFolder) const
{
    // An empty value counts as missing: it would otherwise name the root folder.
    const QString stored = Read(row);
    // Stored paths are turned back with the counterpart of the ToStoredPath call in the setters;
    // the default folder is already a usable path and skips this.
    QString folder = stored.isEmpty() ? defaultFolder : FromStoredPath(stored);
    // Callers can append a file name directly: "D:/Copies" becomes "D:/Copies/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The result of mkpath is not used, because the directory test on the next line decides. If
    // the folder cannot be made, for instance on a drive that is not connected, the default is
    // returned for this call and the stored choice stays for later.
    QDir().mkpath(folder);
    return QFileInfo(folder).isDir() ? folder : defaultFolder;
}

QString TOptions::GetBackupPath() const
{
    return ReadBackupFolder(BackupPath, TAppInfo::GetDefaultBackupFolder());
}

void TOptions::SetBackupPath(const QString& path)
{
    // Must pair with FromStoredPath in ReadBackupFolder, so the path is not written as it was
    // given.
    Write(BackupPath, ToStoredPath(path));
}

QString TOptions::GetAutoBackupPath() const
{
    const QString defaultFolder = TAppInfo::GetDefaultAutoBackupFolder();
    const QString folder = ReadBackupFolder(AutoBackupPath, defaultFolder);
    // ReadBackupFolder creates the folder it tries first, not the default it returns after a
    // failure, so the default is made here. When it exists already, mkpath changes nothing.
    if (folder == defaultFolder)
        QDir().mkpath(defaultFolder);
    return folder;
}

void TOptions::SetAutoBackupPath(const QString& path)
{
    Write(AutoBackupPath, ToStoredPath(path));
}

// EventTask

// clang-format off
QString TOptions::GetDefaultRemindSoundFile() const { return Read(DefaultRemindSoundFile); }
// clang-format on

// Fonts and StickyNote

// clang-format off
QString TOptions::ReadFont(TFontKey key) const { return Read(FontRow(key)); }
// clang-format on

void TOptions::WriteFont(TFontKey key, const QString& text)
{
    // The calendar font can be read from the settings but not set by the program. SetFont ends
    // here too, so it obeys the same rule.
    QR_ASSERT(key != TFontKey::CalendarFont);
    Write(FontRow(key), text);
}

TFontSetting TOptions::GetFont(TFontKey key) const
{
    // Starts from the key's default, which stays as it is when no text is stored; otherwise the
    // text is read into the same font and colour.
    TFontSetting font = DefaultFont(key);
    const QString text = ReadFont(key);
    if (!text.isEmpty())
        TFontUtils::TextToFont(text, font.Font, font.Color, true);
    return font;
}

void TOptions::SetFont(TFontKey key, const TFontSetting& font)
{
    // The last argument must match the one GetFont passes to TextToFont, so that text written here
    // is read back the same way.
    WriteFont(key, TFontUtils::FontToText(font.Font, font.Color, true));
}

QColor TOptions::GetDefaultStickyNoteBackColor() const
{
    // Filled by TextToColor and used only when that reports success; otherwise the fixed pale
    // yellow is returned.
    QColor color;
    return TColorText::TextToColor(Read(DefaultStickyNoteBackColor), color) ? color
                                                                            : DefaultStickyNoteBackColorValue;
}

void TOptions::SetDefaultStickyNoteBackColor(const QColor& value)
{
    Write(DefaultStickyNoteBackColor, TColorText::ColorToText(value));
}

// TipOfTheDay

// clang-format off
bool TOptions::GetShowTipsAtStartup() const { return Read(ShowTipsAtStartup); }
void TOptions::SetShowTipsAtStartup(bool value) { Write(ShowTipsAtStartup, value); }
int TOptions::GetCurrTipIndex() const { return Read(CurrTipIndex); }
void TOptions::SetCurrTipIndex(int value) { Write(CurrTipIndex, value); }
// clang-format on

// Dialog

// clang-format off
bool TOptions::GetDeleteEventInCalendarConfirmation() const
    { return Read(DeleteEventInCalendarConfirmation); }
void TOptions::SetDeleteEventInCalendarConfirmation(bool value)
    { Write(DeleteEventInCalendarConfirmation, value); }
bool TOptions::GetDeleteRecordConfirmation() const { return Read(DeleteRecordConfirmation); }
void TOptions::SetDeleteRecordConfirmation(bool value) { Write(DeleteRecordConfirmation, value); }
bool TOptions::GetDeleteRecordInEditFormConfirmation() const
    { return Read(DeleteRecordInEditFormConfirmation); }
void TOptions::SetDeleteRecordInEditFormConfirmation(bool value)
    { Write(DeleteRecordInEditFormConfirmation, value); }
bool TOptions::GetMinToTrayIconPrompt() const { return Read(MinToTrayIconPrompt); }
void TOptions::SetMinToTrayIconPrompt(bool value) { Write(MinToTrayIconPrompt, value); }
bool TOptions::GetDeleteInStickyNoteFormConfirmation() const
    { return Read(DeleteInStickyNoteFormConfirmation); }
void TOptions::SetDeleteInStickyNoteFormConfirmation(bool value)
    { Write(DeleteInStickyNoteFormConfirmation, value); }
// clang-format on

// Reminder

// clang-format off
int TOptions::GetReminderSnoozeMinutes() const { return Read(ReminderSnoozeMinutes); }
void TOptions::SetReminderSnoozeMinutes(int value) { Write(ReminderSnoozeMinutes, value); }
bool TOptions::GetRemindersWindowAlwaysOnTop() const { return Read(RemindersWindowAlwaysOnTop); }
void TOptions::SetRemindersWindowAlwaysOnTop(bool value) { Write(RemindersWindowAlwaysOnTop, value); }
// clang-format on

// PasswordGenerator

TPasswordGeneratorOptions TOptions::GetPasswordGeneratorOptions() const
{
    // Each member is read from its own key, so a missing key falls back to its default without
    // affecting the others. A new member needs a row, an entry in AllOptionRows and a line both
    // here and in the setter.
    TPasswordGeneratorOptions value;
    value.Length = Read(PasswordLength);
    value.IncludeUppercase = Read(IncludeUppercase);
    value.IncludeLowercase = Read(IncludeLowercase);
    value.IncludeDigit = Read(IncludeDigit);
    value.MinNumberOfDigits = Read(MinNumberOfDigits);
    value.IncludeSpecialCharacters = Read(IncludeSpecialCharacters);
    value.ExcludeSimilarCharacters = Read(ExcludeSimilarCharacters);
    return value;
}

void TOptions::SetPasswordGeneratorOptions(const TPasswordGeneratorOptions& value)
{
    // These are seven separate changes, not one: if the file refuses the first, Change switches to
    // memory and the remaining six go there. During a hold each of them takes a new revision.
    Write(PasswordLength, value.Length);
    Write(IncludeUppercase, value.IncludeUppercase);
    Write(IncludeLowercase, value.IncludeLowercase);
    Write(IncludeDigit, value.IncludeDigit);
    Write(MinNumberOfDigits, value.MinNumberOfDigits);
    Write(IncludeSpecialCharacters, value.IncludeSpecialCharacters);
    Write(ExcludeSimilarCharacters, value.ExcludeSimilarCharacters);
}
