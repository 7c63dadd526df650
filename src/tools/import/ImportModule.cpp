#include "import/ImportModule.h"

#include "groups/InfoNavigatorIntf.h"
#include "import/ImportFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"
#include "stickies/DesktopStickyNoteManager.h"

void RegisterImportModule()
{
    TMainCommands::Register(QStringLiteral("actToolsImport"), [](TMainForm& window) {
        const int infoTypeID = window.GetCurrentInfoTypeID();
        int folderID = NullInteger;
        if (window.InfoViewPage()) {
            if (const IInfoNavigator* navigator = window.ActiveInfoNavigator())
                folderID = navigator->GetCurrentFolderID();
        }
        // The all-records node and the "Groups" root are no groups to import into.
        if (folderID == NullInteger || folderID < 0)
            folderID = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoTypeID);
        if (!TImportForm::Execute(infoTypeID, folderID, &window))
            return false;
        // The import writes past the notifications that open the windows of notes on the desktop.
        TDesktopStickyNoteManager::GetInstance()->OpenAllNoteWindows();
        return true;
    });
}
