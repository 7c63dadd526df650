#include "lists/ListRecordMenus.h"

#include "editors/PriorityMenuManager.h"
#include "events/EventTaskBase.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "main/MainMenus.h"
#include "page/AttachmentMenuManager.h"
#include "page/LabelMenuManager.h"

#include <QPointer>

namespace
{

const QString kObjectName = QStringLiteral("ListRecordMenus");

// The managers of the window's submenus, made on first use and freed with the window. They act on
// the record the list page's commands act on, so that a choice is saved as those commands save.
class TListRecordMenus : public QObject
{
public:
    static TListRecordMenus& Of(TMainForm& window)
    {
        QObject* menus = window.findChild<QObject*>(kObjectName, Qt::FindDirectChildrenOnly);
        return menus ? static_cast<TListRecordMenus&>(*menus) : *new TListRecordMenus(window);
    }

    // The label submenus list the labels of the page's data file; a page lives no longer than its
    // file, so they are filled anew for every other page.
    void Follow(TInfoViewBaseForm& page)
    {
        if (labelsPage_ == &page)
            return;
        delete eventLabels_.data();
        delete taskLabels_.data();
        const auto focused = [this] { return dynamic_cast<TEventTaskBase*>(FocusedRecord()); };
        eventLabels_ = new TEventLabelMenuManager({Submenu("siEditEventLabel")}, true, focused);
        taskLabels_ = new TTaskLabelMenuManager({Submenu("siEditTaskLabel")}, true, focused);
        labelsPage_ = &page;
    }

private:
    explicit TListRecordMenus(TMainForm& window)
        : QObject(&window)
        , window_(window)
    {
        setObjectName(kObjectName);
        new TPriorityMenuManager({Submenu("siEditEventPriority"), Submenu("siEditTaskPriority")}, true,
            [this] { return FocusedRecord(); });
        new TAttachmentMenuManager(
            {Submenu("siActionInfoViewAttachment")}, [this] { return FocusedRecord(); });
    }

    QMenu* Submenu(const char* name) const { return window_.Menus().Menu(QString::fromLatin1(name)); }

    TInfoObject* FocusedRecord() const
    {
        TInfoViewBaseForm* page = window_.InfoViewPage();
        return page ? page->GetFocusedObject() : nullptr;
    }

    TMainForm& window_;
    QPointer<TInfoViewBaseForm> labelsPage_;
    QPointer<TLabelMenuManager> eventLabels_;
    QPointer<TLabelMenuManager> taskLabels_;
};

// The label and importance submenus of a list page, filled for it.
bool FillsListPageSubmenus(TMainForm& window)
{
    TInfoViewBaseForm* page = window.InfoViewPage();
    if (page == nullptr)
        return false;
    TListRecordMenus::Of(window).Follow(*page);
    return true;
}

bool FocusedRecordHasAttachments(TMainForm& window)
{
    const TInfoViewBaseForm* page = window.InfoViewPage();
    const TInfoObject* record = page ? page->GetCurrentObject() : nullptr;
    if (record == nullptr || !record->GetAttachmentFlag())
        return false;
    TListRecordMenus::Of(window);
    return true;
}

} // namespace

void RegisterListRecordMenus()
{
    const char* const recordSubmenus[] {
        "actEditEventLabel", "actEditEventPriority", "actEditTaskLabel", "actEditTaskPriority"};
    for (const char* name : recordSubmenus)
        TMainCommands::RegisterShownWhen(QString::fromLatin1(name), &FillsListPageSubmenus);
    TMainCommands::RegisterShownWhen(
        QStringLiteral("actActionInfoViewAttachment"), &FocusedRecordHasAttachments);
    // The submenus' own actions run nothing: their items do.
    for (const char* name : recordSubmenus)
        TMainCommands::Register(QString::fromLatin1(name), [](TMainForm&) { return false; });
    TMainCommands::Register(QStringLiteral("actActionInfoViewAttachment"), [](TMainForm&) { return false; });
}
