/*
 * Brings the main window to a fixed size, switches to the named page if one is given and writes a
 * grab of the window as PNG, ending with false at the first step that fails.
 */
#include "main/MainFormScreenshot.h"

#include "NavBar.h"
#include "main/MainFrm.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

bool TMainFormScreenshot::Take(TMainForm& mainForm, const TScreenshotRequest& request)
{
    mainForm.showNormal();
    // The platform leaves the maximised state in its own time; the size comes after.
    QApplication::processEvents();
    mainForm.resize(Width, Height);
    if (!request.PageName.isEmpty()) {
        TNavBarPanel* panel = mainForm.NavBar()->FindPanel(QStringLiteral("pnl") + request.PageName);
        if (panel == nullptr) {
            QStringList names;
            // Drops the three letters of "pnl", so the names are listed as PageName expects them:
            // pnlContact becomes Contact.
            for (const TNavBarPanel* each : mainForm.NavBar()->Panels())
                names.append(each->objectName().mid(3));
            std::fprintf(stderr, "No page \"%s\"; the pages are: %s\n", qPrintable(request.PageName),
                qPrintable(names.join(QStringLiteral(", "))));
            return false;
        }
        if (!mainForm.NavBar()->SetActivePanel(panel))
            return false;
    }
    QApplication::processEvents();
    return mainForm.grab().save(request.FileName, "PNG");
}
