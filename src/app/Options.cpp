#include "Options.h"

#include "AppFolders.h"
#include "AppInfo.h"
#include "MRUFileList.h"
#include "qrFileUtils.h"
#include "qrUtils.h"

#include <QDir>
#include <QFileInfo>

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
const QString PasswordGenerator = QStringLiteral("PasswordGenerator");
const QString FormBounds = QStringLiteral("FormBounds");
const QString RecentFiles = QStringLiteral("RecentFiles");

constexpr double MinTodayEventWidthPercent = 0.1;
constexpr double MaxTodayEventWidthPercent = 0.9;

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

// EventTask

QString TOptions::GetDefaultRemindSoundFile() const
{
    return file_->ReadString(
        EventTask, QStringLiteral("DefaultRemindSoundFile"), QStringLiteral("Alarm.wav"));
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

// Portable mode, window bounds, recent files and backup folders

bool TOptions::IsPortableEdition()
{
    return TAppFolders::IsPortableEdition();
}

QString TOptions::ToStoredPath(const QString& path)
{
    // Paths on Linux are told apart by letter case, so the program's folder is too.
    const QString programFolder = TAppFolders::GetProgramFolder();
    if (IsPortableEdition() && path.startsWith(programFolder))
        return path.mid(programFolder.size());
    return path;
}

QString TOptions::FromStoredPath(const QString& stored)
{
    if (IsPortableEdition() && TFileUtils::IsRelativePath(stored))
        return TAppFolders::GetProgramFolder() + stored;
    return stored;
}

TFormBounds TOptions::ReadFormBounds(const QString& name) const
{
    const QStringList parts = file_->ReadString(FormBounds, name, QString()).split(QLatin1Char(','));
    if (parts.size() != 5)
        return {};
    const auto part = [&parts](int index) {
        bool ok = false;
        const int value = parts[index].trimmed().toInt(&ok);
        return ok ? value : -1;
    };
    return {part(0), part(1), part(2), part(3), part(4)};
}

void TOptions::WriteFormBounds(const QString& name, const TFormBounds& bounds)
{
    file_->WriteString(FormBounds, name,
        QStringLiteral("%1,%2,%3,%4,%5")
            .arg(bounds.State)
            .arg(bounds.Left)
            .arg(bounds.Top)
            .arg(bounds.Width)
            .arg(bounds.Height));
}

void TOptions::LoadRecentFiles(TMRUFileList& list) const
{
    list.Clear();
    for (int number = 1; number <= list.GetMaxItems(); ++number) {
        const QString stored
            = file_->ReadString(RecentFiles, list.GetKeyPrefix() + QString::number(number), {});
        if (!stored.isEmpty())
            list.Append(FromStoredPath(stored));
    }
}

void TOptions::SaveRecentFiles(const TMRUFileList& list)
{
    const QStringList& items = list.GetItems();
    for (int number = 1; number <= list.GetMaxItems(); ++number) {
        const QString key = list.GetKeyPrefix() + QString::number(number);
        if (number > items.size())
            file_->DeleteKey(RecentFiles, key);
        else
            file_->WriteString(RecentFiles, key, ToStoredPath(items[number - 1]));
    }
}

QString TOptions::ReadBackupFolder(const QString& key, const QString& defaultFolder) const
{
    // An empty value counts as missing: it would otherwise name the root folder.
    const QString stored = file_->ReadString(General, key, QString());
    QString folder = stored.isEmpty() ? defaultFolder : FromStoredPath(stored);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QDir().mkpath(folder);
    return QFileInfo(folder).isDir() ? folder : defaultFolder;
}

QString TOptions::GetBackupPath() const
{
    return ReadBackupFolder(QStringLiteral("BackupPath"), TAppInfo::GetDefaultBackupFolder());
}

void TOptions::SetBackupPath(const QString& path)
{
    file_->WriteString(General, QStringLiteral("BackupPath"), ToStoredPath(path));
}

QString TOptions::GetAutoBackupPath() const
{
    const QString defaultFolder = TAppInfo::GetDefaultAutoBackupFolder();
    const QString folder = ReadBackupFolder(QStringLiteral("AutoBackupPath"), defaultFolder);
    if (folder == defaultFolder)
        QDir().mkpath(defaultFolder);
    return folder;
}

void TOptions::SetAutoBackupPath(const QString& path)
{
    file_->WriteString(General, QStringLiteral("AutoBackupPath"), ToStoredPath(path));
}
