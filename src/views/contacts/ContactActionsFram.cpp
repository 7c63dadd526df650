/*
 * Shows the records linked to one contact, either as one merged list or one record type at a time
 * in a grid or, for tasks, a tree. The type combo holds the choice: a change of it reaches
 * ShowType, which takes down the old view and builds the next. The merged list is read once per
 * contact into items_ and then follows the change notifications, while each single type gets a
 * data set on first showing, kept until the contact changes. A null controller_ means the merged
 * list is shown, and the commands branch on that. Whatever works on a data set must let go of it
 * before the data set is freed.
 */
#include "contacts/ContactActionsFram.h"

#include "DataGrid.h"
#include "DataSource.h"
#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "GridTableView.h"
#include "Options.h"
#include "contacts/Contact.h"
#include "controls/qrDBTreeList.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "events/Task.h"
#include "lists/GridUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewController.h"
#include "lists/InfoViewDataSet.h"
#include "lists/InfoViewEventHandler.h"
#include "main/ImagesFrm.h"
#include "prompts/KoOpPrompts.h"
#include "qrDB.h"
#include "qrDomainNotificationMgr.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"
#include "secrets/StickyNote.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr int kTitleColumn = 0;
constexpr int kTypeColumn = 1;

// Turns a type into its slot in dataSets_ and layouts_, so Events (1) gives 0 and Contacts (6)
// gives 5. AllItems (0) has no slot and fails the assertion.
int ActionsTypeIndex(TContactActionsType type)
{
    const int value = static_cast<int>(type);
    QR_ASSERT(value >= 1 && value <= 6);
    return value - 1;
}

// The name the list pages give their table view, by which the types' grid handlers find their
// columns.
const QString kListView = QStringLiteral("grdListMainView");

// Serves both the opening of a data set and a later re-sort, so the two build their clause from
// the grid's sort fields in the same way, the first field leading.
QString OrderByOf(const std::vector<TGridSortField>& fields)
{
    TDataSetSortInfo sortInfo;
    for (const TGridSortField& field : fields)
        sortInfo.AddField(
            field.FieldName, field.Order == TGridSortOrder::Descending ? sdDescending : sdAscending);
    return sortInfo.GetOrderByClause();
}

// Text order of the user's locale, ignoring letter case.
int CompareText(const QString& a, const QString& b)
{
    // The result is negative, zero or positive. Zero also covers texts that differ only in letter
    // case, which is why SortAllItems has a second sort key.
    return QString::localeAwareCompare(a.toLower(), b.toLower());
}

} // namespace

TContactActionsFrame::TContactActionsFrame(QWidget* owner, int contactID)
    : QWidget(owner)
    , contactID_(contactID)
    , dsList(new TDataSource(this))
{
    setObjectName(QStringLiteral("ContactActionsFrame"));
    // Must come first: ShownType reads the combo, and ApplyListFont and ShowType use the lists
    // made here.
    BuildControls();
    ObserveRecords(true);
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TContactActionsFrame::OptionsChanged);
    ApplyListFont();
    // The combo stands on its first entry already, so this call builds the view at once instead of
    // going through the combo's change signal.
    ShowType(ShownType());
}

TContactActionsFrame::~TContactActionsFrame()
{
    // Always, whatever contact was shown: a frame gone must hear nothing more.
    ObserveRecords(false);
    // The manager may be gone by now, hence the null check.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TContactActionsFrame::OptionsChanged);
    // The child controls are deleted by the QWidget destructor, after this class's own members are
    // gone. They have to let go of the data sets here, while those still exist.
    DropTypeView();
}

void TContactActionsFrame::BuildControls()
{
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cboInfoType = new QComboBox(tbMain);
    cboInfoType->setObjectName(QStringLiteral("cboInfoType"));
    // The order must follow the numbers of TContactActionsType, since the loop stores each
    // position as the entry's value: "Tasks" is at position 2, the value of Tasks.
    const char* const types[]
        = {"All Items", "Events", "Tasks", "Diary Entries", "Notes", "Desktop Notes", "Contacts"};
    for (int value = 0; value <= 6; ++value)
        cboInfoType->addItem(QLatin1String(types[value]), value);
    tbMain->addWidget(cboInfoType);
    pmMain = new QMenu(this);
    pmMain->setObjectName(QStringLiteral("pmMain"));
    // Puts one action on the frame, the toolbar and the menu, and remembers its caption. The order
    // of the calls below fixes the order in captions_, on which ShowHotkeys relies.
    const auto make = [this](const char* name, const char* text, const char* hint, const QKeySequence& key) {
        auto* action = new QAction(QLatin1String(text), this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        // The shortcut works only while the focus is in the frame or one of its children, so
        // Delete pressed elsewhere in the window does not reach this frame. That context needs the
        // action to be added to the frame itself.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        if (hint[0] != '\0')
            action->setToolTip(QLatin1String(hint));
        addAction(action);
        tbMain->addAction(action);
        pmMain->addAction(action);
        // Kept with its ampersand, because ShowHotkeys may strip it from the action's text and
        // must be able to put it back.
        captions_.append(action->text());
        return action;
    };
    actEdit = make("actEdit", "Ed&it", "", QKeySequence(Qt::CTRL | Qt::Key_O));
    actDelete = make("actDelete", "&Delete", "", QKeySequence(Qt::Key_Delete));
    actNewEvent = make("actNewEvent", "Ne&w Event", "New Event Related to Contact", {});
    actNewTask = make("actNewTask", "New Tas&k", "New Task Related to Contact", {});
    actNewDiary = make("actNewDiary", "New Di&ary Entry", "New Diary Entry Related to Contact", {});
    actNewNote = make("actNewNote", "New N&ote", "New Note Related to Contact", {});
    connect(actEdit, &QAction::triggered, this, &TContactActionsFrame::EditSelected);
    connect(actDelete, &QAction::triggered, this, &TContactActionsFrame::DeleteSelected);
    connect(actNewEvent, &QAction::triggered, this, [this] { NewLinked(TEvent::ClassType()); });
    connect(actNewTask, &QAction::triggered, this, [this] { NewLinked(TTask::ClassType()); });
    connect(actNewDiary, &QAction::triggered, this, [this] { NewLinked(TDiary::ClassType()); });
    connect(actNewNote, &QAction::triggered, this, [this] { NewLinked(TNote::ClassType()); });

    lvList = new QTreeWidget(this);
    lvList->setObjectName(QStringLiteral("lvList"));
    lvList->setRootIsDecorated(false);
    lvList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvList->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Type")});
    lvList->setColumnWidth(kTitleColumn, 400);
    lvList->setColumnWidth(kTypeColumn, 150);
    lvList->header()->setSectionsClickable(true);
    lvList->setContextMenuPolicy(Qt::CustomContextMenu);
    grdList = new TDataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->TableView()->setObjectName(kListView);
    // The grid passes the wanted sort here instead of ordering rows by itself; SortShownType
    // answers whether it was applied.
    grdList->SetSortHandler(
        [this](const std::vector<TGridSortField>& fields) { return SortShownType(fields); });
    grdList->setContextMenuPolicy(Qt::CustomContextMenu);
    tlList = new TqrDBTreeList(this);
    tlList->setObjectName(QStringLiteral("tlList"));
    tlList->SetShowCheckBox(true);
    tlList->SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    tlList->SetExpandedField(QStringLiteral("C_ExpandedFlag"));
    tlList->setExpandsOnDoubleClick(false);
    tlList->setContextMenuPolicy(Qt::CustomContextMenu);
    tlList->hide();
    for (QWidget* list :
        {static_cast<QWidget*>(lvList), static_cast<QWidget*>(grdList), static_cast<QWidget*>(tlList)})
        connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { pmMain->popup(list->mapToGlobal(at)); });
    connect(lvList->header(), &QHeaderView::sectionClicked, this, &TContactActionsFrame::SortByColumn);
    connect(lvList, &QTreeWidget::itemDoubleClicked, this, &TContactActionsFrame::EditSelected);
    connect(
        grdList->TableView(), &QAbstractItemView::doubleClicked, this, &TContactActionsFrame::EditSelected);
    connect(lvList, &QTreeWidget::itemSelectionChanged, this, &TContactActionsFrame::UpdateActions);
    // The connections belong to the selection models the two views have at this moment, so the
    // views must keep those models.
    for (const QAbstractItemView* view :
        {static_cast<QAbstractItemView*>(grdList->TableView()), static_cast<QAbstractItemView*>(tlList)})
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TContactActionsFrame::UpdateActions);
    // Connected only after the combo is filled and the lists exist. Adding the first entry changes
    // the current index, which would otherwise call ShowType too early.
    connect(cboInfoType, &QComboBox::currentIndexChanged, this,
        [this] { ShowType(static_cast<TContactActionsType>(cboInfoType->currentData().toInt())); });

    // The three lists share the space below the toolbar; the Show methods hide two of them and
    // show the third.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tbMain);
    layout->addWidget(lvList, 1);
    layout->addWidget(grdList, 1);
    layout->addWidget(tlList, 1);
}

// Joins or leaves the insert, update and delete notifications of the record classes. Joining
// records the classes in observed_, and leaving goes through that same list, so what is
// unregistered is what was registered. A second joining without a leaving between would list the
// classes twice.
void TContactActionsFrame::ObserveRecords(bool active)
{
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    if (notifications == nullptr)
        return;
    if (active) {
        const TInfoTypeMgr& types = *TInfoTypeMgr::GetInstance();
        for (int i = 0; i < types.Count(); ++i)
            if (const TInfoClass* infoClass = types.GetInfoClass(types.GetItem(i)->GetID()))
                observed_.append(infoClass);
    }
    for (const TDomainClass* domainClass : std::as_const(observed_)) {
        notifications->RegisterInsertObserver(this, *domainClass, active);
        notifications->RegisterUpdateObserver(this, *domainClass, active);
        notifications->RegisterDeleteObserver(this, *domainClass, active);
    }
    if (!active)
        observed_.clear();
}

// For the same contact the loaded data stays and only the view is built anew. For another one the
// data is dropped, but layouts_ stays, so a sort chosen by the user carries over to the next
// contact.
void TContactActionsFrame::SetContactID(int contactID)
{
    if (contactID != contactID_) {
        contactID_ = contactID;
        // The controller, the handlers and the controls work on the data sets, so they must let go
        // before the loop below frees them.
        DropTypeView();
        for (auto& dataSet : dataSets_)
            dataSet.reset();
        allItemsLoaded_ = false;
        items_.clear();
    }
    ShowType(ShownType());
}

// The combo is the only place where the shown type is kept, so there is no second copy to hold in
// step.
TContactActionsType TContactActionsFrame::ShownType() const
{
    return static_cast<TContactActionsType>(cboInfoType->currentData().toInt());
}

const TInfoClass& TContactActionsFrame::InfoClassOf(TContactActionsType type)
{
    switch (type) {
    case TContactActionsType::Events:
        return TEvent::ClassType();
    case TContactActionsType::Tasks:
        return TTask::ClassType();
    case TContactActionsType::Diaries:
        return TDiary::ClassType();
    case TContactActionsType::Notes:
        return TNote::ClassType();
    case TContactActionsType::StickyNotes:
        return TStickyNote::ClassType();
    case TContactActionsType::Contacts:
        return TContact::ClassType();
    case TContactActionsType::AllItems:
        break;
    }
    // Reached for AllItems, which spans several classes and has none of its own; the return below
    // only satisfies the signature.
    QR_ASSERT(false);
    return TContact::ClassType();
}

// Works in two passes when the type is not the one in the combo. ShowType(Tasks) with the combo at
// 0 finds index 2 and sets it; the change signal calls ShowType(Tasks) again, and this time the
// index matches and the view is built. The first pass must then return, or the view would be built
// twice.
void TContactActionsFrame::ShowType(TContactActionsType type)
{
    const int index = cboInfoType->findData(static_cast<int>(type));
    QR_ASSERT(index >= 0);
    if (index != cboInfoType->currentIndex()) {
        cboInfoType->setCurrentIndex(index);
        return;
    }
    // Done even when the type stays the same, so each call builds its view from a detached state.
    DropTypeView();
    // The file option is read at each showing, so a change of it takes effect the next time tasks
    // are shown.
    if (type == TContactActionsType::AllItems)
        ShowAllItems();
    else if (type == TContactActionsType::Tasks
        && TFileOptions::GetInstance()->GetGeneralOptions().ContactActionsTaskGridViewType == gvtTree)
        ShowTaskTree();
    else
        ShowTypeGrid(type);
    // The new view has its own selection, or none, so Edit and Delete must be set again.
    UpdateActions();
}

// Detaches the view but keeps the data sets, so going back to a type needs no new query. The order
// matters: the tree handler was given the controller by reference and goes before it, and the
// controls are detached last.
void TContactActionsFrame::DropTypeView()
{
    treeHandler_.reset();
    gridHandler_.reset();
    controller_.reset();
    grdList->SetDataSource(nullptr);
    tlList->SetDataSource(nullptr);
    dsList->SetDataSet(nullptr);
}

// ---- All Items

void TContactActionsFrame::ShowAllItems()
{
    grdList->hide();
    tlList->hide();
    lvList->show();
    // Loaded once per contact; after that ObjectUpdated and ObjectDeleted keep items_ current,
    // even while another type is shown.
    if (!allItemsLoaded_)
        LoadAllItems();
    // Also fills the list control, so it is needed even when the items are in order already.
    SortAllItems();
}

void TContactActionsFrame::LoadAllItems()
{
    items_.clear();
    const TInfoTypeMgr& types = *TInfoTypeMgr::GetInstance();
    for (int i = 0; i < types.Count(); ++i) {
        const int infoTypeID = types.GetItem(i)->GetID();
        const TInfoClass* infoClass = types.GetInfoClass(infoTypeID);
        // A type without a record class cannot be read or opened here, so it is left out.
        if (infoClass == nullptr)
            continue;
        IDataSetSourcePtr source = TInfoObjectGateway::OpenOfContact(
            infoClass->GetTableName(), TQueryKind::ReadOnly, infoTypeID, contactID_, QString());
        // One object serves for all rows: it reads from the source, so its ID and name are those
        // of the row the loop stands on.
        const TDomainPtr<> cursor = infoClass->CreateOnSource(source, false, false, true);
        TDataSet& rows = source->GetDataSet();
        for (rows.First(); !rows.Eof(); rows.Next())
            items_.push_back(
                {infoTypeID, cursor->GetID(), cursor->GetDisplayName(), infoClass->GetInfoCaption()});
    }
    // Set last: if a query throws, the flag stays false and the next showing starts over with an
    // emptied list.
    allItemsLoaded_ = true;
}

// With the starting state of type ascending, a click on Type turns to descending, and a click on
// Title then sorts by title, ascending again.
void TContactActionsFrame::SortByColumn(int column)
{
    QR_ASSERT(column == kTitleColumn || column == kTypeColumn);
    if (column == sortColumn_) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        ascending_ = true;
    }
    SortAllItems();
}

// Sorts items_ and, when the merged list is shown, fills the control from it again. Equal keys in
// the sort column are decided by the other column, and descending reverses both.
void TContactActionsFrame::SortAllItems()
{
    const auto less = [this](const TLinkedItem& a, const TLinkedItem& b) {
        int order = sortColumn_ == kTitleColumn ? CompareText(a.Title, b.Title) : CompareText(a.Type, b.Type);
        if (order == 0)
            order = sortColumn_ == kTitleColumn ? CompareText(a.Type, b.Type) : CompareText(a.Title, b.Title);
        // Equal items must give false in both directions, as the sort requires a strict order.
        // Negating the ascending result would break that.
        return ascending_ ? order < 0 : order > 0;
    };
    std::stable_sort(items_.begin(), items_.end(), less);
    // While another type is shown the control is left alone; ShowAllItems fills it on return.
    if (ShownType() != TContactActionsType::AllItems)
        return;
    const TImagesForm* images = TImagesForm::GetInstance();
    // The current row is remembered by type and ID, since clear() deletes the items. The ID alone
    // would not do, because records of different types may share one.
    const QTreeWidgetItem* current = lvList->currentItem();
    const int currentType = current ? current->data(kTitleColumn, Qt::UserRole + 1).toInt() : 0;
    const int currentID = current ? current->data(kTitleColumn, Qt::UserRole).toInt() : 0;
    lvList->clear();
    for (const TLinkedItem& linked : items_) {
        auto* item = new QTreeWidgetItem(lvList, {linked.Title, linked.Type});
        // SelectedItem reads these two values back, the ID from the first role and the type from
        // the next.
        item->setData(kTitleColumn, Qt::UserRole, linked.ID);
        item->setData(kTitleColumn, Qt::UserRole + 1, linked.InfoTypeID);
        const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(linked.InfoTypeID);
        if (images != nullptr && infoClass != nullptr)
            item->setIcon(kTitleColumn, images->ilSmallMain().GetIcon(infoClass->GetImageIndex()));
        // Makes the remembered record current again at its new place. If it has left the list, no
        // row matches.
        if (linked.InfoTypeID == currentType && linked.ID == currentID)
            lvList->setCurrentItem(item);
    }
    lvList->header()->setSortIndicatorShown(true);
    lvList->header()->setSortIndicator(sortColumn_, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QStringList TContactActionsFrame::AllItemsRows() const
{
    QStringList rows;
    for (int i = 0; i < lvList->topLevelItemCount(); ++i)
        rows.append(lvList->topLevelItem(i)->text(kTypeColumn) + QStringLiteral(": ")
            + lvList->topLevelItem(i)->text(kTitleColumn));
    return rows;
}

// A linear search that gives -1 when the record is not listed. The index holds only until the next
// sort, insertion or removal.
int TContactActionsFrame::IndexOfItem(int infoTypeID, int id) const
{
    for (int i = 0; i < int(items_.size()); ++i)
        if (items_[i].InfoTypeID == infoTypeID && items_[i].ID == id)
            return i;
    return -1;
}

// A record marked as deleted counts as not linked, even if it still names the contact. The data
// sets of the single types are given this same test.
bool TContactActionsFrame::IsLinked(TInfoObject& record) const
{
    return !record.GetDeletedFlag() && record.GetContacts().ContainsID(contactID_);
}

void TContactActionsFrame::ObjectInserted(TDomainObject& object)
{
    // A new record is simply one not listed yet: it is added when linked and ignored otherwise.
    ObjectUpdated(object);
}

// Compares whether the record is linked with whether it is listed. Linked and listed refreshes the
// title, linked only adds it, listed only removes it, and neither does nothing. Before the first
// load there is nothing to keep current, as the load will read the saved state.
void TContactActionsFrame::ObjectUpdated(TDomainObject& object)
{
    auto* record = dynamic_cast<TInfoObject*>(&object);
    if (record == nullptr || !allItemsLoaded_)
        return;
    const int infoTypeID = record->GetInfoClass().GetInfoTypeID();
    const int index = IndexOfItem(infoTypeID, record->GetID());
    if (!IsLinked(*record)) {
        if (index < 0)
            return;
        items_.erase(items_.begin() + index);
    } else if (index >= 0) {
        items_[index].Title = record->GetDisplayName();
    } else {
        items_.push_back(
            {infoTypeID, record->GetID(), record->GetDisplayName(), record->GetInfoClass().GetInfoCaption()});
    }
    // A changed title can move the row, so the whole list is sorted and filled again.
    SortAllItems();
}

// Goes by type and ID alone; whether the record still names the contact does not matter once it is
// deleted.
void TContactActionsFrame::ObjectDeleted(TDomainObject& object)
{
    auto* record = dynamic_cast<TInfoObject*>(&object);
    if (record == nullptr || !allItemsLoaded_)
        return;
    const int index = IndexOfItem(record->GetInfoClass().GetInfoTypeID(), record->GetID());
    if (index < 0)
        return;
    items_.erase(items_.begin() + index);
    SortAllItems();
}

// ---- one type

TContactActionsFrame::TTypeLayout& TContactActionsFrame::LayoutOf(TContactActionsType type)
{
    // The reference points into the frame's own array, so it stays valid and SortShownType can
    // store the user's sort through it. Non-empty columns mark a layout as made.
    TTypeLayout& layout = layouts_[ActionsTypeIndex(type)];
    TGridColumns& columns = layout.Columns;
    if (!columns.empty())
        return layout;
    const TInfoClass& infoClass = InfoClassOf(type);
    if (const TViewFormClass page = FindViewFormClass(infoClass)) {
        // The list page is made without a parent and never shown here; it serves only to give its
        // columns and sort, and is destroyed at the end of this block.
        const std::unique_ptr<TInfoViewBaseForm> designed(page.Create(nullptr));
        columns = designed->Grid()->Columns();
        layout.Sort = designed->Grid()->SortFields();
    } else {
        // A type without a list page gets a single column with the record's name and no sort.
        TGridColumn name;
        name.Name = kListView + infoClass.GetNameFieldName();
        name.FieldName = infoClass.GetNameFieldName();
        name.Caption = infoClass.GetInfoCaption();
        name.Width = 300;
        columns.push_back(name);
    }
    // Applies to both cases above: records are changed through their editors, not in the cells.
    for (TGridColumn& column : columns)
        column.Editable = false;
    return layout;
}

// Stores the sort in the type's layout, so it is still there after a change of type or contact,
// and then re-sorts the open data set. Without a controller nothing is stored and the answer is
// false.
bool TContactActionsFrame::SortShownType(const std::vector<TGridSortField>& fields)
{
    if (controller_ == nullptr || controller_->GetDataSet() == nullptr)
        return false;
    LayoutOf(ShownType()).Sort = fields;
    controller_->GetDataSet()->SetSortText(OrderByOf(fields));
    return true;
}

void TContactActionsFrame::ShowTypeGrid(TContactActionsType type)
{
    lvList->hide();
    tlList->hide();
    grdList->show();
    const TInfoClass& infoClass = InfoClassOf(type);
    TInfoViewDataSet& dataSet = DataSetOf(type);
    const TTypeLayout& layout = LayoutOf(type);
    // Columns and sort are set while the grid has no data source; DropTypeView took it away
    // before.
    grdList->SetColumns(layout.Columns);
    // Detached, the grid shows the order the data set keeps already.
    grdList->SetSortFields(layout.Sort);
    dsList->SetDataSet(&dataSet.DataSet());
    grdList->SetDataSource(dsList);
    // Not every type needs a handler; without one gridHandler_ stays empty.
    if (const TInfoViewEventHandlerClass handlerClass = FindEventHandlerClass(infoClass))
        gridHandler_ = handlerClass(grdList);
    controller_ = TInfoViewController::CreateFor(infoClass, &dataSet);
    controller_->SetGridView(grdList);
    controller_->SelectFocused();
}

void TContactActionsFrame::ShowTaskTree()
{
    lvList->hide();
    grdList->hide();
    tlList->show();
    const TInfoClass& infoClass = InfoClassOf(TContactActionsType::Tasks);
    TInfoViewDataSet& dataSet = DataSetOf(TContactActionsType::Tasks);
    // The tree keeps its columns once it has them, so this runs only at the first showing. The
    // grid merely carries them over, and ShowTypeGrid sets its own columns each time.
    if (tlList->Columns().empty()) {
        // The tree takes the task view's columns that a tree offers, as the task list does.
        grdList->SetColumns(LayoutOf(TContactActionsType::Tasks).Columns);
        TqrCxGridUtils::CopyColumnsToTreeList(*grdList, *tlList);
        tlList->SetTreeFields(
            infoClass.GetIDFieldName(), infoClass.GetParentFieldName(), infoClass.GetOrderFieldName());
    }
    dsList->SetDataSet(&dataSet.DataSet());
    tlList->SetDataSource(dsList);
    controller_ = TInfoViewController::CreateFor(infoClass, &dataSet);
    controller_->SetTreeList(tlList);
    // Has to follow the controller, which the handler takes by reference.
    if (const TInfoTreeListEventHandlerClass handlerClass = FindTreeListEventHandlerClass(infoClass))
        treeHandler_ = handlerClass(*tlList, *controller_, *this);
    dataSet.DataSet().First();
    controller_->SelectFocused();
}

// A request to focus the list moves the focus only to a visible tree that accepts it and lacks it,
// but the message counts as handled in every case.
bool TContactActionsFrame::event(QEvent* event)
{
    if (event->type() == static_cast<QEvent::Type>(TInfoViewBaseForm::kFocusGridMessage)) {
        if (tlList->isVisible() && tlList->focusPolicy() != Qt::NoFocus && !tlList->hasFocus())
            tlList->setFocus();
        return true;
    }
    return QWidget::event(event);
}

// Opens the type's records at the first call and returns the same set until SetContactID drops it.
// It starts in the layout's sort order, which matches the sort fields given to the grid.
TInfoViewDataSet& TContactActionsFrame::DataSetOf(TContactActionsType type)
{
    std::unique_ptr<TInfoViewDataSet>& dataSet = dataSets_[ActionsTypeIndex(type)];
    if (dataSet == nullptr) {
        const TInfoClass& infoClass = InfoClassOf(type);
        IDataSetSourcePtr source = TInfoObjectGateway::OpenOfContact(infoClass.GetTableName(),
            TQueryKind::Disconnected, infoClass.GetInfoTypeID(), contactID_, QString());
        // The test passed along calls back into this frame, which is sound because the frame owns
        // the set and outlives it.
        dataSet = FindDataSetClass(infoClass).CreateFromSource(std::move(source), infoClass,
            OrderByOf(LayoutOf(type).Sort), [this](TInfoObject& record) { return IsLinked(record); });
    }
    return *dataSet;
}

// ---- commands

bool TContactActionsFrame::SelectedItem(const TInfoClass*& infoClass, int& id) const
{
    // The current row can be unselected, so both are checked. An ID whose type has no record class
    // also gives false.
    const QTreeWidgetItem* item = lvList->currentItem();
    if (item == nullptr || !item->isSelected())
        return false;
    infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(item->data(kTitleColumn, Qt::UserRole + 1).toInt());
    id = item->data(kTitleColumn, Qt::UserRole).toInt();
    return infoClass != nullptr;
}

bool TContactActionsFrame::HasSelectedRecord() const
{
    if (controller_ != nullptr)
        return controller_->HasSelection();
    const TInfoClass* infoClass = nullptr;
    int id = 0;
    return SelectedItem(infoClass, id);
}

// Climbs from the frame to the nearest stacked widget, which is also what a tab widget keeps its
// pages in, and asks whether the page on the way up is the current one. Outers stacks are not
// looked at, and without any stack the answer is true.
bool TContactActionsFrame::IsOnActivePage() const
{
    for (const QWidget* child = this; child->parentWidget() != nullptr; child = child->parentWidget()) {
        if (const auto* pages = qobject_cast<const QStackedWidget*>(child->parentWidget()))
            return pages->currentWidget() == child;
    }
    return true;
}

// The New commands depend only on the contact, so they are not touched.
void TContactActionsFrame::UpdateActions()
{
    const bool selected = HasSelectedRecord();
    actEdit->setEnabled(selected);
    actDelete->setEnabled(selected);
}

// Exceptions of other kinds than the two caught here pass on to the caller. EAbort stays the first
// handler, so that a cancelled command ends without a message.
void TContactActionsFrame::RunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const EAbort&) {
        // The user was told already, or cancelled.
    } catch (const Exception& error) {
        TMsgBoxUtils::ShowFailure(error, QString(), this);
    }
}

void TContactActionsFrame::EditSelected()
{
    // Checked again here because a double click arrives directly, without the enabled state of the
    // action.
    if (!IsOnActivePage() || !HasSelectedRecord())
        return;
    RunCommand([this] {
        if (controller_ != nullptr) {
            controller_->Edit(NullInteger);
            return;
        }
        const TInfoClass* infoClass = nullptr;
        int id = 0;
        if (SelectedItem(infoClass, id))
            TEditInfoBaseForm::EditRecord(nullptr, *infoClass, id, NullInteger);
    });
}

void TContactActionsFrame::DeleteSelected()
{
    if (!IsOnActivePage() || !HasSelectedRecord())
        return;
    RunCommand([this] {
        if (controller_ != nullptr) {
            controller_->Delete();
            return;
        }
        const TInfoClass* infoClass = nullptr;
        int id = 0;
        if (!SelectedItem(infoClass, id))
            return;
        // The record is loaded afresh, as items_ keeps only its ID and texts. The row is not
        // removed here; ObjectDeleted does that when the notification comes.
        const TDomainPtr<> record = infoClass->Create(id, false);
        if (TKoOpPrompts::ConfirmDeleteRecord(record->GetDisplayName()))
            record->Delete();
    });
}

void TContactActionsFrame::NewLinked(const TInfoClass& infoClass)
{
    if (!IsOnActivePage())
        return;
    // Copied into a local and captured by value, so the handler given to the editor does not
    // depend on this frame or on a later change of its contact.
    const int contactID = contactID_;
    RunCommand([&infoClass, contactID] {
        TEditInfoBaseForm::NewRecord(nullptr, infoClass, NullInteger, [contactID](TInfoObject& record) {
            record.GetContacts().AddContact(contactID, TContact::ClassType().GetDisplayNameByID(contactID));
        });
    });
}

// ---- look

void TContactActionsFrame::ShowHotkeys(bool shown)
{
    // Must list the actions in the order BuildControls made them, because captions_ is read by the
    // same index.
    const QList<QAction*> actions = {actEdit, actDelete, actNewEvent, actNewTask, actNewDiary, actNewNote};
    for (int i = 0; i < actions.size(); ++i) {
        QString text = captions_[i];
        // Only the local copy loses its ampersand: "Ed&it" becomes "Edit", while captions_ keeps
        // the original.
        actions[i]->setText(shown ? text : text.remove(QLatin1Char('&')));
    }
}

// Hidden lists get the font too, so switching the type needs no further call.
void TContactActionsFrame::ApplyListFont()
{
    const QFont font = TOptions::GetInstance()->GetRecordListFont().Font;
    lvList->setFont(font);
    grdList->setFont(font);
    tlList->setFont(font);
}

void TContactActionsFrame::OptionsChanged(TOptionsChangedFlags flags)
{
    // The flags are a bit set, so a change of fonts is noticed even when it comes together with
    // others.
    if (flags & ocfFonts)
        ApplyListFont();
}
