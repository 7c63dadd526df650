/*
 * Runs a record list page: it opens the records of a folder, a search, the deleted ones or all of
 * them, and shows them as table, cards or tree beside a details and a comment pane. The Show
 * methods save the old layout, set the mode and call Load, which replaces view setting and data
 * set. Cursor, selection and list changes end in RelayListChanged, which tells the page's
 * listeners. InitializePage and SetInfoTypeID must come before the first Load. Pages are
 * registered by record class at the end.
 */
#include "lists/InfoViewBaseFrm.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "GridCardView.h"
#include "GridTableView.h"
#include "ImagesStore.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "details/InfoAllFieldsFram.h"
#include "details/InfoDetailsFram.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/PriorityItems.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrUIUtils.h"
#include "lists/GridUtils.h"
#include "lists/GridViewCustomizer.h"
#include "lists/GridViewSettingLayout.h"
#include "lists/InfoViewController.h"
#include "lists/InfoViewDataSet.h"
#include "lists/InfoViewFilterInfo.h"
#include "main/ImagesFrm.h"
#include "records/Folder.h"
#include "records/FolderUtils.h"
#include "records/GridViewSetting.h"
#include "records/InfoClassRegistry.h"
#include "records/InfoObjectBase.h"
#include "records/InfoTypeMgr.h"
#include "records/ViewSetting.h"
#include "search/AdvancedFindFrm.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{

TInfoClassRegistry<TViewFormClass>& ViewFormClasses()
{
    // Made on first use, so classes can register during static initialisation whatever the order
    // of the units.
    static TInfoClassRegistry<TViewFormClass> registry;
    return registry;
}

QWidget* NewPanel(const char* name, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return panel;
}

} // namespace

// A QSplitter takes in widgets created with it as parent, in that order: the list comes above the
// lower panel, the details before the comment. The members are initialised in the order the class
// declares them, so that declaration order has to keep parents ahead of their children.
TInfoViewBaseForm::TInfoViewBaseForm(QWidget* owner)
    : TWorkPageBaseForm(owner)
    , spltrList(new QSplitter(Qt::Vertical, this))
    , pnlList(NewPanel("pnlList", spltrList))
    , grdList(new TDataGrid(pnlList))
    , pnlDetailsComment(NewPanel("pnlDetailsComment", spltrList))
    , spltrDetails(new QSplitter(Qt::Horizontal, pnlDetailsComment))
    , pnlDetails(NewPanel("pnlDetails", spltrDetails))
    , pnlComment(NewPanel("pnlComment", spltrDetails))
    , dsInfo(new TDataSource(this))
{
    // The page shows nothing of its own where the focus would be: Tab goes from pane to pane.
    setFocusPolicy(Qt::NoFocus);
    spltrList->setObjectName(QStringLiteral("spltrList"));
    spltrDetails->setObjectName(QStringLiteral("spltrDetails"));
    grdList->setObjectName(QStringLiteral("grdList"));
    // Columns and card rows are named after their view.
    grdList->TableView()->setObjectName(QStringLiteral("grdListMainView"));
    grdList->CardView()->setObjectName(QStringLiteral("grdListCardView"));
    // A row is a record: Tab goes on to the next pane instead of through the row's cells.
    grdList->TableView()->setTabKeyNavigation(false);
    dsInfo->setObjectName(QStringLiteral("dsInfo"));
    for (QSplitter* splitter : {spltrList, spltrDetails}) {
        splitter->setHandleWidth(4);
        splitter->setChildrenCollapsible(false);
    }
    // Together with the ban on collapsing, these minimum sizes keep a pane from being dragged out
    // of sight.
    for (QWidget* pane : {pnlList, pnlDetailsComment})
        pane->setMinimumHeight(50);
    for (QWidget* pane : {pnlDetails, pnlComment})
        pane->setMinimumWidth(50);
    // The view setting shows the comment pane; until then its editor need not be made.
    pnlComment->hide();
    pnlList->layout()->addWidget(grdList);
    pnlDetailsComment->layout()->addWidget(spltrDetails);
    pnlDetailsComment->setAutoFillBackground(true);
    ContentLayout()->addWidget(spltrList, 1);
    grdList->SetSortHandler(
        [this](const std::vector<TGridSortField>& fields) { return SortingChanged(fields); });
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(grdList->TableView()),
             static_cast<QAbstractItemView*>(grdList->CardView())}) {
        // Mouse events reach a scroll area's viewport and key events the view itself, so the
        // filter is needed on both.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
    }
    // A divider the user dragged keeps its place when the page is laid out anew.
    for (QSplitter* splitter : {spltrList, spltrDetails})
        connect(splitter, &QSplitter::splitterMoved, this, &TInfoViewBaseForm::ReadPanesIntoSetting);
    pnlDetails->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pnlDetails, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (detailsPopupMenu_)
            detailsPopupMenu_->popup(pnlDetails->mapToGlobal(pos));
    });
}

TInfoViewBaseForm::~TInfoViewBaseForm()
{
    // The customizer is made where the page starts listening.
    if (TOptionsNotificationMgr* options = TOptionsNotificationMgr::GetInstance(false);
        options && customizer_)
        options->RemoveListener(this, &TInfoViewBaseForm::OptionsChanged);
    // Ends the observation that InitializePage began; the folder notifications must not reach a
    // destroyed page.
    if (TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance())
        notifications->RegisterDeleteObserver(this, TFolder::ClassType(), false);
    // Views go first, so that they do not read from the data set while it is being closed.
    DetachViews();
    CloseDataSet();
}

// Completes the page once its record class is known, since details frame, controller and captions
// depend on InfoClass(). Call it once: it creates the frames and adds the listeners.
void TInfoViewBaseForm::InitializePage(
    TGridColumns columns, const TInfoCommentFrameClass& commentFrameClass, const QStringList& bands)
{
    // Done on the page's own copy of the columns, before they are moved into the grid.
    for (TGridColumn& column : columns) {
        if (column.Name.endsWith(QStringLiteral("C_Priority")))
            TPriorityItems::ShowPriorities(column);
    }
    grdList->SetColumns(std::move(columns), bands);
    connect(grdList, &TDataGrid::EditFailed, this, &TInfoViewBaseForm::ShowEditFailure);
    if (TTreeList* tree = GetTreeList())
        connect(tree, &TTreeList::EditFailed, this, &TInfoViewBaseForm::ShowEditFailure);
    // Rows are dragged onto the groups of the navigator.
    grdList->SetRowDragEnabled(true);
    customizer_ = std::make_unique<TcxGridViewCustomizer>(*grdList);
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TInfoViewBaseForm::OptionsChanged);
    controller_ = TInfoViewController::CreateFor(InfoClass(), nullptr);

    const TInfoDetailsFrame::TFactory detailsFrameClass
        = TInfoDetailsFrame::FindDetailsFrameClass(InfoClass());
    // A record class without a registered details frame cannot have a list page.
    QR_ASSERT(detailsFrameClass);
    detailsFrame_ = detailsFrameClass(this);
    detailsFrame_->setParent(pnlDetails);
    pnlDetails->layout()->addWidget(detailsFrame_);

    commentFrame_ = commentFrameClass(this);
    commentFrame_->setParent(pnlComment);
    pnlComment->layout()->addWidget(commentFrame_);
    // Bound once for the life of the page: dsInfo stays the same object, and Load and CloseDataSet
    // change the data set behind it.
    commentFrame_->SetDataSource(dsInfo);

    ApplyLookAndFeel();
    ApplyListFont();
    // Looks the columns up in the grid, so it has to follow SetColumns.
    LocalizeColumnCaptions();
    if (TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance())
        notifications->RegisterDeleteObserver(this, TFolder::ClassType(), true);
}

// ---- record type and modes

void TInfoViewBaseForm::SetInfoTypeID(int infoTypeID)
{
    if (infoTypeID == infoTypeID_)
        return;
    infoTypeID_ = infoTypeID;
    infoClass_ = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
    // The type ID must belong to the record class this page was made for; a page cannot be
    // switched to another class.
    QR_ASSERT(infoClass_ != nullptr && infoClass_ == &InfoClass());
}

void TInfoViewBaseForm::ShowMode(int folderID, bool showAll, bool showDeleted, const QString& searchCondition)
{
    // Must come before the mode fields change: ReadGridIntoSetting and ReadPanesIntoSetting still
    // describe the list that is being left.
    SaveViewSetting();
    folderID_ = folderID;
    searchCondition_ = searchCondition;
    showAllMode_ = showAll;
    showDeletedMode_ = showDeleted;
    // Search is what remains when nothing else is asked for: ShowFolder(7) gives false,
    // ShowSearchResult gives true because all three other marks are missing.
    searchMode_ = !showAll && !showDeleted && folderID == NullInteger;
    Load();
}

void TInfoViewBaseForm::ShowFolder(int folderID)
{
    QR_ASSERT(folderID != NullInteger);
    ShowMode(folderID, false, false, QString());
}

void TInfoViewBaseForm::ShowAll()
{
    ShowMode(NullInteger, true, false, QString());
}

void TInfoViewBaseForm::ShowDeleted()
{
    ShowMode(NullInteger, false, true, QString());
}

void TInfoViewBaseForm::ShowSearchResult(const QString& condition)
{
    ShowMode(NullInteger, false, false, condition);
}

TViewSettingType TInfoViewBaseForm::ViewSettingType() const
{
    // The mode fields are tested in the order all, deleted, search; a folder is the remaining
    // case.
    if (showAllMode_)
        return vstAllRecords;
    if (showDeletedMode_)
        return vstDeletedRecords;
    return searchMode_ ? vstSearchResult : vstFolder;
}

TGeneralViewSetting& TInfoViewBaseForm::General() const
{
    QR_ASSERT(viewSetting_ != nullptr);
    return viewSetting_->GetGeneralViewSetting();
}

TGridViewSetting& TInfoViewBaseForm::GridSetting() const
{
    QR_ASSERT(viewSetting_ != nullptr);
    return viewSetting_->GetGridViewSetting();
}

// Names the columns the data set should have first: those on display, those it is sorted by and,
// for a page with a tree, those that build the tree. A visible column that also sorts is listed
// twice.
QStringList TInfoViewBaseForm::ColumnsReadFirst() const
{
    const TGridViewSetting& grid = GridSetting();
    QStringList columns;
    for (int index = 0; index < grid.ColumnCount(); ++index) {
        if (const TGridColumnInfo* column = grid.Columns(index); column->Visible)
            columns.append(column->ColumnName);
    }
    for (const TGridSortField& field : SortFieldsOf(*grid.SortInfo()))
        columns.append(field.FieldName);
    // A tree places every row under its parent in its siblings' order, and opens the rows kept open.
    if (const TTreeList* tree = GetTreeList()) {
        for (const QString& field :
            {InfoClass().GetParentFieldName(), InfoClass().GetOrderFieldName(), tree->ExpandedField()}) {
            if (!field.isEmpty())
                columns.append(field);
        }
    }
    return columns;
}

TInfoAllFieldsFrame* TInfoViewBaseForm::AllFieldsFrame() const
{
    return qobject_cast<TInfoAllFieldsFrame*>(detailsFrame_);
}

void TInfoViewBaseForm::LoadViewSetting()
{
    viewSetting_ = TViewSetting::Create(infoTypeID_, ViewSettingType(), folderID_, false);
    ClampStoredSetting();
}

// Keeps a stored setting within what this page can show. A tree view stored for a page without a
// tree becomes a table, and an unknown type becomes the tree where there is one. Percentages are
// brought into 0 to 100: 130 becomes 100 and -5 becomes 0.
void TInfoViewBaseForm::ClampStoredSetting()
{
    TGridViewSetting& grid = GridSetting();
    const TGridViewType type = grid.GridViewType();
    const bool shown = type == gvtTable || type == gvtCard || (type == gvtTree && GetTreeList() != nullptr);
    if (!shown)
        grid.SetGridViewType(GetTreeList() != nullptr ? gvtTree : gvtTable);
    TGeneralViewSetting& general = General();
    general.CommentWidthPercent = std::clamp(general.CommentWidthPercent, 0.0, 100.0);
    general.DetailsCommentHeightPercent = std::clamp(general.DetailsCommentHeightPercent, 0.0, 100.0);
}

// Rebuilds the page for the current mode. The setting is applied before the data set is opened
// because the opening takes sort text and first columns from it, and ApplySetting drops sort
// fields that have no sortable column. While the setting is applied no data set exists, so
// SetGridViewType attaches no source; AttachCurrentView does that afterwards.
void TInfoViewBaseForm::Load()
{
    QR_ASSERT(infoClass_ != nullptr);
    TUIUtils::ShowBusyCursor(true);
    // Runs on every way out, also when a step throws, so the busy cursor does not stay on. The
    // data set or setting may be missing then, hence the checks.
    const auto finish = qScopeGuard([this] {
        if (dataSet_ && viewSetting_ && General().LastSelectedRecordID != NullInteger)
            dataSet_->LocateByID(General().LastSelectedRecordID);
        controller_->SelectFocused();
        FocusedRecordChanged();
        TUIUtils::ShowBusyCursor(false);
    });
    // Besides releasing the data set, this takes the tree's source away. SetGridViewType copies a
    // tree's layout to the table when the tree still has one, which would overwrite the layout
    // just applied.
    DetachViews();
    CloseDataSet();
    LoadViewSetting();
    ApplyViewSetting();
    OpenDataSet();
    // The frames below read through dsInfo, so it gets the data set before they get their field
    // and record.
    dsInfo->SetDataSet(&dataSet_->DataSet());
    AttachCurrentView();
    commentFrame_->SetDataField(infoClass_->GetCommentFieldName());
    commentFrame_->SetRecord(GetCurrentObject());
    detailsFrame_->SetRecord(GetCurrentObject());
    if (TInfoAllFieldsFrame* allFields = AllFieldsFrame())
        allFields->UpdateRows();
}

// Creates the data set for the current mode and connects it to controller, filter and page. A
// search passes its condition and the sort text; the other modes describe themselves through the
// parameters.
void TInfoViewBaseForm::OpenDataSet()
{
    const QString sortText = GridSetting().SortInfo()->GetOrderByClause();
    const TInfoViewDataSetClass dataSetClass = FindDataSetClass(*infoClass_);
    if (searchMode_) {
        dataSet_ = dataSetClass.CreateFromCondition(searchCondition_, *infoClass_, sortText);
    } else {
        TInfoViewDataSetParams params;
        params.InfoClass = infoClass_;
        params.FolderID = folderID_;
        params.ShowAll = showAllMode_;
        params.ShowDeleted = showDeletedMode_;
        params.SortText = sortText;
        params.FirstColumns = ColumnsReadFirst();
        params.IncludeSubFolders = General().ShowRecordsOfSubFolders;
        // Subfolders matter just for a folder list; elsewhere there is no folder to descend from.
        if (folderID_ != NullInteger && params.IncludeSubFolders)
            params.SubFolderIDs = TFolderUtils::GetDescendantFolderIDs(infoTypeID_, folderID_, false);
        dataSet_ = dataSetClass.Create(params);
    }
    controller_->SetDataSet(dataSet_.get());
    // A page with a filter editor uses that editor's condition, and the one kept by SetFilter is
    // used without it.
    dataSet_->SetFilter(filterInfo_ ? filterInfo_->GetFilterCondition() : filterCondition_);
    dataSet_->AddAfterScrollHandler(
        TLiveDomainDataSet::TAfterScrollHandler(this, &TInfoViewBaseForm::Scrolled));
    if (GetTreeList())
        dataSet_->AddAppendedRowHandler(
            TLiveDomainDataSet::TAppendedRowHandler(this, &TInfoViewBaseForm::RecordAppended));
    // The ID is kept because CloseDataSet needs it to remove the handler.
    dataSetHandler_ = dataSet_->AddListChangedHandler([this](IInfoRecordNavigator&) { ListChanged(); });
    RelayListChanged();
}

// The condition is remembered even with no data set open, so OpenDataSet can apply it later.
void TInfoViewBaseForm::SetFilter(const QString& condition)
{
    filterCondition_ = condition;
    if (!dataSet_)
        return;
    dataSet_->SetFilter(condition);
    if (TInfoAllFieldsFrame* allFields = AllFieldsFrame())
        allFields->UpdateRows();
    FocusedRecordChanged();
}

void TInfoViewBaseForm::Scrolled(TDataSet&)
{
    if (TInfoAllFieldsFrame* allFields = AllFieldsFrame())
        allFields->UpdateRows();
    FocusedRecordChanged();
}

void TInfoViewBaseForm::RecordAppended(TDataSet&, TDomainObject& record)
{
    // A record saved elsewhere shows under its parent, which opens to show it.
    TTreeList* tree = GetTreeList();
    if (GetGridViewType() != gvtTree || !tree->DataSource())
        return;
    const QModelIndex node = tree->Model()->IndexOfKey(record.GetID());
    // The record may be missing from the tree, for example when the list does not contain it.
    if (node.isValid())
        tree->scrollTo(node);
}

void TInfoViewBaseForm::DetachViews()
{
    grdList->SetDataSource(nullptr);
    if (TTreeList* tree = GetTreeList())
        tree->SetDataSource(nullptr);
}

void TInfoViewBaseForm::AttachCurrentView()
{
    if (GetGridViewType() == gvtTree)
        GetTreeList()->SetDataSource(dsInfo);
    else
        grdList->SetDataSource(dsInfo);
    // A click on the focused row selects it without moving the cursor.
    QAbstractItemView* view = GetGridViewType() == gvtTree ? static_cast<QAbstractItemView*>(GetTreeList())
                                                           : grdList->TableView();
    // This runs on each load, while the selection model may still be the same one; the unique
    // connection prevents repeated calls for one change.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TInfoViewBaseForm::FocusedRecordChanged, Qt::UniqueConnection);
}

// The views, controller and panes let go of the data set before it goes.
void TInfoViewBaseForm::CloseDataSet()
{
    if (!dataSet_)
        return;
    if (controller_)
        controller_->SetDataSet(nullptr);
    if (detailsFrame_)
        detailsFrame_->SetRecord(nullptr);
    if (commentFrame_)
        commentFrame_->SetRecord(nullptr);
    dsInfo->SetDataSet(nullptr);
    dataSet_->RemoveListChangedHandler(dataSetHandler_);
    dataSet_.reset();
}

TInfoObject* TInfoViewBaseForm::GetCurrentObject() const
{
    // The pointer refers to the data set's own object, so do not keep it past a cursor move or
    // CloseDataSet.
    return dataSet_ && !dataSet_->DataSet().IsEmpty() ? &dataSet_->GetCurrentObject() : nullptr;
}

// ---- view settings

void TInfoViewBaseForm::SaveState()
{
    SaveViewSetting();
}

void TInfoViewBaseForm::SaveViewSetting()
{
    // Nothing is saved before the first load, nor after the shown folder was deleted.
    if (!dataSet_ || !viewSetting_)
        return;
    ReadGridIntoSetting();
    ReadPanesIntoSetting();
    viewSetting_->SaveChanges();
}

void TInfoViewBaseForm::ReadGridIntoSetting()
{
    // The customizer reads just the grid, so a tree's layout is first copied to the hidden table.
    if (TTreeList* tree = GetTreeList(); tree && GetGridViewType() == gvtTree)
        TqrCxGridUtils::CopyTreeListLayoutToTableView(*tree, *grdList);
    customizer_->ReadSetting(GridSetting());
    GridSetting().SetGridViewType(GetGridViewType());
    if (filterInfo_)
        GridSetting().SetFilterInfo(filterInfo_->GetFilterXml());
}

void TInfoViewBaseForm::ApplyViewSetting()
{
    // The stored layout goes to the grid first, also for a tree page; SetGridViewType at the end
    // carries it from there to the tree.
    customizer_->ApplySetting(GridSetting());
    if (filterInfo_)
        filterInfo_->SetFilterXml(GridSetting().FilterInfo());
    if (TInfoAllFieldsFrame* allFields = AllFieldsFrame();
        allFields && General().AllowSetShowDetailsFieldRange)
        allFields->SetFieldRange(static_cast<TInfoFieldRange>(General().ShowDetailsFieldRange));
    LayoutPanes();
    SetGridViewType(GridSetting().GridViewType());
}

// The view type is not stored but read from the controls. isHidden() is used because isVisible()
// would also be false while the page itself is not on screen.
TGridViewType TInfoViewBaseForm::GetGridViewType() const
{
    if (TTreeList* tree = GetTreeList(); tree && !tree->isHidden())
        return gvtTree;
    return grdList->ViewKind() == TGridViewKind::Card ? gvtCard : gvtTable;
}

// Switches the list between tree, table and cards, taking column layout, data source, controller
// and focus along. The grid holds the common layout: the tree receives it from there and gives it
// back when left.
void TInfoViewBaseForm::SetGridViewType(TGridViewType type)
{
    QWidget* focused = QApplication::focusWidget();
    // Found out before the switch, because hiding the focused view moves the focus elsewhere.
    const bool listHadFocus = focused && pnlList->isAncestorOf(focused);
    // Pending input is posted while the old view still has its data source.
    CancelEdit();
    TTreeList* tree = GetTreeList();
    if (type == gvtTree) {
        QR_ASSERT(tree != nullptr);
        tree->SetRowDragEnabled(true);
        // The first switch to the tree creates its columns and key fields; later ones just bring
        // width, order and the like up to date.
        if (tree->Columns().empty()) {
            TqrCxGridUtils::CopyColumnsToTreeList(*grdList, *tree);
            tree->SetTreeFields(InfoClass().GetIDFieldName(), InfoClass().GetParentFieldName(),
                InfoClass().GetOrderFieldName());
        } else {
            TqrCxGridUtils::CopyTableLayoutToTreeList(*grdList, *tree);
        }
        grdList->SetDataSource(nullptr);
        tree->SetDataSource(dataSet_ ? dsInfo : nullptr);
        controller_->SetTreeList(tree);
        tree->show();
        grdList->hide();
    } else {
        QR_ASSERT(type == gvtTable || type == gvtCard);
        if (tree) {
            // A tree without a data source has been detached by Load, and its layout is older than
            // the grid's.
            if (!tree->isHidden() && tree->DataSource())
                TqrCxGridUtils::CopyTreeListLayoutToTableView(*tree, *grdList);
            tree->hide();
            tree->SetDataSource(nullptr);
        }
        grdList->SetViewKind(type == gvtCard ? TGridViewKind::Card : TGridViewKind::Table);
        grdList->SetDataSource(dataSet_ ? dsInfo : nullptr);
        controller_->SetGridView(grdList);
        grdList->show();
    }
    FocusedRecordChanged();
    if (listHadFocus)
        FocusContent();
}

// Called by the grid when the user changes the sorting. It writes the fields to the view setting,
// so they are saved with it, and lets the data set sort. False means that nothing was done because
// no list is loaded.
bool TInfoViewBaseForm::SortingChanged(const std::vector<TGridSortField>& fields)
{
    if (!dataSet_ || !viewSetting_)
        return false;
    TDataSetSortInfo& sortInfo = *GridSetting().SortInfo();
    sortInfo.Clear();
    for (const TGridSortField& field : fields)
        sortInfo.AddField(
            field.FieldName, field.Order == TGridSortOrder::Descending ? sdDescending : sdAscending);
    // Holds the grid's update bracket until the function returns, so it covers the whole
    // resorting.
    const TGridUpdateBracket update(*grdList);
    dataSet_->SetSortText(sortInfo.GetOrderByClause());
    return true;
}

// ---- list changes and the focused record

void TInfoViewBaseForm::ListChanged()
{
    // A record saved elsewhere may have filled or emptied fields of the one shown.
    if (TInfoAllFieldsFrame* allFields = AllFieldsFrame())
        allFields->UpdateRows();
    RelayListChanged();
}

void TInfoViewBaseForm::RelayListChanged()
{
    listChangedHandlers_.Run(*this);
}

void TInfoViewBaseForm::FocusedRecordChanged()
{
    // The panes are laid out again when a selection appears or disappears, not for each move from
    // record to record.
    if (controller_->HasSelection() != detailsAvailable_)
        LayoutPanes();
    RelayListChanged();
}

IInfoRecordNavigator::THandlerID TInfoViewBaseForm::AddListChangedHandler(TListChangedHandler handler)
{
    return listChangedHandlers_.Add(std::move(handler));
}

void TInfoViewBaseForm::RemoveListChangedHandler(THandlerID id)
{
    listChangedHandlers_.Remove(id);
}

// ---- commands

bool TInfoViewBaseForm::HasSelection() const
{
    return controller_->HasSelection();
}

QList<int> TInfoViewBaseForm::GetSelectedIDs() const
{
    return controller_->GetSelectedIDs();
}

void TInfoViewBaseForm::ApplyLocateOrFilter(TLocateOrFilterType kind, const QString& text)
{
    if (dataSet_)
        dataSet_->ApplyLocateOrFilter(kind, text);
}

void TInfoViewBaseForm::CancelLocateOrFilter()
{
    if (dataSet_)
        dataSet_->CancelLocateOrFilter();
}

void TInfoViewBaseForm::ToggleShowRecordsOfSubFolders()
{
    if (folderID_ == NullInteger || !viewSetting_)
        return;
    // The changed flag reaches the new list through the store: ShowFolder saves this setting
    // before Load creates it again.
    General().ShowRecordsOfSubFolders = !General().ShowRecordsOfSubFolders;
    ShowFolder(folderID_);
}

// ---- the work page

bool TInfoViewBaseForm::ShowsInfoClass(const QString& infoClassName) const
{
    return InfoClass().ClassName().compare(infoClassName, Qt::CaseInsensitive) == 0;
}

void TInfoViewBaseForm::Delete()
{
    // Unlike the Delete key, this does not go through RunCommand, so a failure reaches the caller
    // as an exception.
    if (CanDelete())
        DeleteRecords();
}

void TInfoViewBaseForm::SelectAll()
{
    if (GetGridViewType() == gvtTree)
        GetTreeList()->selectAll();
    else
        grdList->SelectAll();
}

bool TInfoViewBaseForm::CanLeave(QString& message)
{
    message.clear();
    if (!dataSet_)
        return true;
    // The comment must be in its column before the check, or a text still being typed would not be
    // looked at.
    commentFrame_->CommitEdit();
    return dataSet_->IsCurrentValid(message);
}

// Ends the editing by keeping what was entered: the comment goes to its column and the pending row
// is posted.
void TInfoViewBaseForm::CancelEdit()
{
    if (!dataSet_)
        return;
    commentFrame_->CommitEdit();
    dataSet_->PostPendingRow();
}

void TInfoViewBaseForm::Reload()
{
    TWorkPageBaseForm::Reload();
    Load();
}

void TInfoViewBaseForm::FocusContent()
{
    // A page with a search bar starts there; otherwise the focus goes to the view on display.
    if (searchBar_)
        searchBar_->FocusFirstControl();
    else if (GetGridViewType() == gvtTree)
        TUIUtils::FocusControl(GetTreeList());
    else if (grdList->ViewKind() == TGridViewKind::Card)
        TUIUtils::FocusControl(grdList->CardView());
    else
        TUIUtils::FocusControl(grdList->TableView());
}

// ---- the group shown is deleted

void TInfoViewBaseForm::ObjectDeleted(TDomainObject& object)
{
    QR_ASSERT(&object.GetDomainClass() == &TFolder::ClassType());
    if (folderID_ == NullInteger || object.GetID() != folderID_)
        return;
    // The group's layouts went with it: nothing is saved, and the page shows all records next.
    DetachViews();
    CloseDataSet();
    viewSetting_.reset();
    folderID_ = NullInteger;
    // Queued, so the new list is loaded after the running deletion has returned to the event loop.
    // Qt drops the call if the page is destroyed before that.
    QMetaObject::invokeMethod(this, &TInfoViewBaseForm::ShowAll, Qt::QueuedConnection);
}

// ---- input

bool TInfoViewBaseForm::TextEditorHasCaret() const
{
    const QWidget* focused = QApplication::focusWidget();
    return qobject_cast<const QLineEdit*>(focused) || qobject_cast<const QTextEdit*>(focused)
        || qobject_cast<const QPlainTextEdit*>(focused) || qobject_cast<const QAbstractSpinBox*>(focused);
}

bool TInfoViewBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && !TextEditorHasCaret()) {
            if (CanDelete())
                RunCommand(TqrRSStore::GetInstance()->GetDelete(), [this] { DeleteRecords(); });
            // The key is consumed even if deleting is not possible, so the view does not act on it
            // either.
            return true;
        }
        // Enter opens the focused record as a double click does; a cell being edited has the keys itself.
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (view && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers() == Qt::NoModifier) {
            if (CanEdit())
                RunCommand(TqrRSStore::GetInstance()->GetOpen(), [this] { EditRecord(); });
            return true;
        }
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(watched);
        view && popupMenu_ && IsKeyboardPopup(*event)) {
        // The menu opens at the middle of the current row; without a current row, at the
        // viewport's top left corner.
        const QRect row = view->visualRect(view->currentIndex());
        popupMenu_->popup(view->viewport()->mapToGlobal(row.isValid() ? row.center() : QPoint()));
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonPress)
        return GridHandlesMouse(watched, event);
    return TWorkPageBaseForm::eventFilter(watched, event);
}

void TInfoViewBaseForm::ShowEditFailure(const std::exception& error)
{
    TMsgBoxUtils::ShowFailure(error, QString(), this);
}

bool TInfoViewBaseForm::IsKeyboardPopup(const QEvent& event)
{
    // The desktop turns the Menu key into a context-menu event of its own; Shift+F10 stays a key.
    if (event.type() == QEvent::ContextMenu)
        return static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return event.type() == QEvent::KeyPress && key.key() == Qt::Key_F10
        && key.modifiers() == Qt::ShiftModifier;
}

// May be called again with another menu or nullptr: Qt does not run a filter twice when it is
// installed again, and the unique connection keeps one link per view. With nullptr the views
// return to their default handling.
void TInfoViewBaseForm::SetPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
    QList<QAbstractItemView*> views {grdList->TableView(), grdList->CardView()};
    if (TTreeList* tree = GetTreeList()) {
        views.append(tree);
        tree->installEventFilter(this);
    }
    for (QAbstractItemView* view : views) {
        view->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, &TInfoViewBaseForm::ShowPopupMenu,
            Qt::UniqueConnection);
    }
}

void TInfoViewBaseForm::SetDetailsPopupMenu(QMenu* menu)
{
    detailsPopupMenu_ = menu;
    if (TInfoAllFieldsFrame* allFields = AllFieldsFrame())
        allFields->SetPopupMenu(menu);
}

void TInfoViewBaseForm::ShowPopupMenu(const QPoint& pos)
{
    // Works as a slot only: sender() names the view that was clicked and is null in a direct call.
    // Scroll areas report the position in viewport coordinates, so the viewport does the mapping.
    const auto* view = qobject_cast<const QAbstractItemView*>(sender());
    if (popupMenu_ && view)
        popupMenu_->popup(view->viewport()->mapToGlobal(pos));
}

// Runs a command started from an event. Exceptions should not travel through Qt's event loop, so a
// failure is shown under the command's caption; EAbort ends the command without a message.
void TInfoViewBaseForm::RunCommand(const QString& caption, const std::function<void()>& command)
{
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, caption, this);
    }
}

// Opens the record on a plain left double click on a row and inserts a new one on empty space, as
// far as the page allows it. Other presses are left to the view, and the focus is requested by a
// posted message, which is handled after the press.
bool TInfoViewBaseForm::GridHandlesMouse(QObject* watched, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() != QEvent::MouseButtonDblClick || mouse->buttons() != Qt::LeftButton
        || mouse->modifiers() != Qt::NoModifier) {
        QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kFocusGridMessage)));
        return false;
    }
    // The filter watches the viewport, whose parent is the view; the mouse position is therefore
    // already in the coordinates indexAt expects.
    auto* view = qobject_cast<QAbstractItemView*>(static_cast<QWidget*>(watched)->parentWidget());
    const bool onRow = view && view->indexAt(mouse->position().toPoint()).isValid();
    if (!onRow && CanInsert())
        RunCommand(GetInsertCaption(), [this] { InsertRecord(); });
    else if (onRow && CanEdit())
        RunCommand(TqrRSStore::GetInstance()->GetOpen(), [this] { EditRecord(); });
    return true;
}

bool TInfoViewBaseForm::event(QEvent* event)
{
    // Answers the message posted by GridHandlesMouse. While the tree is shown the grid is hidden
    // and the focus stays where it is.
    if (event->type() == static_cast<QEvent::Type>(kFocusGridMessage)) {
        QWidget* view = grdList->ViewKind() == TGridViewKind::Card
            ? static_cast<QWidget*>(grdList->CardView())
            : grdList->TableView();
        if (grdList->isVisible() && !view->hasFocus())
            TUIUtils::FocusControl(view);
        return true;
    }
    if (event->type() == InterfaceSchemeChangedEvent)
        ApplyLookAndFeel();
    return TWorkPageBaseForm::event(event);
}

void TInfoViewBaseForm::resizeEvent(QResizeEvent* event)
{
    TWorkPageBaseForm::resizeEvent(event);
    // Resizing also happens before the first load, when there is no view setting and General()
    // would assert.
    if (viewSetting_)
        LayoutPanes();
}

// ---- columns

int TInfoViewBaseForm::ColumnOfSuffix(const QString& suffix) const
{
    const TGridColumns& columns = grdList->Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].Name.compare(grdList->TableView()->objectName() + suffix, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString TInfoViewBaseForm::GetPriorityCaption() const
{
    return TKoRSStore::GetInstance()->GetImportance();
}

void TInfoViewBaseForm::LocalizeColumnCaptions()
{
    TKoRSStore& texts = *TKoRSStore::GetInstance();
    const auto change = [this](const QString& suffix, const std::function<void(TGridColumn&)>& edit) {
        // Pages differ in their columns, so a missing one is skipped.
        if (const int column = ColumnOfSuffix(suffix); column >= 0)
            grdList->ChangeColumn(column, edit);
    };
    change(QStringLiteral("Icon"), [&texts](TGridColumn& column) {
        column.AlternateCaption = texts.GetIcon();
        column.AvailableInCardView = false;
        column.AvailableInTreeList = false;
    });
    const TImagesForm* images = TImagesForm::GetInstance();
    // Without the image form the header gets an empty icon.
    const auto headerIcon
        = [images](int imageIndex) { return images ? images->ilSmallMain().GetIcon(imageIndex) : QIcon(); };
    change(QStringLiteral("C_AttachmentFlag"), [&texts, &headerIcon](TGridColumn& column) {
        column.AlternateCaption = texts.GetAttachmentFlag();
        column.HeaderIcon = headerIcon(TImagesStore::GetAttachmentImageIndex());
        column.AvailableInCardView = false;
        // A paper clip where the record has attachments, nothing where it has none.
        column.CheckBox = false;
        column.DisplayText = [](const QVariant&) { return QString(); };
        column.Decoration = [](const QVariant& value) {
            // Fetched on each call instead of captured, since this function is stored with the
            // column and may run after the form has gone.
            const TImagesForm* images = TImagesForm::GetInstance();
            return images && value.toBool()
                ? images->ilSmallMain().GetIcon(TImagesStore::GetAttachmentImageIndex())
                : QIcon();
        };
    });
    change(InfoClass().GetNameFieldName(), [](TGridColumn& column) { column.IsCaptionRowInCardView = true; });
    const QString priority = GetPriorityCaption();
    change(QStringLiteral("C_Priority"), [&priority, &headerIcon](TGridColumn& column) {
        column.AlternateCaption = priority;
        column.HeaderIcon = headerIcon(TImagesStore::GetHighPriorityImageIndex());
    });
}

// ---- registry

QString TViewFormClass::GetDefaultGridSettingXml() const
{
    if (!DesignedGridSettingXml->has_value()) {
        const std::unique_ptr<TInfoViewBaseForm> page(Create(nullptr));
        TGridViewSetting setting(InfoClass->GetTitleFieldName(), QString());
        TcxGridViewCustomizer::ReadSettingOf(*page->Grid(), setting);
        // A record class with a parent column starts as a tree, another one as a table.
        setting.SetGridViewType(InfoClass->HasParentField() ? gvtTree : gvtTable);
        *DesignedGridSettingXml = setting.SaveToXml();
    }
    return **DesignedGridSettingXml;
}

// Adds a page class and lets view settings ask for the default layout of a record class. The
// lookup takes place when the layout is asked for, so classes registered later are found too; a
// class without a page gives an empty text.
void RegisterViewFormClass(TViewFormClass pageClass)
{
    QR_ASSERT(pageClass.InfoClass != nullptr && pageClass.Create);
    ViewFormClasses().Register(*pageClass.InfoClass, std::move(pageClass));
    TViewSetting::SetDefaultGridSettingXml([](const TInfoClass& infoClass) {
        const TViewFormClass page = FindViewFormClass(infoClass);
        return page ? page.GetDefaultGridSettingXml() : QString();
    });
}

void UnregisterViewFormClass(const TInfoClass& infoClass)
{
    ViewFormClasses().Unregister(infoClass);
}

// Returns a copy, which tests false when the record class has no page; check it before calling its
// methods.
TViewFormClass FindViewFormClass(const TInfoClass& infoClass)
{
    return ViewFormClasses().Find(infoClass);
}
