#include "Options.h"

#include "AppInfo.h"
#include "Local.h"
#include "qrColorText.h"
#include "qrFileUtils.h"
#include "qrFontUtils.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <algorithm>
#include <cmath>

namespace
{

std::unique_ptr<TOptions> theInstance;

const QString General = QStringLiteral("General");
const QString View = QStringLiteral("View");
const QString Contact = QStringLiteral("Contact");
const QString Calendar = QStringLiteral("Calendar");
const QString EventTask = QStringLiteral("EventTask");
const QString TipOfTheDay = QStringLiteral("TipOfTheDay");
const QString Dialog = QStringLiteral("Dialog");
const QString Reminder = QStringLiteral("Reminder");
const QString Font = QStringLiteral("Font");
const QString StickyNote = QStringLiteral("StickyNote");
const QString PasswordGenerator = QStringLiteral("PasswordGenerator");

constexpr double MinTodayEventWidthPercent = 0.1;
constexpr double MaxTodayEventWidthPercent = 0.9;

// Pale yellow: red FF, green FF, blue 99.
const QColor DefaultStickyNoteBackColor(0xFF, 0xFF, 0x99);

struct TFontEntry {
    const QString& section;
    const char* key;
};

TFontEntry FontEntry(TFontKey key)
{
    switch (key) {
    case TFontKey::DefaultCommentFont:
        return {Font, "DefaultCommentFont"};
    case TFontKey::DefaultNoteFont:
        return {Font, "DefaultNoteFont"};
    case TFontKey::DefaultDiaryFont:
        return {Font, "DefaultDiaryFont"};
    case TFontKey::FolderFont:
        return {Font, "FolderFont"};
    case TFontKey::RecordDetailsFont:
        return {Font, "RecordDetailsFont"};
    case TFontKey::RecordListFont:
        return {Font, "RecordListFont"};
    case TFontKey::CalendarFont:
        return {Font, "CalendarFont"};
    case TFontKey::DefaultStickyNoteFont:
        return {StickyNote, "DefaultStickyNoteFont"};
    }
    QR_ASSERT(false && "unknown font key");
    return {Font, ""};
}

// The font an empty font text stands for.
TFontSetting DefaultFont(TFontKey key)
{
    if (key == TFontKey::CalendarFont)
        return {QFont(QStringLiteral("Tahoma"), 8), QColor()};
    // The application's font is the desktop's interface font.
    return {QFont(), QColor()};
}

TLocal& Local()
{
    return *TLocal::GetInstance();
}

} // namespace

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

void TOptions::ShutDown()
{
    if (!theInstance)
        return;
    const std::unique_ptr<TOptions> options = std::move(theInstance);
    options->SetFirstTimeToUse(false);
    options->WriteBack();
}

TOptions::TOptions(const QString& fileName, TStorage storage)
{
    if (storage == TStorage::Direct) {
        file_ = std::make_unique<TIniFile>(fileName);
        return;
    }
    auto memFile = std::make_unique<TMemIniFile>(fileName);
    memFile_ = memFile.get();
    snapshot_ = memFile->GetText();
    file_ = std::move(memFile);
}

TOptions::~TOptions() = default;

void TOptions::WriteBack()
{
    if (memFile_ == nullptr || memFile_->GetText().compare(snapshot_, Qt::CaseInsensitive) == 0)
        return;
    memFile_->UpdateFile();
    snapshot_ = memFile_->GetText();
}

// General

bool TOptions::GetMinimizeToSystemTray() const
{
    return file_->ReadBool(General, QStringLiteral("MinimizeToSystemTray"), true);
}

void TOptions::SetMinimizeToSystemTray(bool value)
{
    file_->WriteBool(General, QStringLiteral("MinimizeToSystemTray"), value);
}

bool TOptions::GetMinimizeOnClose() const
{
    return file_->ReadBool(General, QStringLiteral("MinimizeOnClose"), false);
}

void TOptions::SetMinimizeOnClose(bool value)
{
    file_->WriteBool(General, QStringLiteral("MinimizeOnClose"), value);
}

bool TOptions::GetRequireLoginFromMinimum() const
{
    return file_->ReadBool(General, QStringLiteral("RequireLoginFromMinimum"), false);
}

void TOptions::SetRequireLoginFromMinimum(bool value)
{
    file_->WriteBool(General, QStringLiteral("RequireLoginFromMinimum"), value);
}

bool TOptions::GetFirstTimeToUse() const
{
    return file_->ReadBool(General, QStringLiteral("FirstTimeToUse"), true);
}

void TOptions::SetFirstTimeToUse(bool value)
{
    file_->WriteBool(General, QStringLiteral("FirstTimeToUse"), value);
}

bool TOptions::GetCheckForUpdatesAtStartup() const
{
    return file_->ReadBool(General, QStringLiteral("CheckForUpdatesAtStartup"), true);
}

void TOptions::SetCheckForUpdatesAtStartup(bool value)
{
    file_->WriteBool(General, QStringLiteral("CheckForUpdatesAtStartup"), value);
}

TDateTime TOptions::GetCheckForUpdatesNextDate() const
{
    return file_->ReadInteger(General, QStringLiteral("CheckForUpdatesNextDate"), int(NullDate));
}

void TOptions::SetCheckForUpdatesNextDate(TDateTime value)
{
    file_->WriteInteger(General, QStringLiteral("CheckForUpdatesNextDate"), int(std::trunc(value)));
}

// View

int TOptions::GetNavBarSplitterPosition() const
{
    return file_->ReadInteger(View, QStringLiteral("NavBarSplitterPosition"), 7);
}

void TOptions::SetNavBarSplitterPosition(int value)
{
    file_->WriteInteger(View, QStringLiteral("NavBarSplitterPosition"), value);
}

int TOptions::GetNavBarWidth() const
{
    return file_->ReadInteger(View, QStringLiteral("NavBarWidth"), 196);
}

void TOptions::SetNavBarWidth(int value)
{
    file_->WriteInteger(View, QStringLiteral("NavBarWidth"), value);
}

bool TOptions::GetShowStatusBar() const
{
    return file_->ReadBool(View, QStringLiteral("ShowStatusBar"), true);
}

void TOptions::SetShowStatusBar(bool value)
{
    file_->WriteBool(View, QStringLiteral("ShowStatusBar"), value);
}

bool TOptions::GetShowToolbar() const
{
    return file_->ReadBool(View, QStringLiteral("ShowToolbar"), true);
}

void TOptions::SetShowToolbar(bool value)
{
    file_->WriteBool(View, QStringLiteral("ShowToolbar"), value);
}

int TOptions::GetInterfaceScheme() const
{
    return file_->ReadInteger(View, QStringLiteral("InterfaceScheme"), DefaultInterfaceScheme);
}

void TOptions::SetInterfaceScheme(int value)
{
    if (value == DefaultInterfaceScheme)
        file_->DeleteKey(View, QStringLiteral("InterfaceScheme"));
    else
        file_->WriteInteger(View, QStringLiteral("InterfaceScheme"), value);
}

// Contact

int TOptions::GetDefaultContactTitleOrder() const
{
    return file_->ReadInteger(Contact, QStringLiteral("DefaultContactTitleOrder"), 1);
}

void TOptions::SetDefaultContactTitleOrder(int value)
{
    file_->WriteInteger(Contact, QStringLiteral("DefaultContactTitleOrder"), value);
}

int TOptions::GetDefaultEngFullNameOrder() const
{
    return file_->ReadInteger(Contact, QStringLiteral("DefaultEngFullNameOrder"), 1);
}

void TOptions::SetDefaultEngFullNameOrder(int value)
{
    file_->WriteInteger(Contact, QStringLiteral("DefaultEngFullNameOrder"), value);
}

int TOptions::GetDefaultRemindAnniversaryBeforeDays() const
{
    return file_->ReadInteger(Contact, QStringLiteral("DefaultRemindAnniversaryBeforeDays"), 5);
}

void TOptions::SetDefaultRemindAnniversaryBeforeDays(int value)
{
    file_->WriteInteger(Contact, QStringLiteral("DefaultRemindAnniversaryBeforeDays"), value);
}

int TOptions::GetDefaultRemindBirthdayBeforeDays() const
{
    return file_->ReadInteger(Contact, QStringLiteral("DefaultRemindBirthdayBeforeDays"), 5);
}

void TOptions::SetDefaultRemindBirthdayBeforeDays(int value)
{
    file_->WriteInteger(Contact, QStringLiteral("DefaultRemindBirthdayBeforeDays"), value);
}

QString TOptions::GetEnterAddressOrder() const
{
    return file_->ReadString(Contact, QStringLiteral("EnterAddressOrder"), QString());
}

void TOptions::SetEnterAddressOrder(const QString& value)
{
    file_->WriteString(Contact, QStringLiteral("EnterAddressOrder"), value);
}

QString TOptions::GetAbbrArithmetic() const
{
    return file_->ReadString(Contact, QStringLiteral("AbbrArithmetic"), Local().GetDefaultAbbrArithmetic());
}

QString TOptions::GetSurnameManager() const
{
    return file_->ReadString(Contact, QStringLiteral("SurnameManager"), Local().GetDefaultSurnameManager());
}

QString TOptions::GetDefaultCountry() const
{
    return file_->ReadString(Contact, QStringLiteral("DefaultCountry"), Local().GetDefaultCountry());
}

void TOptions::SetDefaultCountry(const QString& value)
{
    file_->WriteString(Contact, QStringLiteral("DefaultCountry"), value);
}

int TOptions::GetDefaultFullNameOrder() const
{
    return file_->ReadInteger(
        Contact, QStringLiteral("DefaultFullNameOrder"), Local().GetDefaultFullNameOrder());
}

void TOptions::SetDefaultFullNameOrder(int value)
{
    file_->WriteInteger(Contact, QStringLiteral("DefaultFullNameOrder"), value);
}

int TOptions::GetEnterContactNameKind() const
{
    return file_->ReadInteger(
        Contact, QStringLiteral("EnterContactNameKind"), Local().GetDefaultEnterContactNameKind());
}

void TOptions::SetEnterContactNameKind(int value)
{
    file_->WriteInteger(Contact, QStringLiteral("EnterContactNameKind"), value);
}

int TOptions::GetEnterPartialNameOrder() const
{
    return file_->ReadInteger(
        Contact, QStringLiteral("EnterPartialNameOrder"), Local().GetDefaultEnterPartialNameOrder());
}

void TOptions::SetEnterPartialNameOrder(int value)
{
    file_->WriteInteger(Contact, QStringLiteral("EnterPartialNameOrder"), value);
}

QString TOptions::GetIMTitle(int number) const
{
    QR_ASSERT(number >= 1 && number <= 4);
    const TLocal& local = Local();
    const QString defaults[] = {local.GetDefaultIM1Title(), local.GetDefaultIM2Title(),
        local.GetDefaultIM3Title(), local.GetDefaultIM4Title()};
    return file_->ReadString(Contact, QStringLiteral("IM%1Title").arg(number), defaults[number - 1]);
}

bool TOptions::GetSupportsPHS() const
{
    return file_->ReadBool(Contact, QStringLiteral("SupportsPHS"), TLocal::GetDefaultSupportsPHS());
}

// Calendar

int TOptions::GetFirstDayOfWeek() const
{
    return file_->ReadInteger(Calendar, QStringLiteral("FirstDayOfWeek"), 7);
}

void TOptions::SetFirstDayOfWeek(int value)
{
    file_->WriteInteger(Calendar, QStringLiteral("FirstDayOfWeek"), value);
}

int TOptions::GetFirstWeekOfYear() const
{
    const int rule = file_->ReadInteger(Calendar, QStringLiteral("FirstWeekOfYear"), 0);
    return rule == 0 ? TCalendarUtils::GetLocaleFirstWeekOfYear() : rule;
}

void TOptions::SetFirstWeekOfYear(int value)
{
    file_->WriteInteger(Calendar, QStringLiteral("FirstWeekOfYear"), value);
}

TWeekDaySet TOptions::GetWorkdays() const
{
    return TWeekDaySet(file_->ReadInteger(Calendar, QStringLiteral("Workdays"), DefaultWorkDays));
}

void TOptions::SetWorkdays(TWeekDaySet value)
{
    file_->WriteInteger(Calendar, QStringLiteral("Workdays"), value);
}

TWeekDaySet TOptions::GetNonWorkdays() const
{
    return TCalendarUtils::GetWeekendDays(GetWorkdays());
}

TDateTime TOptions::GetWorkStart() const
{
    return file_->ReadTime(Calendar, QStringLiteral("WorkStart"), 8.0 / 24);
}

void TOptions::SetWorkStart(TDateTime value)
{
    file_->WriteTime(Calendar, QStringLiteral("WorkStart"), value);
}

TDateTime TOptions::GetWorkFinish() const
{
    return file_->ReadTime(Calendar, QStringLiteral("WorkFinish"), 17.0 / 24);
}

void TOptions::SetWorkFinish(TDateTime value)
{
    file_->WriteTime(Calendar, QStringLiteral("WorkFinish"), value);
}

double TOptions::GetTodayEventWidthPercent() const
{
    const double value = file_->ReadFloat(Calendar, QStringLiteral("TodayEventWidthPercent"), 0.6);
    return std::clamp(value, MinTodayEventWidthPercent, MaxTodayEventWidthPercent);
}

void TOptions::SetTodayEventWidthPercent(double value)
{
    file_->WriteFloat(Calendar, QStringLiteral("TodayEventWidthPercent"), value);
}

int TOptions::GetShowLunarOption() const
{
    return file_->ReadInteger(Calendar, QStringLiteral("ShowLunarOption"), 0);
}

void TOptions::SetShowLunarOption(int value)
{
    file_->WriteInteger(Calendar, QStringLiteral("ShowLunarOption"), value);
}

QString TOptions::GetSpareCalendarText() const
{
    if (!GetAllowUseAllCalendars())
        return {};
    return file_->ReadString(Calendar, QStringLiteral("SpareCalendar"), Local().GetDefaultSpareCalendar());
}

void TOptions::SetSpareCalendarText(const QString& value)
{
    file_->WriteString(Calendar, QStringLiteral("SpareCalendar"), value);
}

bool TOptions::HasSpareCalendar() const
{
    QUuid guid;
    return TqrUtils::TryStringToGUID(GetSpareCalendarText(), guid);
}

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
    SetSpareCalendarText(value.toString(QUuid::WithBraces).toUpper());
}

TCalendar* TOptions::GetSpareCalendar() const
{
    if (calendarLookup_ == nullptr || !HasSpareCalendar())
        return nullptr;
    return calendarLookup_->FindByGUID(GetSpareCalendarID());
}

void TOptions::SetSpareCalendar(const TCalendar* calendar)
{
    if (calendar == nullptr) {
        SetSpareCalendarText(QString());
        return;
    }
    QR_ASSERT(calendarLookup_ != nullptr);
    SetSpareCalendarID(calendarLookup_->GetCalendarGUID(*calendar));
}

bool TOptions::GetAllowUseAllCalendars() const
{
    return Local().GetAllowUseAllCalendars();
}

void TOptions::SetCalendarLookup(const ICalendarLookup* lookup)
{
    calendarLookup_ = lookup;
}

// EventTask

QString TOptions::GetDefaultRemindSoundFile() const
{
    return file_->ReadString(
        EventTask, QStringLiteral("DefaultRemindSoundFile"), QStringLiteral("Alarm.wav"));
}

// Fonts and StickyNote

QString TOptions::ReadFont(TFontKey key) const
{
    const TFontEntry entry = FontEntry(key);
    return file_->ReadString(entry.section, QLatin1String(entry.key), QString());
}

void TOptions::WriteFont(TFontKey key, const QString& text)
{
    QR_ASSERT(key != TFontKey::CalendarFont);
    const TFontEntry entry = FontEntry(key);
    file_->WriteString(entry.section, QLatin1String(entry.key), text);
}

TFontSetting TOptions::GetFont(TFontKey key) const
{
    TFontSetting font = DefaultFont(key);
    const QString text = ReadFont(key);
    if (!text.isEmpty())
        TFontUtils::TextToFont(text, font.Font, font.Color, true);
    return font;
}

void TOptions::SetFont(TFontKey key, const TFontSetting& font)
{
    WriteFont(key, TFontUtils::FontToText(font.Font, font.Color, true));
}

QColor TOptions::GetDefaultStickyNoteBackColor() const
{
    QColor color;
    const QString text
        = file_->ReadString(StickyNote, QStringLiteral("DefaultStickyNoteBackColor"), QString());
    return TColorText::TextToColor(text, color) ? color : DefaultStickyNoteBackColor;
}

void TOptions::SetDefaultStickyNoteBackColor(const QColor& value)
{
    file_->WriteString(
        StickyNote, QStringLiteral("DefaultStickyNoteBackColor"), TColorText::ColorToText(value));
}

// TipOfTheDay

bool TOptions::GetShowTipsAtStartup() const
{
    return file_->ReadBool(TipOfTheDay, QStringLiteral("ShowTipsAtStartup"), true);
}

void TOptions::SetShowTipsAtStartup(bool value)
{
    file_->WriteBool(TipOfTheDay, QStringLiteral("ShowTipsAtStartup"), value);
}

int TOptions::GetCurrTipIndex() const
{
    return file_->ReadInteger(TipOfTheDay, QStringLiteral("CurrTipIndex"), 0);
}

void TOptions::SetCurrTipIndex(int value)
{
    file_->WriteInteger(TipOfTheDay, QStringLiteral("CurrTipIndex"), value);
}

// Dialog

bool TOptions::GetDeleteEventInCalendarConfirmation() const
{
    return file_->ReadBool(Dialog, QStringLiteral("DeleteEventInCalendarConfirmation"), true);
}

void TOptions::SetDeleteEventInCalendarConfirmation(bool value)
{
    file_->WriteBool(Dialog, QStringLiteral("DeleteEventInCalendarConfirmation"), value);
}

bool TOptions::GetDeleteRecordConfirmation() const
{
    return file_->ReadBool(Dialog, QStringLiteral("DeleteRecordConfirmation"), true);
}

void TOptions::SetDeleteRecordConfirmation(bool value)
{
    file_->WriteBool(Dialog, QStringLiteral("DeleteRecordConfirmation"), value);
}

bool TOptions::GetDeleteRecordInEditFormConfirmation() const
{
    return file_->ReadBool(Dialog, QStringLiteral("DeleteRecordInEditFormConfirmation"), true);
}

void TOptions::SetDeleteRecordInEditFormConfirmation(bool value)
{
    file_->WriteBool(Dialog, QStringLiteral("DeleteRecordInEditFormConfirmation"), value);
}

bool TOptions::GetMinToTrayIconPrompt() const
{
    return file_->ReadBool(Dialog, QStringLiteral("MinToTrayIconPrompt"), true);
}

void TOptions::SetMinToTrayIconPrompt(bool value)
{
    file_->WriteBool(Dialog, QStringLiteral("MinToTrayIconPrompt"), value);
}

bool TOptions::GetDeleteInStickyNoteFormConfirmation() const
{
    return file_->ReadBool(Dialog, QStringLiteral("DeleteInStickyNoteFormConfirmation"), true);
}

void TOptions::SetDeleteInStickyNoteFormConfirmation(bool value)
{
    file_->WriteBool(Dialog, QStringLiteral("DeleteInStickyNoteFormConfirmation"), value);
}

// Reminder

int TOptions::GetReminderSnoozeMinutes() const
{
    return file_->ReadInteger(Reminder, QStringLiteral("ReminderSnoozeMinutes"), 5);
}

void TOptions::SetReminderSnoozeMinutes(int value)
{
    file_->WriteInteger(Reminder, QStringLiteral("ReminderSnoozeMinutes"), value);
}

bool TOptions::GetRemindersWindowAlwaysOnTop() const
{
    return file_->ReadBool(Reminder, QStringLiteral("RemindersWindowAlwaysOnTop"), false);
}

void TOptions::SetRemindersWindowAlwaysOnTop(bool value)
{
    file_->WriteBool(Reminder, QStringLiteral("RemindersWindowAlwaysOnTop"), value);
}

// PasswordGenerator

TPasswordGeneratorOptions TOptions::GetPasswordGeneratorOptions() const
{
    // The record's own member values are the defaults of the keys.
    TPasswordGeneratorOptions value;
    value.Length = file_->ReadInteger(PasswordGenerator, QStringLiteral("PasswordLength"), value.Length);
    value.IncludeUppercase
        = file_->ReadBool(PasswordGenerator, QStringLiteral("IncludeUppercase"), value.IncludeUppercase);
    value.IncludeLowercase
        = file_->ReadBool(PasswordGenerator, QStringLiteral("IncludeLowercase"), value.IncludeLowercase);
    value.IncludeDigit
        = file_->ReadBool(PasswordGenerator, QStringLiteral("IncludeDigit"), value.IncludeDigit);
    value.MinNumberOfDigits
        = file_->ReadInteger(PasswordGenerator, QStringLiteral("MinNumberOfDigits"), value.MinNumberOfDigits);
    value.IncludeSpecialCharacters = file_->ReadBool(
        PasswordGenerator, QStringLiteral("IncludeSpecialCharacters"), value.IncludeSpecialCharacters);
    value.ExcludeSimilarCharacters = file_->ReadBool(
        PasswordGenerator, QStringLiteral("ExcludeSimilarCharacters"), value.ExcludeSimilarCharacters);
    return value;
}

void TOptions::SetPasswordGeneratorOptions(const TPasswordGeneratorOptions& value)
{
    file_->WriteInteger(PasswordGenerator, QStringLiteral("PasswordLength"), value.Length);
    file_->WriteBool(PasswordGenerator, QStringLiteral("IncludeUppercase"), value.IncludeUppercase);
    file_->WriteBool(PasswordGenerator, QStringLiteral("IncludeLowercase"), value.IncludeLowercase);
    file_->WriteBool(PasswordGenerator, QStringLiteral("IncludeDigit"), value.IncludeDigit);
    file_->WriteInteger(PasswordGenerator, QStringLiteral("MinNumberOfDigits"), value.MinNumberOfDigits);
    file_->WriteBool(
        PasswordGenerator, QStringLiteral("IncludeSpecialCharacters"), value.IncludeSpecialCharacters);
    file_->WriteBool(
        PasswordGenerator, QStringLiteral("ExcludeSimilarCharacters"), value.ExcludeSimilarCharacters);
}
