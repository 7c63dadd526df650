/*
 * Connects the list, folder, view and contact commands to the actions of the main window. The
 * bound lambdas look up the shown list page or the active navigator when an action runs, so
 * bindings made once keep working as the page changes. The text to locate or filter lives in the
 * window, the combo box feeds it, and the page's view setting remembers which of the two was last
 * applied. The lambdas hold the window by reference, so it must outlive the bindings.
 */
#include "Exception.h"
#include "editors/EditInfoBaseFrm.h"
#include "forms/qrUIUtils.h"
#include "groups/InfoNavigatorIntf.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/ActionVisibility.h"
#include "main/MainActions.h"
#include "main/MainCommands.h"
#include "main/MainFrm.h"
#include "main/MainMenus.h"
#include "records/AssociatedInfos.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "records/InfoTypeMgr.h"
#include "records/ViewSetting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace
{

// Commands here count on a shown list page: running one without it fails this assertion instead of
// reaching a null pointer further on.
TInfoViewBaseForm& ShownListPage(const TMainForm& window)
{
    TInfoViewBaseForm* page = window.InfoViewPage();
    QR_ASSERT(page != nullptr);
    return *page;
}

void RunUnderBusyCursor(const std::function<void()>& command)
{
    TUIUtils::ShowBusyCursor(true);
    // The guard resets the cursor on every way out, also when the command throws.
    const auto restore = qScopeGuard([] { TUIUtils::ShowBusyCursor(false); });
    command();
}

IInfoNavigator& ActiveNavigator(const TMainForm& window)
{
    IInfoNavigator* navigator = window.ActiveInfoNavigator();
    QR_ASSERT(navigator != nullptr);
    return *navigator;
}

// The page's locate or filter with the box's text; the page's setting keeps which of the two it was.
void ApplyLocateOrFilter(TMainForm& window, TLocateOrFilterType kind)
{
    TInfoViewBaseForm& page = ShownListPage(window);
    QAction* button = window.Actions().Action(QStringLiteral("actEditInfoLocateOrFilter"));
    // The button takes over the caption of the chosen action, so it names what its next click will
    // do.
    button->setText(window.Actions()
                        .Action(kind == loftFilter ? QStringLiteral("actEditInfoFilter")
                                                   : QStringLiteral("actEditInfoLocate"))
                        ->text());
    // The kind is stored as well as applied, so a later click on the button, Enter in the box or a
    // cancel repeats the same kind.
    page.GetViewSetting()->GetGeneralViewSetting().LocateOrFilterType = kind;
    page.ApplyLocateOrFilter(kind, window.LocateOrFilterText());
}

void RunLocateOrFilterButton(TMainForm& window)
{
    // Any setting other than loftFilter counts as locate.
    const bool filter
        = ShownListPage(window).GetViewSetting()->GetGeneralViewSetting().LocateOrFilterType == loftFilter;
    ApplyLocateOrFilter(window, filter ? loftFilter : loftLocate);
}

void BindLocateOrFilter(TMainForm& window, TMainActions& actions)
{
    actions.Bind(QStringLiteral("actEditInfoLocateOrFilter"), [&window] { RunLocateOrFilterButton(window); });
    actions.Bind(QStringLiteral("actEditInfoLocate"), [&window] { ApplyLocateOrFilter(window, loftLocate); });
    actions.Bind(QStringLiteral("actEditInfoFilter"), [&window] { ApplyLocateOrFilter(window, loftFilter); });
    // Cancelling runs the stored kind again with an empty text, so one lambda serves both cancel
    // actions.
    const auto cancel = [&window] {
        window.Menus().LocateOrFilterBox()->clearEditText();
        // clearEditText signals a change only if the box held text, so the window's copy is
        // emptied here as well.
        window.SetLocateOrFilterText(QString());
        RunLocateOrFilterButton(window);
    };
    actions.Bind(QStringLiteral("actEditInfoCancelLocate"), cancel);
    actions.Bind(QStringLiteral("actEditInfoCancelFilter"), cancel);
    QComboBox* box = window.Menus().LocateOrFilterBox();
    QObject::connect(box, &QComboBox::editTextChanged, &window,
        [&window](const QString& text) { window.SetLocateOrFilterText(text); });
    // Enter and a picked letter go through the button's action, so they take the same path as a
    // click. The text is copied first because that path reads it from the window and not from the
    // box.
    const auto accept = [&window, &actions] {
        window.SetLocateOrFilterText(window.Menus().LocateOrFilterBox()->currentText());
        actions.Action(QStringLiteral("actEditInfoLocateOrFilter"))->trigger();
    };
    QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, &window, accept);
    QObject::connect(box, &QComboBox::activated, &window, accept);
}

void BindRecordCommands(TMainForm& window, TMainActions& actions)
{
    using enum TInfoViewBaseForm::TRecordCommand;
    // The commands that may open editors or dialogs run under the busy cursor.
    const struct {
        const char* Action;
        TInfoViewBaseForm::TRecordCommand Command;
        bool Busy;
    } commands[] {
        {"actEditInfoEdit", Edit, true},
        {"actEditInfoDelete", Delete, false},
        {"actEditInfoUndelete", Undelete, false},
        {"actEditInfoFolders", EditFolders, false},
        {"actEditInfoCopyTo", CopyToFolder, false},
        {"actActionInfoInsert", Insert, true},
        {"actActionInfoInsertChild", InsertChild, false},
        {"actActionInfoInsertSameLevel", InsertSibling, false},
        {"actActionInfoIndent", Indent, false},
        {"actActionInfoOutdent", Outdent, false},
        {"actActionInfoMoveUp", MoveUp, false},
        {"actActionInfoMoveDown", MoveDown, false},
        {"actActionInfoImportFromFile", ImportFromFile, false},
        {"actActionInfoExportToFile", ExportToFile, false},
        {"actActionInfoAttachFile", AddAttachment, false},
        {"actActionInfoAddLinkToFile", AddAttachmentLink, false},
    };
    // Command and Busy are copied into the lambda because the table is gone once this function
    // returns.
    for (const auto& command : commands)
        actions.Bind(
            QString::fromLatin1(command.Action), [&window, command = command.Command, busy = command.Busy] {
                TInfoViewBaseForm& page = ShownListPage(window);
                // The inner lambda may hold the page by reference since RunUnderBusyCursor calls
                // it before returning.
                if (busy)
                    RunUnderBusyCursor([&page, command] { page.RunIfAllowed(command); });
                else
                    page.RunIfAllowed(command);
            });
}

void BindFolderCommands(TMainForm& window, TMainActions& actions)
{
    // Wraps a navigator command so that the navigator is found at each run; the command itself is
    // copied into the bound lambda and so outlives this function.
    const auto bind = [&window, &actions](
                          const char* name, const std::function<void(IInfoNavigator&)>& command) {
        actions.Bind(QString::fromLatin1(name), [&window, command] { command(ActiveNavigator(window)); });
    };
    bind("actActionInfoFolderNew", [](IInfoNavigator& navigator) { navigator.NewFolder(); });
    bind("actActionInfoFolderDelete", [](IInfoNavigator& navigator) { navigator.DeleteFolder(); });
    bind("actActionInfoFolderProperties", [](IInfoNavigator& navigator) { navigator.RenameFolder(); });
    bind("actActionInfoFolderMoveUp", [](IInfoNavigator& navigator) { navigator.MoveFolderUp(); });
    bind("actActionInfoFolderMoveDown", [](IInfoNavigator& navigator) { navigator.MoveFolderDown(); });
    bind("actActionInfoFolderMoveTo", [](IInfoNavigator& navigator) { navigator.MoveFolder(); });
    bind("actActionInfoFolderSortByName",
        [](IInfoNavigator& navigator) { navigator.SetFolderSortKind(ifskByName); });
    bind("actActionInfoFolderSortByOrder",
        [](IInfoNavigator& navigator) { navigator.SetFolderSortKind(ifskByOrder); });
}

void BindListViewCommands(TMainForm& window, TMainActions& actions)
{
    const auto bind
        = [&window, &actions](const char* name, const std::function<void(TInfoViewBaseForm&)>& command) {
              actions.Bind(QString::fromLatin1(name), [&window, command] { command(ShownListPage(window)); });
          };
    bind("actViewInfoShowRecordsOfSubFolders",
        [](TInfoViewBaseForm& page) { page.ToggleShowRecordsOfSubFolders(); });
    // Makes one command per view type; the type is copied, so each of the three bindings keeps its
    // own.
    const auto viewType = [&window](TGridViewType type) {
        return [&window, type](TInfoViewBaseForm& page) {
            page.SetGridViewType(type);
            // The tree commands follow the view shown.
            window.UpdateActionVisibility();
        };
    };
    bind("actViewInfoTableView", viewType(gvtTable));
    bind("actViewInfoCardView", viewType(gvtCard));
    bind("actViewInfoTreeView", viewType(gvtTree));
    bind("actViewInfoDetailsShow", [](TInfoViewBaseForm& page) { page.ToggleDetails(); });
    bind("actViewInfoDetailsLeft", [](TInfoViewBaseForm& page) { page.SetDetailsAtLeft(true); });
    bind("actViewInfoDetailsRight", [](TInfoViewBaseForm& page) { page.SetDetailsAtLeft(false); });
    bind("actViewInfoCommentShow", [](TInfoViewBaseForm& page) { page.ToggleComment(); });
    // The comment stands on the other side of the details.
    bind("actViewInfoCommentLeft", [](TInfoViewBaseForm& page) { page.SetDetailsAtLeft(false); });
    bind("actViewInfoCommentRight", [](TInfoViewBaseForm& page) { page.SetDetailsAtLeft(true); });
    // The run-time items put their column or range into the action's data before they run it.
    QAction* range = actions.Action(QStringLiteral("actViewInfoDetailsFields"));
    // The data holds the position of the range, counted from 0: the third item stores 2 and so
    // leads to SetDetailsFieldRange(2). Data never set converts to 0, the first range.
    bind("actViewInfoDetailsFields",
        [range](TInfoViewBaseForm& page) { page.SetDetailsFieldRange(range->data().toInt()); });
    QAction* sortBy = actions.Action(QStringLiteral("actViewInfoSortBy"));
    // The number here is the column given to BuildSortItems, not the item's place in the menu.
    bind("actViewInfoSortBy",
        [sortBy](TInfoViewBaseForm& page) { page.SortByColumn(sortBy->data().toInt()); });
    bind("actViewInfoSortAscending", [](TInfoViewBaseForm& page) { page.SetSortDirection(sdAscending); });
    bind("actViewInfoSortDescending", [](TInfoViewBaseForm& page) { page.SetSortDirection(sdDescending); });
    bind("actViewInfoSortRemoveSorting", [](TInfoViewBaseForm& page) { page.ClearSorting(); });
    bind("actViewInfoCardLayoutDirectionHorizontal",
        [](TInfoViewBaseForm& page) { page.SetCardLayoutDirection(cldHorizontal); });
    bind("actViewInfoCardLayoutDirectionVertical",
        [](TInfoViewBaseForm& page) { page.SetCardLayoutDirection(cldVertical); });
}

// A new record of the class related to every contact selected on the contact list page.
void NewRecordRelatedToContacts(TMainForm& window, const TInfoClass& infoClass)
{
    // The selection is read now and copied into the callback, so later changes of the selection do
    // not alter the contacts added.
    const QList<int> contactIDs = ShownListPage(window).GetSelectedIDs();
    const TInfoClass& contactClass = ShownListPage(window).InfoClass();
    const int infoTypeID = infoClass.GetInfoTypeID();
    // The callback holds both classes by reference, so they must live for as long as it may be
    // called.
    TEditInfoBaseForm::NewRecord(qApp->activeWindow(), infoClass,
        TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoTypeID),
        [&infoClass, &contactClass, contactIDs](TInfoObject& record) {
            QR_ASSERT(&record.GetInfoClass() == &infoClass);
            // Each contact object is created just to read its title, which is passed on beside the
            // ID; an empty selection adds no contacts.
            for (const int id : contactIDs) {
                const TDomainPtr<> contact = contactClass.Create(id, false);
                record.GetContacts().AddContact(
                    id, contact->GetFieldValue(contactClass.GetTitleFieldName()).toString());
            }
        });
}

void BindContactCommands(TMainForm& window, TMainActions& actions)
{
    // The first element spells out std::pair so that the element type can be deduced; the rest may
    // then be plain braces.
    for (const auto& [name, className] :
        {std::pair {"actActionContactNewEvent", "TEvent"}, {"actActionContactNewTask", "TTask"},
            {"actActionContactNewDiary", "TDiary"}, {"actActionContactNewNote", "TNote"}}) {
        const QString infoClassName = QString::fromLatin1(className);
        actions.Bind(QString::fromLatin1(name), [&window, infoClassName] {
            // The type is looked up on each run, so it need not be registered yet when the command
            // is bound.
            const TInfoType* type = TInfoTypeMgr::GetInstance()->FindByClassName(infoClassName);
            QR_ASSERT(type != nullptr);
            NewRecordRelatedToContacts(window, *TInfoTypeMgr::GetInstance()->GetInfoClass(type->GetID()));
        });
    }
}

} // namespace

// Needs the window's actions and menus to exist already, since the locate box is connected here at
// once.
void BindListCommands(TMainForm& window)
{
    TMainActions& actions = window.Actions();
    BindLocateOrFilter(window, actions);
    BindRecordCommands(window, actions);
    BindFolderCommands(window, actions);
    BindListViewCommands(window, actions);
    BindContactCommands(window, actions);
}
