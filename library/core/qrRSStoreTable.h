#pragma once

// The in-house library's message table: one row per text, the key (its name in the language file's
// [qrStrings] section and, after "Get", the getter's name) and the built-in English text.
// Each row is written once here; TqrRSStore makes its getters and its key list from it.

// clang-format off
#define QR_RS_STORE_MESSAGES(X) \
    /* Validation and data-file errors */ \
    X(DupFieldValueFmt, "%0:s cannot be duplicated!") \
    X(FieldCannotBeNullFmt, "%0:s cannot be empty!") \
    X(EndsWithFullStopFmt, "%s.") \
    X(DBFileLocked, "The file is in use by another program.") \
    X(InvalidFileFormat, "Invalid file format.") \
    X(JetDatabaseFileFmt, "The file '%s' is a Jet database of the Windows edition, which cannot be opened here.") \
    X(InvalidPassword, "Invalid password.") \
    X(Name, "Name") \
    X(NoName, "Untitled") \
    X(StrFieldSizeTooLongFmt, "%0:s cannot be more than %1:d characters in size!") \
    X(WideStrFieldSizeTooLongFmt, "%0:s cannot be more than %1:d characters in size!") \
    /* Desktop integration: the data files' type as file managers name it */ \
    X(FileTypeCommentFmt, "%s data file") \
    /* Find conditions */ \
    X(ConditionName_Contains, "Contains") \
    X(ConditionName_EarlierThan, "Earlier than") \
    X(ConditionName_EarlierThanOrEquals, "Earlier than or equal to") \
    X(ConditionName_Equals, "Equals") \
    X(ConditionName_EqualTo, "Equal to") \
    X(ConditionName_LaterThan, "Later than") \
    X(ConditionName_LaterThanOrEquals, "Later than or equal to") \
    X(ConditionName_StartsWith, "Starts with") \
    X(ConditionName_Any, "[Any]") \
    /* File dialog filters */ \
    X(OpenAllFilesDialogFilter, "All Files (*.*)|*.*") \
    X(OpenPictureDialogFilter, "All Image Files (*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.ico;*.emf;*.wmf|JPEG Image Files (*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG Image Files (*.png)|*.png|GIF Image Files (*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Metafiles (*.emf;*.wmf)|*.emf;*.wmf") \
    X(OpenWaveFileDialogFilter, "Wave Files (*.wav)|*.wav") \
    X(OpenCSVFileDialogFilter, "Comma Separated Files (*.csv;*.txt)|*.csv;*.txt") \
    X(OpenHtmlFileDialogFilter, "HTML Files (*.htm;*.html)|*.htm;*.html") \
    X(OpenRichViewSupportedFileDialogFilter, "Rich Text Format Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt|All Files (*.*)|*.*") \
    X(OpenTextFileDialogFilter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*") \
    /* Message boxes and buttons */ \
    X(No, "No") \
    X(True, "True") \
    X(Yes, "Yes") \
    X(CancelMsg, "Cancel") \
    X(MsgDlgAbort, "&Abort") \
    X(MsgDlgAll, "&All") \
    X(MsgDlgCancel, "Cancel") \
    X(MsgDlgHelp, "&Help") \
    X(MsgDlgIgnore, "&Ignore") \
    X(MsgDlgNo, "&No") \
    X(MsgDlgNoToAll, "N&o to All") \
    X(MsgDlgOK, "OK") \
    X(MsgDlgRetry, "&Retry") \
    X(MsgDlgYes, "&Yes") \
    X(YesToAll, "Yes to &All") \
    X(MsgDlgDontShowAgain, "&Don't show this dialog again") \
    X(MsgDlgShowDetails, "Show &Details...") \
    X(MsgDlgHideDetails, "Hide &Details...") \
    /* Failures the program did not expect: worded here, their own text in the box's details */ \
    X(ActionFailedFmt, "\"%s\" could not be completed because of an internal error.") \
    X(InternalError, "What the program was doing was stopped by an internal error.") \
    /* Attachments */ \
    X(AttachmentNameNotStorableFmt, "The file \"%s\" cannot be attached: its name holds a line break or another control character.") \
    X(AttachmentEntryUnsafeFmt, "The attachment \"%s\" cannot be opened: its stored name could lead outside the attachment folder.") \
    X(AttachmentMissingFmt, "The attachment \"%s\" cannot be opened: the file is no longer there.") \
    X(AttachmentNoRegularFileFmt, "The attachment \"%s\" cannot be opened: it is a folder, a pipe or a device, not a file.") \
    X(AttachmentProgramFmt, "The attachment \"%s\" is not opened: it is a program or a desktop entry, which would run rather than open.") \
    X(AttachmentNotOpenedFmt, "The attachment \"%s\" could not be opened: the desktop has no program for it.") \
    /* Date editor */ \
    X(DateError, "Invalid date") \
    X(DatePopupClear, "Clear") \
    X(DatePopupNow, "Now") \
    X(DatePopupOK, "OK") \
    X(DatePopupToday, "Today") \
    /* Ordinal numbers */ \
    X(OrdinalNumber1, "1st") \
    X(OrdinalNumber2, "2nd") \
    X(OrdinalNumber3, "3rd") \
    X(OrdinalNumber4, "4th") \
    X(OrdinalNumber5, "5th") \
    X(OrdinalNumber6, "6th") \
    X(OrdinalNumber7, "7th") \
    X(OrdinalNumber8, "8th") \
    X(OrdinalNumber9, "9th") \
    X(OrdinalNumberFmt, "%dth") \
    /* Interface schemes */ \
    X(InterfaceSchemeXPBlue, "XP Blue") \
    X(InterfaceSchemeXPClassic, "2000 Classic") \
    X(InterfaceSchemeXPGreen, "XP Olive") \
    X(InterfaceSchemeXPMetallic, "XP Metallic") \
    X(InterfaceSchemeVistaBlue, "Vista Blue") \
    X(InterfaceSchemeVistaClassic, "Vista Obsidian") \
    X(InterfaceSchemeVistaGreen, "Vista Olive") \
    X(InterfaceSchemeVistaMetallic, "Vista Metallic") \
    /* Rich-text editor, attachments and pictures */ \
    X(GridSizeMsgFmt, "%0:d x %1:d") \
    X(ErrorFileFormat, "The file format is not supported.") \
    X(ErrorImageFormat, "The image format is not supported.") \
    X(Delete, "&Delete") \
    X(FileSpell, "File") \
    X(Open, "&Open") \
    X(LargeIcon, "Large Icon") \
    X(SmallIcon, "Small Icon") \
    X(AddFile, "Add &Attachment...") \
    X(AddLinkToFile, "Add File &Link...") \
    X(SearchTextNotFoundFmt, "Cannot find \"%s\".") \
    X(ReplaceAllCountFmt, "Occurrences replaced: %d.") \
    X(LinkRefusedFmt, "Only web and e-mail links can be opened: %s") \
    X(NoDefaultPrinter, "No default printer. Please set the default printer in the 'Control Panel' before continuing.") \
    /* Sorting, grids and updates */ \
    X(Ascending, "Ascending") \
    X(Descending, "Descending") \
    X(NoVisibleGridColumn, "Please select at least one field to display!") \
    X(GetSoftUpdatesInfoFailure, "Failed to get the latest version information of the software from the web site. Maybe you still haven't been connected to the Internet, or the relevant web server is temporarily inaccessible.") \
    X(NoNewSoftVersion, "The version you are using is already the latest one.")
// clang-format on
