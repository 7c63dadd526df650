#pragma once

// Where a listener of the open data file sits. The data's side keeps the file and what goes with it: what
// it stores at a close (the file's options, a desktop note's place), the records' own links, the secrets
// it wipes. The windows' side shows the file and follows it: lists, editors, the reminders, the desktop
// notes' windows, the pointer, the tray.
enum class TqrListenerSide { Data, Windows };

// While a mute lives, the windows' side hears nothing of the open data file: neither its opening nor its
// closing (IDBFileListener) nor its records' changes (TDomainNotificationMgr's observers); the data's side
// hears as always. An end from outside mutes the windows before its file work (editors storing their
// records, the close, the backup): that work may run with the display gone, where whatever a window does
// may ask the display for something and end the process before the file is closed. Mutes nest; made and
// ended on the application's thread.
class TqrWindowSideMute
{
public:
    TqrWindowSideMute();
    ~TqrWindowSideMute();
    TqrWindowSideMute(const TqrWindowSideMute&) = delete;
    TqrWindowSideMute& operator=(const TqrWindowSideMute&) = delete;

    static bool IsMuted();
    // Whether a listener of that side is told now.
    static bool Hears(TqrListenerSide side);
};
