// Writes the desktop's entry of the program and the MIME type of its data files into the "share" folder
// of an install, as the portable edition's association writes them into the user's:
//   write_desktop_files PROGRAM SHARE
// PROGRAM is the installed program's path, the one the entry starts.

#include "AppInfo.h"
#include "qrShellUtils.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // The entry's name and icon come from the version information, which needs the application object.
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: write_desktop_files PROGRAM SHARE\n", stderr);
        return 2;
    }
    if (!TShellUtils::WriteFileTypeFiles(arguments[2], TAppInfo::DataFileExtension, arguments[1])) {
        std::fprintf(stderr, "cannot write the desktop files into %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
