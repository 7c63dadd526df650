#pragma once

// Registers the main window's submenus over the focused record of the list page shown: on the event
// and task list pages "&Label" and the importance submenu tick the record's label and importance and
// save the one chosen at once; on every list page "View Attachment" lists the record's attachments
// while it has any, and opens the one chosen.
void RegisterListRecordMenus();
