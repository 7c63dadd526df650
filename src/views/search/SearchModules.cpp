/*
 * Wires two panel modules and one command into the main window; the command asks for the current
 * list page each time it runs and does nothing when there is none.
 */
#include "search/SearchModules.h"

#include "Exception.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "recyclebin/RecycleBinNavigatorFram.h"
#include "search/AdvancedFindNavigatorFram.h"

void RegisterSearchModules()
{
    RegisterAdvancedFindModule();
    RegisterRecycleBinModule();
    TMainCommands::Register(QStringLiteral("actViewInfoFields"), [](TMainForm& window) {
        if (TInfoViewBaseForm* page = window.InfoViewPage()) {
            try {
                page->ShowFieldsDialog();
            } catch (const Exception& e) {
                // The failure box takes the action's current text as its caption.
                TMsgBoxUtils::ShowFailure(
                    e, window.Actions().Action(QStringLiteral("actViewInfoFields"))->text(), &window);
            }
        }
        return false;
    });
}
