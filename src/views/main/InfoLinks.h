#pragma once

#include <QString>

// Opens the addresses that records carry: only web, FTP and e-mail links reach the desktop (through
// TShellUtils); anything else, a local file or a script link, is refused with a message instead. Every
// command that opens an address of a record goes through here.
class TInfoLinks
{
public:
    // True when the desktop was asked to open the page.
    static bool VisitWebPage(const QString& url);
    // A new e-mail to the address, its special characters encoded so that it adds nothing to the mail.
    static bool SendEmail(const QString& address);
};
