#include "diary/DiaryCommands.h"

#include "diary/DiaryNavigatorIntf.h"
#include "diary/DiaryViewFrm.h"
#include "groups/InfoNavigatorIntf.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"

#include <QAction>

namespace
{

const QString kDateViewAction = QStringLiteral("actViewDiaryDateView");
const QString kFolderViewAction = QStringLiteral("actViewDiaryFolderView");

TMainCommands::TCommand ShowDiaryView(TDiaryViewKind kind)
{
    return [kind](TMainForm& window) {
        // The commands are shown only on the diary panel's own page, whose navigator is the active one.
        auto* navigator = dynamic_cast<IDiaryNavigator*>(window.ActiveInfoNavigator());
        if (navigator == nullptr)
            return false;
        navigator->SetDiaryViewKind(kind);
        // Choosing the checked view again would clear its check.
        const QString& shown
            = navigator->GetDiaryViewKind() == dvkFolderView ? kFolderViewAction : kDateViewAction;
        window.Actions().Action(shown)->setChecked(true);
        return false;
    };
}

} // namespace

void RegisterDiaryCommands()
{
    TMainCommands::Register(kDateViewAction, ShowDiaryView(dvkDateView));
    TMainCommands::Register(kFolderViewAction, ShowDiaryView(dvkFolderView));
    TMainCommands::Register(QStringLiteral("actActionDiaryNewBypast"), [](TMainForm& window) {
        if (auto* page = qobject_cast<TDiaryViewForm*>(window.InfoViewPage()))
            page->NewRecordForPreviousDay();
        return false;
    });
}
