#pragma once

// The application's message table: one row per text, the key (its name in the language file's
// [Strings] section and, after "Get", the getter's name) and the built-in English text.
// Each row is written once here; TKoRSStore makes its getters and its key list from it.

// clang-format off
#define KO_RS_STORE_MESSAGES(X) \
    /* Record types: singular, plural, own group, all records, recycle bin */ \
    X(Contact, "Contact") \
    X(Contacts, "Contacts") \
    X(MyContacts, "My Contacts") \
    X(AllContacts, "All Contacts") \
    X(DeletedContacts, "Deleted Contacts") \
    X(Event, "Event") \
    X(Events, "Events") \
    X(MyEvents, "My Events") \
    X(AllEvents, "All Events") \
    X(DeletedEvents, "Deleted Events") \
    X(Task, "Task") \
    X(Tasks, "Tasks") \
    X(MyTasks, "My Tasks") \
    X(AllTasks, "All Tasks") \
    X(DeletedTasks, "Deleted Tasks") \
    X(Diary, "Diary Entry") \
    X(Diaries, "Diary Entries") \
    X(MyDiaries, "My Diary") \
    X(AllDiaries, "All Diary Entries") \
    X(DeletedDiaries, "Deleted Diary Entries") \
    X(Note, "Note") \
    X(Notes, "Notes") \
    X(MyNotes, "My Notes") \
    X(AllNotes, "All Notes") \
    X(DeletedNotes, "Deleted Notes") \
    X(StickyNote, "Desktop Note") \
    X(StickyNotes, "Desktop Notes") \
    X(MyStickyNotes, "My Desktop Notes") \
    X(AllStickyNotes, "All Desktop Notes") \
    X(DeletedStickyNotes, "Deleted Desktop Notes") \
    X(Password, "Password") \
    X(Passwords, "Passwords") \
    X(MyPasswords, "My Passwords") \
    X(AllPasswords, "All Passwords") \
    X(DeletedPasswords, "Deleted Passwords") \
    X(SoftRegCode, "Software Registration Code") \
    X(SoftRegCodes, "Software Registration Codes") \
    X(MySoftRegCodes, "My Software Registration Codes") \
    X(AllSoftRegCodes, "All Software Registration Codes") \
    X(DeletedSoftRegCodes, "Deleted Software Registration Codes") \
    X(EmailAccount, "Email Account") \
    X(EmailAccounts, "Email Accounts") \
    X(MyEmailAccounts, "My Email Accounts") \
    X(AllEmailAccounts, "All Email Accounts") \
    X(DeletedEmailAccounts, "Deleted Email Accounts") \
    X(FTPAccount, "FTP Account") \
    X(FTPAccounts, "FTP Accounts") \
    X(MyFTPAccounts, "My FTP Accounts") \
    X(AllFTPAccounts, "All FTP Accounts") \
    X(DeletedFTPAccounts, "Deleted FTP Accounts") \
    X(FavoriteURL, "Favorite URL") \
    X(FavoriteURLs, "Favorite URLs") \
    X(MyFavoriteURLs, "My Favorite URLs") \
    X(AllFavoriteURLs, "All Favorite URLs") \
    X(DeletedFavoriteURLs, "Deleted Favorite URLs") \
    /* Groups and record names */ \
    X(DiaryDefaultTitle, "Diary Entry") \
    X(NoneWithoutBracket, "None") \
    X(CopiedNameFmt, "Copy of %s") \
    X(DefaultFolderNameFmt, "Other %s") \
    X(Folders, "Groups") \
    X(RecycleBin, "Recycle Bin") \
    X(MyFmt, "My %s") \
    /* Data file, passwords, backups, upgrades and program identity */ \
    X(KoDBFileFilterFmt, "%0:s Files (%1:s)|%1:s") \
    X(CannotCreateKoDBFileFmt, "File '%0:s' cannot be created.\r\nPossible cause(s):\r\n%1:s") \
    X(CannotOpenKoDBFileFmt, "File '%0:s' cannot be opened.\r\nPossible cause(s):\r\n%1:s") \
    X(KoDBFileNotCloseOK, "The file was not closed properly.") \
    X(FileNotReadable, "You have no permission to read the file.") \
    X(SettingsNotKeptFmt, "The settings file '%s' cannot be written. Your settings will be used until the program ends, but not kept.") \
    X(RecordsNotSavedAtEndFmt, "When the program was last ended by the system, these records could not be saved:\r\n\r\n%s\r\n\r\nPlease enter your changes again.") \
    X(RecordsNotSavedInFileFmt, "In the data file '%s':") \
    X(RecordNotSavedFmt, "%0:s '%1:s': %2:s") \
    X(UntitledRecordNotSavedFmt, "%0:s: %1:s") \
    X(MoreRecordsNotSavedFmt, "and %d more") \
    X(MoreRecordsNotSavedInOtherFilesFmt, "and %0:d more records in %1:d other files") \
    X(RecordRefusedByChecks, "The record's checks refused it.") \
    X(PasswordStoreUnreadable, "The saved passwords of this file cannot be read: the file may be damaged. Nothing has been changed; please restore a backup of the file.") \
    X(InvalidPassword, "The password is invalid. Please re-enter it.") \
    X(InputPasswordPromptFmt, "Please enter the password for the file '%s'.") \
    X(PasswordNotSame, "The passwords do not match. Please enter them again.") \
    X(InvalidFileFormatFmt, "'%0:s' is not a valid %1:s file.") \
    X(DialogTitleForNewFile, "New") \
    X(DialogTitleForSaveAsFile, "Save As") \
    X(CannotCopyFileFmt, "Cannot copy file '%0:s' to '%1:s'.\r\nPossible cause(s):\r\n%2:s") \
    X(CannotChangePasswordFmt, "Cannot change the password for the file '%0:s.'\r\nPossible cause(s):\r\n%1:s") \
    X(OpenOrNewKoDBFilePromptFmt, "In order to use %s, you need to open an existing file or create a new file.") \
    X(OpenHolidayFileDialogFilterFmt, "%0:s Holiday Files (*.%1:s)|*.%1:s") \
    X(CopyFormerAttachmentsPromptFmt, "The attachments of this file were kept in the folder '%0:s'.\r\nDo you want to copy them into its attachment folder '%1:s'?") \
    X(OpenReadOnlyFilePromptFmt, "'%s'\r\nis a read only file.") \
    X(UpgradeFileSuccessFmt, "File '%0:s' has been successfully upgraded to '%1:s'.") \
    X(KoBackupFileFilterFmt, "%0:s Backup Files (*.%1:s)|*.%1:s") \
    X(KoRestoreFileFilterFmt, "%0:s Backup Files (*.%1:s;*.%2:s)|*.%1:s;*.%2:s") \
    X(InvalidBackupFileFormatFmt, "'%0:s' is not a valid %1:s backup file.") \
    X(ProductNameWithVerFmt, "%0:s %1:s") \
    X(UpgradeFileFailFmt, "Failed to upgrade file '%0:s' to '%1:s'.\r\nPossible cause(s):\r\n%2:s") \
    X(MorvallinPIMProductName, "MorvallinPIM") \
    X(AutoBackingUpFilePrompt, "Please wait while the application backs up data...") \
    X(CannotReplaceOpenedFileFmt, "File '%s' is opened by another program. It cannot be overwritten.") \
    X(BackupSuccessPromptFmt, "Backing up to file '%s' succeeded.") \
    X(BackupFailPromptFmt, "Failed to back up to file '%s'.") \
    X(RestoreWarning, "This operation will use the data in the file you selected to overwrite the data in the file currently in use. All data in the current database will be lost.\r\nAre you sure you want to carry out the data restore operation?") \
    X(RestoreFailPromptFmt, "Failed to restore data from file '%s'.") \
    X(RestoreSuccessPromptFmt, "Restoring data from file '%s' was successful.") \
    X(RestoreTipFmt, "Tip: The default backup folder is '%s'.") \
    X(AssociateWithFilesFmt, "Associate &with %s files") \
    X(WelcomeToFmt, "Welcome to %s") \
    /* Field captions and field groups */ \
    X(EventEndTime, "End Time") \
    X(EventStartTime, "Start Time") \
    X(ContactFieldGroupKind_Company, "Company Fields") \
    X(ContactFieldGroupKind_Email, "E-mail Fields") \
    X(ContactFieldGroupKind_IM, "IM Address Fields") \
    X(ContactFieldGroupKind_Address, "Address Fields") \
    X(ContactFieldGroupKind_Name, "Name Fields") \
    X(ContactFieldGroupKind_PhoneOrMobile, "Phone Fields") \
    X(ContactFieldGroupKind_Webpage, "Web Page Fields") \
    X(FieldGroupKind_Any, "[Any]") \
    X(PasswordFieldDisplayName, "Password") \
    X(RegCodeFieldDisplayName, "Registration Code") \
    X(IncomingPasswordFieldDisplayName, "Incoming Server Password") \
    X(OutgoingPasswordFieldDisplayName, "Outgoing Server Password") \
    X(DiaryContentFieldDisplayName, "Diary Entry C&ontent") \
    X(NoteContentFieldDisplayName, "Note C&ontent") \
    X(StickyNoteContentFieldDisplayName, "Desktop Note C&ontent") \
    X(Comment, "C&omment") \
    X(ContactCustomFieldNameFmt, "Custom %d") \
    X(ContactBusinessFields, "Business") \
    X(ContactHomeFields, "Home") \
    X(InfoAllFields, "All Fields") \
    X(InfoEmptyFields, "Empty Fields") \
    X(InfoFilledFields, "Filled Fields") \
    X(TitleOfCreationTimeField, "Creation Time") \
    X(TitleOfLastModificationTimeField, "Last Modification Time") \
    X(EventEndTime_Date, "End Date") \
    X(EventEndTime_Time, "End Time") \
    X(EventStartTime_Date, "Start Date") \
    X(EventStartTime_Time, "Start Time") \
    X(Completed, "Completed") \
    X(Icon, "Icon") \
    X(AttachmentFlag, "Attachment") \
    X(Importance, "Importance") \
    X(Priority, "Priority") \
    X(Date, "Date") \
    X(Time, "Time") \
    X(Content, "Content") \
    /* Contact names, addresses, genders and accounts */ \
    X(OutgoingServerAuthenticationType_Login, "Require Authentication") \
    X(OutgoingServerAuthenticationType_None, "Not Require Authentication") \
    X(RemindingAnniversaryEventContentFmt, "%s's Anniversary") \
    X(RemindingBirthdayEventContentFmt, "%s's Birthday") \
    X(GetContactTitleOrderName_Company, "Company Name") \
    X(GetContactTitleOrderName_CompanyFullName, "[Company Name], [Full Name]") \
    X(GetContactTitleOrderName_FullName, "Full Name") \
    X(GetContactTitleOrderName_FullNameCompany, "[Full Name], [Company Name]") \
    X(GetContactTitleOrderName_Nickname, "Nickname") \
    X(GetContactTitleOrderName_Other, "Other") \
    X(GetEnterContactNameKindName_EnterFullName, "Enter Full Name") \
    X(GetEnterContactNameKindName_EnterPartialName, "Enter First and Last Name") \
    X(GetEnterPartialNameOrderName_FirstNameLastName, "Enter First Name, then Last Name") \
    X(GetEnterPartialNameOrderName_LastNameFirstName, "Enter Last Name, then First Name") \
    X(GetFullNameOrderName_FL, "[First Name] [Last Name]") \
    X(GetFullNameOrderName_FLCompact, "[First Name][Last Name]") \
    X(GetFullNameOrderName_FML, "[First Name] [Middle Name] [Last Name]") \
    X(GetFullNameOrderName_FMLCompact, "[First Name][Middle Name][Last Name]") \
    X(GetFullNameOrderName_LcommaFM, "[Last Name], [First Name] [Middle Name]") \
    X(GetFullNameOrderName_LcommaFMCompact, "[Last Name],[First Name][Middle Name]") \
    X(GetFullNameOrderName_LF, "[Last Name] [First Name]") \
    X(GetFullNameOrderName_LFCompact, "[Last Name][First Name]") \
    X(GetFullNameOrderName_LFM, "[Last Name] [First Name] [Middle Name]") \
    X(GetFullNameOrderName_LFMCompact, "[Last Name][First Name][Middle Name]") \
    X(GetFullNameOrderName_Other, "Other") \
    X(GenderTypeName_Female, "Female") \
    X(GenderTypeName_Male, "Male") \
    X(GetContactAddressPartName_City, "City") \
    X(GetContactAddressPartName_Country, "Country/Region") \
    X(GetContactAddressPartName_State, "State") \
    X(GetContactAddressPartName_Street, "Street") \
    X(GetContactAddressPartName_Zipcode, "Zip code") \
    /* Recurrence descriptions and checks */ \
    X(LastOneDayFmt, "The last %s of the month") \
    X(LastOneDayOfMonthFmt, "The last %1:s of %0:s of the year") \
    X(LastOneWorkdayFmt, "The last %s weekday of the month") \
    X(LastOneWorkdayOfMonthFmt, "The last %1:s weekday of %0:s of the year") \
    X(LastOneWorkendFmt, "The last %s weekend day of the month") \
    X(LastOneWorkendOfMonthFmt, "The last %1:s weekend day of %0:s of the year") \
    X(LastWeekFmt, "The last %s of the month") \
    X(LastWeekOfMonthFmt, "The last %1:s of %0:s of the year") \
    X(OneDayFmt, "The %s of the month") \
    X(OneDayOfMonthFmt, "The %1:s of %0:s of the year") \
    X(OneWeekFmt, "The %0:s %1:s of the month") \
    X(OneWeekOfMonthFmt, "The %1:s %2:s of %0:s of the year") \
    X(OneWorkdayFmt, "The %s weekday of the month") \
    X(OneWorkdayOfMonthFmt, "The %1:s weekday of %0:s of the year") \
    X(OneWorkendFmt, "The %s weekend day of the month") \
    X(OneWorkendOfMonthFmt, "The %1:s weekend day of %0:s of the year") \
    X(DescriptionOfEveryDayFmt, "every day") \
    X(DescriptionOfEveryWorkday, "every weekday") \
    X(DescriptionOfEveryWorkend, "every weekend day") \
    X(DescriptionOfEveryDaysFmt, "every %d day(s)") \
    X(DescriptionOfEveryMonthFmt, "%1:s of every month") \
    X(DescriptionOfEveryMonthsFmt, "%1:s of every %0:d months") \
    X(DescriptionOfEveryYearFmt, "%1:s of every year") \
    X(DescriptionOfEveryYearsFmt, "%1:s of every %0:d years") \
    X(DescriptionOfEveryCalendarMonthFmt, "%1:s of every month by %2:s") \
    X(DescriptionOfEveryCalendarMonthsFmt, "%1:s of every %0:d months by %2:s") \
    X(DescriptionOfEveryCalendarYearFmt, "%1:s of every year by %2:s") \
    X(DescriptionOfEveryCalendarYearsFmt, "%1:s of every %0:d years by %2:s") \
    X(DateRangeFmt, "%0:s to %1:s") \
    X(DateRangeAndTimeRangeFmt, "%0:s %1:s") \
    X(TimeRangeFmt, "from %0:s to %1:s") \
    X(RecurrencePatternInfoRangeInfoFmt, "%0:s effective %1:s.") \
    X(DescriptionOfRecurrenceOnCompletionTimeFmt, "%0:d %1:s after this task is completed") \
    X(RecurrenceEndByTimesFmt, "End after %d occurrences") \
    X(RecurrenceStartDateEndByTimesInfoFmt, "%0:s, %1:s") \
    X(InvalidRecurrenceInfo, "The recurrence pattern is not valid.") \
    X(DescriptionOfEveryWeekFmt, "every week on %1:s") \
    X(DescriptionOfEveryWeeksFmt, "every %0:d weeks on %1:s") \
    X(InvalidDurationTimeAmountFmt, "Please enter a valid duration time. It can only be between %0:d and %1:d.") \
    X(InvalidRecurrenceFrequencyFmt, "Please enter a valid recurrence frequency. It can only be between %0:d and %1:d.") \
    X(InvalidRecurrenceTimesFmt, "Please enter a valid repeat count. It can only be between %0:d and %1:d.") \
    X(StartTimeCannotLaterThanEndTime, "The start time cannot be later than the end time.") \
    X(ShortLastOneDayFmt, "the last %s") \
    X(ShortLastOneDayOfMonthFmt, "the last %1:s of %0:s") \
    X(ShortLastOneWorkdayFmt, "the last %s weekday") \
    X(ShortLastOneWorkdayOfMonthFmt, "the last %1:s weekday of %0:s") \
    X(ShortLastOneWorkendFmt, "the last %s weekend day") \
    X(ShortLastOneWorkendOfMonthFmt, "the last %1:s weekend day of %0:s") \
    X(ShortLastWeekFmt, "the last %s") \
    X(ShortLastWeekOfMonthFmt, "the last %1:s of %0:s") \
    X(ShortOneDayFmt, "the %s") \
    X(ShortOneDayOfMonthFmt, "the %1:s of %0:s") \
    X(ShortOneWeekFmt, "the %0:s %1:s") \
    X(ShortOneWeekOfMonthFmt, "the %1:s %2:s of %0:s") \
    X(ShortOneWorkdayFmt, "the %s weekday") \
    X(ShortOneWorkdayOfMonthFmt, "the %1:s weekday of %0:s") \
    X(ShortOneWorkendFmt, "the %s weekend day") \
    X(ShortOneWorkendOfMonthFmt, "the %1:s weekend day of %0:s") \
    /* Calendars, festivals and labels */ \
    X(GregorianCalendarName, "Gregorian") \
    X(GeneralAppendCalendarNameOnDateNameFmt, "%0:s %1:s") \
    X(AfterFestivalOneDayFmt, "%1:d day(s) after %0:s") \
    X(BeforeFestivalOneDayFmt, "%1:d day(s) before %0:s") \
    X(EventLabelTypeName_Anniversary, "Anniversary") \
    X(EventLabelTypeName_Birthday, "Birthday") \
    X(EventLabelTypeName_Business, "Business") \
    X(EventTaskLabelTypeName_ReservedFmt, "Custom %d") \
    X(EventLabelTypeName_Holiday, "Holiday") \
    X(EventLabelTypeName_Important, "Important") \
    X(EventLabelTypeName_Personal, "Personal") \
    X(EasterName, "Easter") \
    X(LunarCalendarName, "Lunar") \
    X(EventLabelTypeName_MustAttend, "Must Attend") \
    X(EventLabelTypeName_NeedsPreparation, "Needs Preparation") \
    X(EventLabelTypeName_PhoneCall, "Phone Call") \
    X(EventLabelTypeName_TravelRequired, "Travel Required") \
    X(EventLabelTypeName_Vacation, "Vacation") \
    X(AllPredefinedHolidays, "[All Predefined Holidays]") \
    X(FestivalPostfixFmt, "of the year") \
    X(FestivalPrefixFmt, "%0:s") \
    X(EditLabels, "&Edit Labels...") \
    /* Priorities, task states, reminders and due texts */ \
    X(HighPriorityName, "High") \
    X(LowPriorityName, "Low") \
    X(NormalPriorityName, "Normal") \
    X(HighestPriorityName, "Highest") \
    X(LowestPriorityName, "Lowest") \
    X(DaysLeft_Overdue, "Overdue") \
    X(DaysLeft_Today, "Today") \
    X(DaysLeft_Tomorrow, "Tomorrow") \
    X(AwaitingStateName, "Awaiting") \
    X(CompletedStateName, "Completed") \
    X(InProgressStateName, "In Progress") \
    X(NotStartedStateName, "Not Started") \
    X(PostponedStateName, "Postponed") \
    X(RemindBeforeEndTime, "before due date") \
    X(RemindBeforeStartTime, "before start date") \
    X(TaskRecurrenceOnEndTimeTitle, "Recurrence:") \
    X(TaskRecurrenceOnStartTimeTitle, "Recurrence:") \
    X(TaskDue_Today, "Due today") \
    X(TaskDue_Tomorrow, "Due tomorrow") \
    X(TaskDue_Yesterday, "Due yesterday") \
    X(TaskDueFmt, "Due in %d days") \
    X(TaskOverDueFmt, "Overdue by %d days") \
    X(RemindDueTimeInfo_DayHourFmt, "%0:d day(s) %1:d hour(s)") \
    X(RemindDueTimeInfo_DayHourMinuteFmt, "%0:d day(s) %1:d hour(s) %2:d minute(s)") \
    X(RemindDueTimeInfo_DayMinuteFmt, "%0:d day(s) %1:d minute(s)") \
    X(RemindDueTimeInfo_HourMinuteFmt, "%0:d hour(s) %1:d minute(s)") \
    X(RemindDueTimeInfo_YearDayFmt, "%0:d year(s) %1:d day(s)") \
    X(RemindDueTimeInfo_YearMonthFmt, "%0:d year(s) %1:d month(s)") \
    X(RemindDueTimeInfo_YearMonthDayFmt, "%0:d year(s) %1:d month(s) %2:d day(s)") \
    X(RemindDueTimeInfo_DayFmt, "%d day(s)") \
    X(RemindDueTimeInfo_HourFmt, "%d hour(s)") \
    X(RemindDueTimeInfo_MinuteFmt, "%d minute(s)") \
    X(RemindDueTimeInfo_MonthFmt, "%d month(s)") \
    X(RemindDueTimeInfo_MonthDayFmt, "%0:d month(s) %1:d day(s)") \
    X(RemindDueTimeInfo_YearFmt, "%d year(s)") \
    X(RemindDueTimeInfo_AppendOverDueInfoFmt, "Overdue %s") \
    X(Reminder_NoSelectReminding, "No reminder is selected.") \
    X(Reminder_SelectMultiRemindingFmt, "%d reminders are selected.") \
    X(Reminder_EndTimeFmt, "Due time: %s") \
    X(Reminder_PlaceFmt, "Location: %s") \
    X(Reminder_DismissingPrompt, "Please wait while the application dismisses the reminders...") \
    X(Reminder_SnoozingPrompt, "Please wait while the application snoozes the reminders...") \
    X(Reminder_CompletingPrompt, "Please wait while the application completes the tasks...") \
    X(RemindDueTimeInfo_Immediately, "Immediately") \
    X(OccursFmt, "Occurs %s") \
    X(DueFmt, "Due %s") \
    X(StartsFmt, "Starts %s") \
    /* Time units, days and calendar views */ \
    X(Day, "Day") \
    X(Hour, "Hour") \
    X(Minute, "Minute") \
    X(Month, "Month") \
    X(Week, "Week") \
    X(Year, "Year") \
    X(AfterOneDayFmt, "%d day(s) after") \
    X(BeforeOneDayFmt, "%d day(s) before") \
    X(DayOrDays, "Day(s)") \
    X(HourOrHours, "Hour(s)") \
    X(MinuteOrMinutes, "Minute(s)") \
    X(MonthOrMonths, "Month(s)") \
    X(WeekOrWeeks, "Week(s)") \
    X(YearOrYears, "Year(s)") \
    X(Days, "Days") \
    X(Hours, "Hours") \
    X(Minutes, "Minutes") \
    X(Months, "Months") \
    X(Weeks, "Weeks") \
    X(Years, "Years") \
    X(Calendar, "Calendar") \
    X(CalendarDayViewName, "Day Calendar") \
    X(CalendarMonthViewName, "Month Calendar") \
    X(CalendarWeekViewName, "Week Calendar") \
    X(CalendarWorkWeekViewName, "Work Week Calendar") \
    X(CalendarYearViewName, "Year Calendar") \
    X(CalendarTimeGridName, "Time Grid") \
    X(WeekNumberDayNumberInfoFmt, "Week %0:d, day %1:d of the year") \
    X(Today, "Today") \
    X(Tomorrow, "Tomorrow") \
    X(DateStrWithWeekNameFmt, "%0:s (%1:s)") \
    X(WholeDayEvent, "All day event") \
    X(StartTimeEndTimeFmt, "%0:s - %1:s") \
    X(EventContentWithPlaceFmt, "%0:s (%1:s)") \
    X(KoToday, "Today") \
    X(FileNotExistsErrorFmt, "File '%s' does not exist.") \
    X(FirstWeekOfYearName_FirstFourDays, "First 4-day week") \
    X(FirstWeekOfYearName_FirstFullWeek, "First full week") \
    X(FirstWeekOfYearName_Jan1, "Starts on Jan 1") \
    X(FirstWeekOfYearName_System, "Use System Settings") \
    X(WholeDay, "All day") \
    X(KoToday_LongFmt, "%s Today") \
    X(MultiDay, "Multi-day") \
    X(MultiDayEvent, "Multi-day event") \
    X(CalendarReportTitleFmt, "Calendar: %s") \
    X(CalendarTaskPadReportTitle, "TaskPad") \
    /* Diary */ \
    X(YearNameFmt, "%d") \
    X(DiaryDateRangeKind_All, "All Diary Entries") \
    X(DiaryDateRangeKind_CurrentMonth, "Current Month") \
    X(DiaryDateRangeKind_CurrentYear, "Current Year") \
    X(DiaryDateRangeKind_Last30Days, "Last 30 Days") \
    X(DiaryDateRangeKind_Last7Days, "Last 7 Days") \
    X(DiaryDateRangeKind_Today, "Today") \
    X(DiaryIconKind_Cloudy, "Cloudy") \
    X(DiaryIconKind_Doubt, "Doubt") \
    X(DiaryIconKind_Fine, "Sunny") \
    X(DiaryIconKind_General, "") \
    X(DiaryIconKind_Happy, "Happy") \
    X(DiaryIconKind_Idea, "Idea") \
    X(DiaryIconKind_Love, "Love") \
    X(DiaryIconKind_PartlyCloudy, "Partly Cloudy") \
    X(DiaryIconKind_Rain, "Rainy") \
    X(DiaryIconKind_Sad, "Sad") \
    X(DiaryIconKind_Sigh, "Sigh") \
    X(DiaryIconKind_Snow, "Snowy") \
    X(DiaryModuleName, "Diary") \
    /* Desktop notes */ \
    X(FormNotTransparent, "Opaque") \
    X(FormTransparencyFmt, "%d%% Transparent") \
    /* Windows, views, find, folders, import, export and options */ \
    X(MustSelectAtLeastOneFolder, "Please select at least one group.") \
    X(QueryDeleteFmt, "Are you sure you want to delete '%0:s'?") \
    X(QueryDeleteSelectedRecords, "Are you sure you want to delete all selected records?") \
    X(QuerySaveDataChangesFmt, "Do you want to save changes to '%0:s'?") \
    X(EditInfoCaptionFmt, "%0:s - %1:s") \
    X(InsertInfoCaptionFmt, "&New %s") \
    X(NoneWithBracket, "[None]") \
    X(CannotHasSameSortByFields, "Cannot select the same 'Sort By' fields.") \
    X(ApplyToAllCongenerViewsCaption, "All Views of the Same Kind") \
    X(ApplyToAllInfosViewCaptionFmt, "View of '%s'") \
    X(ApplyToDeletedInfosViewCaptionFmt, "View of '%s'") \
    X(SaveBeforeApplyToOtherViewsConfirmFmt, "Before applying to %s, you need to save the current view settings first.\r\nAre you sure you want to save the current view settings?") \
    X(ApplyToAllSubFoldersViewsCaption, "All Views of Subgroups") \
    X(ApplyToOtherViewsSuccessFmt, "The current view settings have been successfully applied to %s.") \
    X(QueryRestoreViewSettingToDefault, "Are you sure you want to restore the current view settings to the default settings?") \
    X(AdvancedFindFmt, "Search %s") \
    X(AdvancedFindPrompt_InSearching, "Please wait while the application searches...") \
    X(AdvancedFindPrompt_NewSearch, "Specify search criteria and click 'Find Now' to start search.") \
    X(AdvancedFindPrompt_SearchCompletedFmt, "Search is complete. %d records were found.") \
    X(AdvancedFindPrompt_SearchCompletedOneFound, "Search is complete. 1 record was found.") \
    X(AdvancedFindPrompt_SearchCompletedNotFound, "Search is complete. No records were found matching your query.") \
    X(AdvancedFind, "Search") \
    X(OptionsSubTypeName_Portable, "Portable Edition") \
    X(OptionsSubTypeName_Today, "Today") \
    X(OptionsSubTypeName_Calendar, "Calendar") \
    X(OptionsSubTypeName_General, "General") \
    X(OptionsSubTypeName_Font, "Fonts") \
    X(InvalidTime, "Invalid time format.") \
    X(WorkStartCannotLaterThanWorkFinish, "The end time must be later than the start time.") \
    X(SendEmailCaptionFmt, "Send E-mail to: %s") \
    X(VisitWebpageCaptionFmt, "Visit Web Page: %s") \
    X(ApplyToFindResultsViewCaptionFmt, "View of Search Results for %s") \
    X(ShowFmt, "Show %s") \
    X(HasNoFieldMapping, "Please specify a method for field mapping first.") \
    X(ImportSuccessPromptFmt, "Import was successful! %d records have been imported.") \
    X(InvalidImportingFileFmt, "'%0:s' is not a valid %1:s, or there is no valid data that can be imported from this file.") \
    X(CSVFileTypeName, "CSV file") \
    X(ExportSuccessPromptFmt, "Export was successful! %d records have been exported.") \
    X(QueryAbortExport, "Are you sure you want to cancel export?") \
    X(QueryAbortImport, "Are you sure you want to cancel import?") \
    X(ExportInfoCaptionFmt, "Export %s") \
    X(ImportInfoCaptionFmt, "Import %s") \
    X(QueryAbortBuildReport, "Are you sure you want to cancel building the report?") \
    X(BuildInfoReportCaptionFmt, "%s Report") \
    X(EmptyDeletedInfosCaptionFmt, "&Empty %s") \
    X(EmptyDeletedInfosPromptFmt, "Are you sure you want to empty all %s?") \
    X(EmptyRecycleBinPrompt, "Are you sure you want to empty all deleted information in the recycle bin?") \
    X(ApplyToViewsPromptFmt, "Are you sure you want to apply the current view settings to %s?") \
    X(NeedHelpPressF1, "For help, press F1") \
    X(HelpNotShownFmt, "The help '%s' cannot be opened. Please check that the help is installed and that a web browser is set up on the desktop.") \
    X(RecordCountInfoFmt, "%d Items") \
    X(RecordCountInfoOne, "1 Item") \
    X(CannotDeleteFolderWhichContainsSubFolderFmt, "'%s' includes subgroup(s). It cannot be deleted.") \
    X(QueryDeleteFolderPromptFmt, "Group '%0:s' includes %1:s records. Please select:") \
    X(DeletingRecordsOfFolderPrompt, "Please wait while the application deletes records in the group...") \
    X(MovingRecordsOfFolderPrompt, "Please wait while the application moves records in the group...") \
    X(VisitSoftwareWebsiteFmt, "&Visit %s Home Page") \
    X(ColonAppendedFmt, "%s:") \
    X(ImportFileToNewInfoCaptionFmt, "Import Ne&w %s from File...") \
    X(ExportToFileSuccessPromptFmt, "Exporting to file '%s' succeeded.") \
    X(ExportToFileFailPrompt, "Failed to export to file '%s'.") \
    X(ExportInfoToFileCaptionFmt, "E&xport %s to File...") \
    X(OptionsSubTypeName_ContactCustomFields, "Custom Fields") \
    X(OptionsSubTypeName_ContactAddressOrder, "Address Layout") \
    X(MinToTrayIconMsg, "Left-click the icon to show the main window,\r\nor right-click it to show the popup menu.") \
    X(MinToTrayIconTitleFmt, "%s is still running") \
    X(MoveFolderToTipFmt, "Tip: If this group is not some group's subgroup, please select the first item '%s' in the list.") \
    X(TodayEventsReportTitleFmt, "Events: %s") \
    X(TodayTasksReportTitleFmt, "Tasks: %s") \
    X(ReportTitle_CompletionPercent, "%") \
    X(ReportTitle_Priority, "!") \
    X(WorkPageComingFmt, "The %s page is not available in this version yet.") \
    X(NavigatorComingFmt, "The navigator of %s is not available in this version yet.") \
    X(EditorComingFmt, "The editor of %s is not available in this version yet.") \
    /* Notes and sticky notes windows */ \
    /* Password-bearing records windows */ \
    /* Diary windows */ \
    /* List page commands */ \
    /* Main window commands */ \
    X(LinkRefusedFmt, "'%s' cannot be opened: only web, FTP and e-mail addresses are opened.") \
    /* Calendar windows */ \
    /* Reminders, events and tasks windows */ \
    X(EndsWithFullStopFmt, "%s.") \
    /* Contacts windows */ \
    /* Event editor windows */ \
    /* Search, recycle bin and view customising windows */ \
    /* Options windows */ \
    X(ShowLunarOption_Lunar, "Only Show Lunar") \
    X(ShowLunarOption_Zodiac, "Only Show Zodiac") \
    X(ShowLunarOption_Both, "Show Lunar and Zodiac") \
    /* CSV import windows */ \
    X(InvalidImportRuleExpressionFmt, "The import rule '%1:s' has an expression that is not valid: '%0:s' (%2:s).") \
    X(ImportRuleFileSkippedFmt, "The rules of the file '%0:s' are not used:\r\n%1:s") \
    X(ImportUnterminatedQuoteFmt, "A quoted value in '%s' is not closed; it runs to the end of the file.") \
    X(ImportIncompleteFmt, "%0:d record(s) were imported; %1:d could not be imported and were skipped:") \
    X(ImportSkippedLineFmt, "Line %0:d: %1:s") \
    X(ImportSkippedTitledLineFmt, "Line %0:d (%1:s): %2:s") \
    X(ImportBirthYear, "Birth Year") \
    X(ImportBirthMonth, "Birth Month") \
    X(ImportBirthDay, "Birth Day") \
    X(ImportTooManyFieldsFmt, "The first line of '%0:s' names %1:d fields; a file to import may name at most %2:d.") \
    X(ImportShortenedValuesFmt, "%d value(s) were longer than their fields and were cut to fit.") \
    X(ImportUnreadableValuesFmt, "%d value(s) could not be read and were not imported.") \
    X(ImportUnreadableDateFmt, "'%s' could not be read as a date or time, which the record needs.") \
    X(ImportDateOutsideCalendarFmt, "'%0:s' lies outside the record's calendar, which holds the days from " \
        "%1:s to %2:s.") \
    X(ImportUndecidedOrderDatesFmt, "%0:d date(s) could be read with the day or the month first; " \
        "they were read in this computer's order, %1:s.") \
    X(ImportConflictingOrderDatesFmt, "%0:d date(s) could be read with the day or the month first, in " \
        "columns that hold dates of both orders; they were read in this computer's order, %1:s.") \
    X(ImportDayFirst, "day first") \
    X(ImportMonthFirst, "month first") \
    X(ImportOrderFromDatesFmt, "%0:s: %1:s, from %2:d dates only that order reads") \
    X(ImportOrderFromOneDateFmt, "%0:s: %1:s, from 1 date only that order reads") \
    X(ImportOrderAsColumnsFmt, "%0:s: %1:s, as %2:s") \
    X(ImportMovedEndsFmt, "%d record(s) ended before they started; their end was set to their start:") \
    X(ImportRecordLineFmt, "Line %d") \
    X(ImportRecordTitledLineFmt, "Line %0:d (%1:s)") \
    /* Export and print windows */ \
    X(ExportValuesAsTheyAre, "Values are written as they are: a spreadsheet may take a value beginning " \
        "with =, +, - or @ for a formula.") \
    /* Backup, news, about, tips and password generator windows */ \
    /* Holiday import windows */ \
    X(InvalidRemindDaysFmt, "Please enter a number of days from %0:d to %1:d.") \
    X(HolidaysNotImportedFmt, "%0:d holiday(s) could not be imported:\r\n%1:s") \
    X(HolidaysRefusedFmt, "Not offered, as their day is missing in some years: %s") \
    /* Event list page, list filters and the recurring-event list controller */ \
    X(NoOccurrenceToDelete, "The recurring event has no occurrence left to delete.") \
    /* Task list page and task tree */ \
    /* Task editor */ \
    /* Linked-records strip in record editors, diary commands */ \
    /* Calendar page colours, Today navigator, reminders benchmark */ \
    /* Settings snapshot and list loading */ \
    /* Today page */ \
    /* Calendar task pane */ \
    /* Contact activities */ \
    /* Label, importance and attachment menus of the main window */ \
    /* Printing the Today page */ \
    /* Bulk import of records */ \
    /* Command line */ \
    X(CommandLineUsage, "Usage: morvallinpim [OPTION]... [--] [FILE]\n" \
        "Opens FILE, a data file, or the last data file used.\n\n" \
        "  --screenshot PNG  save a picture of the main window as PNG and exit\n" \
        "  --page NAME       with --screenshot: show the page of the panel NAME first\n" \
        "  --help            show this help and exit\n" \
        "  --version         show the version and exit\n" \
        "  --                end the options: every argument after it is part of FILE,\n" \
        "                    even one that begins with \"-\"\n") \
    X(UnknownCommandLineOptionFmt, "Unknown option '%s'. Try '--help'.") \
    X(CommandLineOptionNeedsValueFmt, "The option '%s' needs a value. Try '--help'.")
// clang-format on
