#pragma once

#include <functional>

class QWidget;

// Opens the Options dialog at a page, for windows that lie below the dialog (record editors, the label
// menus, the calendar navigator). The pages' numbers are those of the dialog: 2 Today, 3 Calendar,
// 4 Contacts, 7 Events, 8 Tasks, 9 Desktop Notes, 10 Fonts.
using TOptionsOpener = std::function<bool(int pageIndex, QWidget* control)>;
// The dialog's page for the records of a type (record types without a page of their own: Fonts).
using TOptionsPageOfRecordType = std::function<int(int infoTypeID)>;

// Set by the options module when it starts; an empty opener takes it back.
void SetOptionsOpener(TOptionsOpener opener, TOptionsPageOfRecordType pageOfRecordType = {});
// Whether a command that opens the dialog can be offered.
bool HasOptionsOpener();
// Opens the dialog at the page; true when it was closed with OK, false also when there is no dialog.
bool OpenOptions(int pageIndex, QWidget* control);
// Opens the dialog at the page of a record type, as a record editor's Tools > Options does.
bool OpenOptionsForRecordType(int infoTypeID, QWidget* control);
