/*
 * Lets the user edit which contacts are related to a record. The group chosen in the tree decides
 * which contacts the left grid lists, a text filter can narrow that list, and rows are copied to
 * or removed from the right grid. Each grid shows a dataset owned by the form through its own data
 * source; the left dataset is replaced at each group change, while the right one lives as long as
 * the form. The record is read when the form is built and written only in accept, so cancelling
 * leaves its contacts as they were.
 */
#include "contacts/SelectContactsFrm.h"

#include "DataGrid.h"
#include "DataSource.h"
#include "GridTableView.h"
#include "KoDataGatewayBase.h"
#include "KoFind.h"
#include "Options.h"
#include "contacts/Contact.h"
#include "controls/qrTreeViewUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/FolderTreeUtils.h"
#include "groups/GroupDialogParts.h"
#include "qrDomainDataSetEx.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/InfoObjectBase.h"
#include "records/InfoObjectGatewayBase.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

namespace
{

const QString kIDField = QStringLiteral("C_ID");
const QString kNameField = QStringLiteral("C_FullName");

// Each column name is the grid name followed by the field name, so C_Company in grdContacts
// becomes grdContactsC_Company. NewContactGrid builds the same name again to give the full name
// column its automatic width, so both places must keep to this pattern.
TGridColumns ContactColumns(const QString& gridName)
{
    const auto column = [&](const char* field, const QString& caption, int width) {
        TGridColumn c;
        c.Name = gridName + QLatin1String(field);
        c.FieldName = QLatin1String(field);
        c.Caption = caption;
        c.Width = width;
        return c;
    };
    return {column("C_FullName", QStringLiteral("Full Name"), 150),
        column("C_Company", QStringLiteral("Company"), 100),
        column("C_WorkPosition", QStringLiteral("Job Title"), 90)};
}

// A read-only grid of several selected rows, sorted by full name at first.
TDataGrid* NewContactGrid(QWidget* parent, const QString& name)
{
    auto* grid = new TDataGrid(parent);
    grid->setObjectName(name);
    grid->TableView()->setObjectName(name + QStringLiteral("View"));
    grid->SetColumns(ContactColumns(name));
    // The full name takes the room the other columns leave, so no column is cut off.
    grid->SetAutoWidth(name + kNameField, true);
    grid->TableView()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->TableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->TableView()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFont(TOptions::GetInstance()->GetRecordListFont().Font);
    grid->setMinimumSize(300, 280);
    return grid;
}

// Shared by both datasets and both grids, so that the order of the rows and the sort shown in the
// headers agree at the start. It uses kNameField and so must stay below it: constants in one
// source file are initialised from top to bottom.
const std::vector<TGridSortField> kInitialSort = {{kNameField, TGridSortOrder::Ascending}};

QToolButton* NewActionButton(QWidget* parent, QAction* action)
{
    auto* button = new QToolButton(parent);
    // Swaps the three-letter prefix of the action name, so actSelect gives btnSelect. An action
    // passed in needs a name with such a prefix, set beforehand.
    button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
    button->setDefaultAction(action);
    // The style is chosen once, from the icon the action has now. An icon set later would not
    // change a text-only button, so icons must be assigned before the button is made.
    button->setToolButtonStyle(
        action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

// Returns true only if the user accepted, and only then have the contacts of the record been
// replaced. The form lives on the stack and keeps a reference to the record for the length of the
// modal call.
bool TSelectContactsForm::Execute(TInfoObject& record, QWidget* owner)
{
    TSelectContactsForm form(TUIUtils::GetDialogOwner(owner, true), record);
    return form.ShowModal() == QDialog::Accepted;
}

TSelectContactsForm::TSelectContactsForm(QWidget* owner, TInfoObject& record)
    : TqrBaseForm(owner)
    , lblFolders(new QLabel(QStringLiteral("&Groups:"), this))
    , tvFolders(TGroupDialogParts::NewFolderTree(this))
    , cbFieldGroupKind(new QComboBox(this))
    , cbTextConditionKind(new QComboBox(this))
    , edtTextConditionText(new QLineEdit(this))
    , grdContacts(NewContactGrid(this, QStringLiteral("grdContacts")))
    , lblSelectedContacts(new QLabel(QStringLiteral("Se&lected contacts:"), this))
    , grdSelectedContacts(NewContactGrid(this, QStringLiteral("grdSelectedContacts")))
    , actFullExpand(NewAction("actFullExpand", QStringLiteral("&Expand All")))
    , actFilter(NewAction("actFilter", QStringLiteral("&Filter")))
    , actCancelFilter(NewAction("actCancelFilter", QStringLiteral("&Cancel Filter")))
    , actSelect(NewAction("actSelect", QStringLiteral("&Select")))
    , actUnSelect(NewAction("actUnSelect", QStringLiteral("&Unselect")))
    , record_(record)
    , dsContacts(new TDataSource(this))
    , dsSelectedContacts(new TDataSource(this))
{
    setObjectName(QStringLiteral("SelectContactsForm"));
    setWindowTitle(QStringLiteral("Related Contacts"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    lblFolders->setObjectName(QStringLiteral("lblFolders"));
    lblFolders->setBuddy(tvFolders);
    lblSelectedContacts->setObjectName(QStringLiteral("lblSelectedContacts"));
    lblSelectedContacts->setBuddy(grdSelectedContacts->TableView());
    cbFieldGroupKind->setObjectName(QStringLiteral("cbFieldGroupKind"));
    cbTextConditionKind->setObjectName(QStringLiteral("cbTextConditionKind"));
    edtTextConditionText->setObjectName(QStringLiteral("edtTextConditionText"));
    tvFolders->setMinimumWidth(180);
    tvFolders->setMouseTracking(true);
    // Set before the loop below makes the buttons, because NewActionButton looks at the icon to
    // choose between text only and text beside the icon.
    actSelect->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    actUnSelect->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));

    auto* folders = new QVBoxLayout;
    folders->addWidget(lblFolders);
    folders->addWidget(tvFolders, 1);
    folders->addWidget(NewActionButton(this, actFullExpand), 0, Qt::AlignLeft);

    auto* contacts = new QVBoxLayout;
    contacts->addWidget(NewFilterRow());
    contacts->addWidget(grdContacts, 1);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QAction* action : {actSelect, actUnSelect}) {
        QToolButton* button = NewActionButton(this, action);
        // Lets both buttons fill the width of their column, so they come out equally wide despite
        // their different captions.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        moves->addWidget(button);
    }
    moves->addStretch();

    auto* selected = new QVBoxLayout;
    selected->addWidget(lblSelectedContacts);
    selected->addWidget(grdSelectedContacts, 1);

    auto* panes = new QHBoxLayout;
    panes->addLayout(folders, 2);
    panes->addLayout(contacts, 4);
    panes->addLayout(moves);
    panes->addLayout(selected, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addSpacing(8);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));

    auto* popup = new QMenu(grdContacts);
    popup->setObjectName(QStringLiteral("pmContacts"));
    popup->addAction(actSelect);
    grdContacts->TableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as this view, Qt reports the position in viewport coordinates, so it
    // is the viewport that maps it to the screen. Mapping through the view itself would shift the
    // menu by the header and frame.
    connect(grdContacts->TableView(), &QWidget::customContextMenuRequested, popup,
        [this, popup](
            const QPoint& pos) { popup->exec(grdContacts->TableView()->viewport()->mapToGlobal(pos)); });

    connect(actFullExpand, &QAction::triggered, tvFolders, &QTreeWidget::expandAll);
    connect(actFilter, &QAction::triggered, this, &TSelectContactsForm::Filter);
    connect(actCancelFilter, &QAction::triggered, this, &TSelectContactsForm::CancelFilter);
    connect(actSelect, &QAction::triggered, this, &TSelectContactsForm::Select);
    connect(actUnSelect, &QAction::triggered, this, &TSelectContactsForm::UnSelect);
    connect(edtTextConditionText, &QLineEdit::textChanged, this, &TSelectContactsForm::UpdateActions);
    edtTextConditionText->installEventFilter(this);
    // A double click with Ctrl or Shift held is part of changing an extended selection, so only a
    // plain one moves contacts over.
    connect(grdContacts->TableView(), &QAbstractItemView::doubleClicked, this, [this] {
        if (QApplication::keyboardModifiers() == Qt::NoModifier)
            Select();
    });
    connect(grdContacts->SelectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TSelectContactsForm::UpdateActions);
    connect(grdSelectedContacts->SelectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TSelectContactsForm::UpdateActions);
    grdContacts->SetSortHandler(
        [this](const std::vector<TGridSortField>& fields) { return SortContacts(fields); });
    grdSelectedContacts->SetSortHandler(
        [this](const std::vector<TGridSortField>& fields) { return SortSelectedContacts(fields); });

    // The order of these steps matters. The sort text must exist before the first group is opened,
    // since OpenContactsOf applies it. The selected contacts come before the user can act, because
    // Select, UnSelect and SortSelectedContacts use that dataset without a null check.
    contactsSort_ = DataSetSortText(kInitialSort);
    OpenSelectedContacts();
    FillConditionCombos();
    // Connected before LoadFolders, whose final setCurrentItem raises this signal and so opens the
    // first list of contacts. Connected later, the left grid would stay empty until the user
    // picked another group.
    connect(tvFolders, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* node) { OpenContactsOf(node); });
    LoadFolders();
    grdContacts->SetSortFields(kInitialSort);
    UpdateActions();
    resize(960, 520);
}

// The datasets are members and die as soon as this body ends, while the grids and data sources are
// child objects that the base class deletes afterwards. Detaching them here keeps them from
// pointing at destroyed datasets in between.
TSelectContactsForm::~TSelectContactsForm()
{
    grdContacts->SetDataSource(nullptr);
    grdSelectedContacts->SetDataSource(nullptr);
    dsContacts->SetDataSet(nullptr);
    dsSelectedContacts->SetDataSet(nullptr);
}

// Runs from the constructor's initialiser list. The base class is complete by then, so the form
// can already be the parent, but members initialised later must not be used here.
QAction* TSelectContactsForm::NewAction(const char* name, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The edit and both combo boxes are created as children of the form; adding them to this layout
// makes the row their parent. They must therefore exist before the call.
QWidget* TSelectContactsForm::NewFilterRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("pnlFilter"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cbFieldGroupKind);
    layout->addWidget(cbTextConditionKind);
    layout->addWidget(edtTextConditionText, 1);
    layout->addWidget(NewActionButton(row, actFilter));
    layout->addWidget(NewActionButton(row, actCancelFilter));
    edtTextConditionText->setMinimumWidth(100);
    return row;
}

// Fills the combo boxes in the order of the lists behind them. Filter turns the current row back
// into a field or text kind by its position, so neither the lists nor the combo rows may be
// reordered or shortened alone afterwards.
void TSelectContactsForm::FillConditionCombos()
{
    TFindFieldGroupInfo::GetFindFieldInfos(TContact::ClassType(), false, fieldInfos_);
    TFindUtils::FillFieldList(fieldInfos_, fieldChoices_);
    for (const auto& [caption, index] : fieldChoices_)
        cbFieldGroupKind->addItem(caption, index);
    cbFieldGroupKind->setCurrentIndex(0);

    TFindUtils::FillTextConditionKinds(textKinds_);
    // Removed before the combo box is filled. Taking it out afterwards would leave a row without
    // an entry and shift the positions of the entries behind it.
    textKinds_.removeAt(TFindUtils::IndexOfTextConditionKind(textKinds_, TFindTextKind::Any));
    for (const auto& [caption, kind] : textKinds_)
        cbTextConditionKind->addItem(caption, kind);
    cbTextConditionKind->setCurrentIndex(0);
}

void TSelectContactsForm::LoadFolders()
{
    TFolderTreeUtils::LoadFolderTree(TContact::ClassType().GetInfoTypeID(), tvFolders,
        TFolderTreeUtils::TAllInfosNode::Add, TFolderTreeUtils::TFoldersRoot::Omit,
        TFolderTreeUtils::TDefaultFolder::Include);
    // A lone group holds every contact, so the all-records node says it all.
    if (tvFolders->topLevelItemCount() == 2 && tvFolders->topLevelItem(1)->childCount() == 0)
        delete tvFolders->takeTopLevelItem(1);
    tvFolders->expandAll();
    // Selecting the first node is what loads the left grid, through the currentItemChanged
    // connection made in the constructor.
    tvFolders->setCurrentItem(tvFolders->topLevelItem(0));
}

void TSelectContactsForm::OpenSelectedContacts()
{
    QStringList ids;
    for (const int id : record_.GetContacts().GetIDs())
        ids.append(QString::number(id));
    const TInfoClass& contactClass = TContact::ClassType();
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    // IDs 4 and 9 give C_ID IN (4,9). A record without contacts gives 1=0 instead, as an empty IN
    // list is not valid SQL in general; the query then returns no rows but still supplies the
    // columns that Select needs to append to. Only integers are joined into the text.
    const QString sql = Format(QStringLiteral("SELECT * FROM %s WHERE %s"),
        {contactClass.GetTableName(),
            ids.isEmpty() ? QStringLiteral("1=0")
                          : Format(QStringLiteral("%s IN (%s)"), {kIDField, ids.join(QLatin1Char(','))})});
    selectedContacts_ = std::make_unique<TDomainDataSetEx>(
        connection.OpenDisconnectedQuery(sql, {}), contactClass, connection);
    selectedContacts_->SetSort(DataSetSortText(kInitialSort));
    selectedContacts_->First();
    dsSelectedContacts->SetDataSet(&selectedContacts_->DataSet());
    grdSelectedContacts->SetDataSource(dsSelectedContacts);
    grdSelectedContacts->SetSortFields(kInitialSort);
}

// Replaces the left dataset with the contacts of the node, keeping the sort and the applied
// filter. The node is null when the tree has no current item, and the present list then stays.
void TSelectContactsForm::OpenContactsOf(QTreeWidgetItem* node)
{
    if (node == nullptr)
        return;
    const TGridUpdateBracket update(*grdContacts);
    // Taken from the old dataset before it is destroyed. This is the filter last applied, not the
    // text now in the edit, so text typed without pressing Filter has no effect on the new group.
    const QString filter = contacts_ ? contacts_->SubFilter() : QString();
    // Detach from the outside in: the grid lets go of the data source, the source lets go of the
    // dataset, and only then is the dataset freed.
    grdContacts->SetDataSource(nullptr);
    dsContacts->SetDataSet(nullptr);
    contacts_.reset();

    const TInfoClass& contactClass = TContact::ClassType();
    const QString table = contactClass.GetTableName();
    constexpr TQueryKind kind = TQueryKind::Disconnected;
    IDataSetSourcePtr source = TFolderTreeUtils::IsAllInfosNode(node)
        ? TInfoObjectGateway::OpenUndeleted(table, kind, QString())
        : TInfoObjectGateway::OpenInFolder(
            table, kind, contactClass.GetInfoTypeID(), TTreeViewUtils::GetNodeData(node), QString());
    contacts_ = std::make_unique<TDomainDataSetEx>(
        std::move(source), contactClass, TKoDataGateway::GetConnection());
    // Sort, filter and position are set while nothing is attached yet, so the grid gets the rows
    // in their final state.
    contacts_->SetSort(contactsSort_);
    contacts_->SetSubFilter(filter);
    contacts_->First();
    dsContacts->SetDataSet(&contacts_->DataSet());
    grdContacts->SetDataSource(dsContacts);
    UpdateActions();
}

bool TSelectContactsForm::SortContacts(const std::vector<TGridSortField>& fields)
{
    if (!contacts_)
        return false;
    const TGridUpdateBracket update(*grdContacts);
    // Remembered beyond this dataset, so that the next group opens in the order the user chose.
    // The selected contacts need no such copy, as their dataset is not replaced.
    contactsSort_ = DataSetSortText(fields);
    contacts_->SetSort(contactsSort_);
    return true;
}

bool TSelectContactsForm::SortSelectedContacts(const std::vector<TGridSortField>& fields)
{
    const TGridUpdateBracket update(*grdSelectedContacts);
    selectedContacts_->SetSort(DataSetSortText(fields));
    return true;
}

// Makes Enter in the filter edit run the filter. The key is swallowed even when the filter action
// is disabled; otherwise it would go on to the dialog, where Enter can press the default button
// and close the form.
bool TSelectContactsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtTextConditionText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (actFilter->isEnabled())
                actFilter->trigger();
            return true;
        }
    }
    return TqrBaseForm::eventFilter(watched, event);
}

void TSelectContactsForm::Filter()
{
    const QString text = edtTextConditionText->text().trimmed();
    if (text.isEmpty() || !contacts_)
        return;
    // The combo row is not itself an index into fieldInfos_; fieldChoices_ translates it.
    const TFindFieldInfo& field
        = fieldInfos_.at(TFindUtils::GetFieldInfoIndex(fieldChoices_, cbFieldGroupKind->currentIndex()));
    const TFindTextCondition condition(TKoDataGateway::GetConnection(), field.FieldNames,
        TFindUtils::GetTextConditionKind(textKinds_, cbTextConditionKind->currentIndex()), text);
    const TGridUpdateBracket update(*grdContacts);
    // The new condition is passed alone, not joined to the earlier one, so filtering by a second
    // text searches the whole group again.
    contacts_->SetSubFilter(condition.GetConditionText());
    UpdateActions();
}

void TSelectContactsForm::CancelFilter()
{
    // If the edit held text, clearing it already runs UpdateActions through textChanged, but the
    // sub-filter is still set at that moment. The call at the end is the one that disables
    // actCancelFilter.
    edtTextConditionText->clear();
    if (contacts_) {
        const TGridUpdateBracket update(*grdContacts);
        contacts_->SetSubFilter(QString());
    }
    UpdateActions();
}

// Collects the IDs by moving the dataset to each selected bookmark, then returns to the former row
// if it still exists. Callers get IDs rather than bookmarks so that they can find the rows again
// after appending, deleting or moving.
QList<int> TSelectContactsForm::SelectedIDs(const TDataGrid& grid, TDomainDataSetEx& dataSet)
{
    TDataSet& rows = dataSet.DataSet();
    const TBookmark place = rows.GetBookmark();
    QList<int> ids;
    for (const TBookmark& bookmark : grid.SelectedBookmarks()) {
        rows.GotoBookmark(bookmark);
        ids.append(dataSet.Current().GetID());
    }
    if (rows.BookmarkValid(place))
        rows.GotoBookmark(place);
    return ids;
}

void TSelectContactsForm::Select()
{
    if (!contacts_)
        return;
    // A contact is never related to itself.
    const int ownID = dynamic_cast<TContact*>(&record_) ? record_.GetID() : NullInteger;
    const QList<int> ids = SelectedIDs(*grdContacts, *contacts_);
    // LocateByID below moves the current row of both datasets, so both places are saved here and
    // restored after the loop.
    const TBookmark contactsPlace = contacts_->DataSet().GetBookmark();
    const TBookmark selectedPlace = selectedContacts_->DataSet().GetBookmark();
    for (const int id : ids) {
        // With 3, 5 and 8 selected, 3 already on the right and 5 being the edited contact, only 8
        // is copied. The own ID counts only if the record is a contact, since another kind of
        // record could have the same number as an unrelated contact.
        if (id == ownID || selectedContacts_->LocateByID(id))
            continue;
        // A successful locate makes the contact the current row, which is the object AppendObject
        // receives.
        if (contacts_->LocateByID(id))
            selectedContacts_->AppendObject(contacts_->Current());
    }
    if (contacts_->DataSet().BookmarkValid(contactsPlace))
        contacts_->DataSet().GotoBookmark(contactsPlace);
    if (selectedContacts_->DataSet().BookmarkValid(selectedPlace))
        selectedContacts_->DataSet().GotoBookmark(selectedPlace);
    UpdateActions();
}

// All IDs are collected before the first deletion, so removing one row cannot disturb the
// selection being read. The left dataset is untouched, and a contact removed here can be selected
// again.
void TSelectContactsForm::UnSelect()
{
    const TGridUpdateBracket update(*grdSelectedContacts);
    for (const int id : SelectedIDs(*grdSelectedContacts, *selectedContacts_)) {
        if (selectedContacts_->LocateByID(id))
            selectedContacts_->Delete();
    }
    UpdateActions();
}

// Must run after a change to the selections, the filter text or the applied filter. Filter tests
// the trimmed text in the same way, so an edit holding only spaces keeps the action disabled and
// Enter without effect.
void TSelectContactsForm::UpdateActions()
{
    actFilter->setEnabled(!edtTextConditionText->text().trimmed().isEmpty());
    actCancelFilter->setEnabled(contacts_ && !contacts_->SubFilter().isEmpty());
    actSelect->setEnabled(!grdContacts->SelectedRows().empty());
    actUnSelect->setEnabled(!grdSelectedContacts->SelectedRows().empty());
}

// Rebuilds the contact list of the record from the right-hand rows, in their current order.
// Clearing first is what drops the unselected contacts and avoids adding the kept ones twice. The
// base accept comes last, so the record is already updated when the dialog closes.
void TSelectContactsForm::accept()
{
    TInfoContacts& contacts = record_.GetContacts();
    contacts.Clear();
    for (selectedContacts_->First(); !selectedContacts_->Eof(); selectedContacts_->Next()) {
        const TDomainObject& contact = selectedContacts_->Current();
        contacts.AddContact(contact.GetID(), contact.GetDisplayName());
    }
    TqrBaseForm::accept();
}
