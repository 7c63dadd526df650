/*
 * Builds and runs the modal dialog that edits a list page's view setting: columns, sort keys, side
 * panes and view type. Settings flow into the controls through FillDialog and back through
 * WriteTo, which serves both the live setting and throwaway copies. Button and menu actions run
 * inside RunAction, so a failed check or a declined question unwinds as EAbort and leaves the
 * dialog open. CheckDialog must pass before OK, Apply or an apply-to command writes anything; a
 * reset skips it because it refills the controls from the restored setting first.
 */
#include "customize/CustomizeInfoViewFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "customize/ViewSettingManager.h"
#include "customize/qrCustomizeGridColumnsFram.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "lists/GridViewCustomizer.h"
#include "lists/InfoViewBaseFrm.h"
#include "qrFormat.h"
#include "qrMultiLang.h"
#include "records/FolderGateway.h"
#include "records/GridViewSetting.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"
#include "records/ViewSetting.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace
{

// Sets the object name and hands back the same pointer with its concrete type, so a widget can be
// created, named and stored in one expression.
template <class TWidget> TWidget* Named(TWidget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Radio buttons of one choice, apart from the dialog's other radio buttons.
void GroupRadios(QObject* owner, std::initializer_list<QRadioButton*> radios)
{
    // Qt makes radio buttons with the same parent exclusive by default. The view type box holds
    // two independent choices, so without separate groups picking "Vertical" would uncheck "Card
    // view". The group belongs to owner and does not own the buttons.
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* radio : radios)
        group->addButton(radio);
}

} // namespace

// Blocks until the dialog closes. The setting and the customizer are held by reference, so both
// must outlive the call. The result tells only how the dialog was closed: Apply followed by Cancel
// returns false although the setting was already written.
bool TCustomizeInfoViewForm::Execute(TViewSetting& viewSetting, TcxGridViewCustomizer& customizer,
    QWidget* owner, TApplyCallback onApply, TInfoViewBaseForm* page)
{
    TCustomizeInfoViewForm form(
        TUIUtils::GetDialogOwner(owner, true), viewSetting, customizer, std::move(onApply), page);
    return form.ShowModal() == QDialog::Accepted;
}

TCustomizeInfoViewForm::TCustomizeInfoViewForm(QWidget* owner, TViewSetting& viewSetting,
    TcxGridViewCustomizer& customizer, TApplyCallback onApply, TInfoViewBaseForm* page)
    : TqrBaseForm(owner)
    , viewSetting_(viewSetting)
    , customizer_(customizer)
    , onApply_(std::move(onApply))
    , page_(page)
    , manager_(std::make_unique<TViewSettingManager>(viewSetting))
{
    setObjectName(QStringLiteral("CustomizeInfoViewForm"));
    setWindowTitle(QStringLiteral("Customize View"));
    // The controls must exist before FillDialog runs, since it only fills, selects and hides them.
    // FillDialog runs again after a reset, so anything that must happen once, such as connecting
    // signals, belongs in CreateControls.
    CreateControls();
    FillDialog();
}

TCustomizeInfoViewForm::~TCustomizeInfoViewForm() = default;

// Looks the record class up from the setting's type ID on each call. An unregistered type is
// treated as a programming error and trips the assertion.
const TInfoClass& TCustomizeInfoViewForm::InfoClass() const
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(viewSetting_.GetInfoTypeID());
    QR_ASSERT(infoClass != nullptr);
    return *infoClass;
}

void TCustomizeInfoViewForm::CreateControls()
{
    pcMain = Named(new QTabWidget(this), "pcMain");
    tsShowFields = Named(new QWidget(pcMain), "tsShowFields");
    auto* fieldsLayout = new QVBoxLayout(tsShowFields);
    fieldsLayout->setContentsMargins(6, 6, 6, 6);
    pcMain->addTab(tsShowFields, QStringLiteral("Show Fields"));
    // The Sort page is tab 1, and CheckDialog selects it by that number. Inserting or reordering
    // tabs means changing the index there too.
    pcMain->addTab(CreateSortPage(), QStringLiteral("Sort"));
    pcMain->addTab(CreateGeneralPage(), QStringLiteral("General"));

    btnResetToDefault
        = Named(new QPushButton(QStringLiteral("&Reset to Default"), this), "btnResetToDefault");
    btnApplyTo = Named(new QPushButton(QStringLiteral("Appl&y to"), this), "btnApplyTo");
    pmApplyTo = Named(new QMenu(btnApplyTo), "pmApplyTo");
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    miApplyToAllSubFoldersViews = pmApplyTo->addAction(texts.GetApplyToAllSubFoldersViewsCaption());
    miApplyToAllSubFoldersViews->setObjectName(QStringLiteral("miApplyToAllSubFoldersViews"));
    miApplyToAllCongenerViews = pmApplyTo->addAction(texts.GetApplyToAllCongenerViewsCaption());
    miApplyToAllCongenerViews->setObjectName(QStringLiteral("miApplyToAllCongenerViews"));
    btnApplyTo->setMenu(pmApplyTo);
    btnOK = Named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");
    btnApply = Named(new QPushButton(QStringLiteral("&Apply"), this), "btnApply");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnResetToDefault);
    buttons->addWidget(btnApplyTo);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnApply);
    auto* layout = new QVBoxLayout(this);
    // Keeps the window at its layout's size hint, so it shrinks or grows when FillDialog hides
    // sort rows or group boxes, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(pcMain);
    layout->addLayout(buttons);

    // Actions that may abort or raise go through RunAction, which keeps their exceptions from
    // leaving the slot. Cancel is connected straight to reject and takes back nothing that Apply
    // or a reset has already written.
    connect(btnOK, &QPushButton::clicked, this, [this] { RunAction([this] { OkClicked(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, [this] { RunAction([this] { ApplyClicked(); }); });
    connect(
        btnResetToDefault, &QPushButton::clicked, this, [this] { RunAction([this] { ResetToDefault(); }); });
    connect(miApplyToAllSubFoldersViews, &QAction::triggered, this,
        [this] { RunAction([this] { ApplyToAllSubFoldersViews(); }); });
    connect(miApplyToAllCongenerViews, &QAction::triggered, this,
        [this] { RunAction([this] { ApplyToAllCongenerViews(); }); });
}

QWidget* TCustomizeInfoViewForm::CreateSortPage()
{
    auto* page = Named(new QWidget(pcMain), "tsSort");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    static const char* const captions[kSortRowCount] = {"&Sort by:", "&Then by:", "T&hen by:", "Th&en by:"};
    for (int row = 0; row < kSortRowCount; ++row) {
        // Object names count from 1 while the arrays count from 0, so row 0 holds cbSortByField1.
        const QByteArray number = QByteArray::number(row + 1);
        lblSortBy[row] = new QLabel(QString::fromLatin1(captions[row]), page);
        lblSortBy[row]->setObjectName(QStringLiteral("lblSortBy") + QString::fromLatin1(number));
        cbSortByField[row] = new QComboBox(page);
        cbSortByField[row]->setObjectName(QStringLiteral("cbSortByField") + QString::fromLatin1(number));
        cbSortByField[row]->setMinimumWidth(220);
        cbSortDirection[row] = new QComboBox(page);
        cbSortDirection[row]->setObjectName(QStringLiteral("cbSortDirection") + QString::fromLatin1(number));
        cbSortDirection[row]->setMinimumWidth(120);
        lblSortBy[row]->setBuddy(cbSortByField[row]);
        // Each sort row takes two grid rows, the label above its two combos: row 2 puts its label
        // in grid row 4 and its combos in grid row 5.
        grid->addWidget(lblSortBy[row], row * 2, 0, 1, 2);
        grid->addWidget(cbSortByField[row], row * 2 + 1, 0);
        grid->addWidget(cbSortDirection[row], row * 2 + 1, 1);
        // The activated signal comes only from a user's choice, not from setCurrentIndex. The two
        // handlers can therefore set each other's combo, and FillDialog can select items, without
        // triggering one another.
        connect(cbSortByField[row], &QComboBox::activated, this, [this, row] { SortFieldChanged(row); });
        connect(
            cbSortDirection[row], &QComboBox::activated, this, [this, row] { SortDirectionChanged(row); });
    }
    // The grid row after the last sort row takes the spare height, which keeps the visible rows
    // together at the top.
    grid->setRowStretch(kSortRowCount * 2, 1);
    return page;
}

QWidget* TCustomizeInfoViewForm::CreateGeneralPage()
{
    auto* page = Named(new QWidget(pcMain), "tsGeneral");
    gbDetails = Named(new QGroupBox(QStringLiteral("Details"), page), "gbDetails");
    cbShowDetails = Named(new QCheckBox(QStringLiteral("Show &details"), gbDetails), "cbShowDetails");
    lblShowDetailsFieldRange = Named(
        new QLabel(QStringLiteral("Field gro&up to display:"), gbDetails), "lblShowDetailsFieldRange");
    cbShowDetailsFieldRange = Named(new QComboBox(gbDetails), "cbShowDetailsFieldRange");
    lblShowDetailsFieldRange->setBuddy(cbShowDetailsFieldRange);
    rbShowDetailsAtLeft
        = Named(new QRadioButton(QStringLiteral("Show on the &left"), gbDetails), "rbShowDetailsAtLeft");
    rbShowDetailsAtRight
        = Named(new QRadioButton(QStringLiteral("Show on the r&ight"), gbDetails), "rbShowDetailsAtRight");
    GroupRadios(this, {rbShowDetailsAtLeft, rbShowDetailsAtRight});
    auto* details = new QGridLayout(gbDetails);
    details->addWidget(cbShowDetails, 0, 0, 1, 2);
    details->addWidget(lblShowDetailsFieldRange, 1, 0);
    details->addWidget(cbShowDetailsFieldRange, 1, 1);
    details->addWidget(rbShowDetailsAtLeft, 2, 0);
    details->addWidget(rbShowDetailsAtRight, 2, 1);

    gbComment = Named(new QGroupBox(QStringLiteral("Comment"), page), "gbComment");
    cbShowComment = Named(new QCheckBox(QStringLiteral("Show c&omment"), gbComment), "cbShowComment");
    rbShowCommentAtLeft
        = Named(new QRadioButton(QStringLiteral("Show on the le&ft"), gbComment), "rbShowCommentAtLeft");
    rbShowCommentAtRight
        = Named(new QRadioButton(QStringLiteral("Show on the rig&ht"), gbComment), "rbShowCommentAtRight");
    GroupRadios(this, {rbShowCommentAtLeft, rbShowCommentAtRight});
    auto* comment = new QGridLayout(gbComment);
    comment->addWidget(cbShowComment, 0, 0, 1, 2);
    comment->addWidget(rbShowCommentAtLeft, 1, 0);
    comment->addWidget(rbShowCommentAtRight, 1, 1);

    auto* gbViewType = Named(new QGroupBox(QStringLiteral("View Type"), page), "gbViewType");
    rbTableView = Named(new QRadioButton(QStringLiteral("&Table view"), gbViewType), "rbTableView");
    rbCardView = Named(new QRadioButton(QStringLiteral("&Card view"), gbViewType), "rbCardView");
    rbTreeView = Named(new QRadioButton(QStringLiteral("Tr&ee view"), gbViewType), "rbTreeView");
    GroupRadios(this, {rbTableView, rbCardView, rbTreeView});
    lblCardLayoutDirection
        = Named(new QLabel(QStringLiteral("Card Layout Direction:"), gbViewType), "lblCardLayoutDirection");
    rbHorizontal = Named(new QRadioButton(QStringLiteral("Hori&zontal"), gbViewType), "rbHorizontal");
    rbVertical = Named(new QRadioButton(QStringLiteral("&Vertical"), gbViewType), "rbVertical");
    GroupRadios(this, {rbHorizontal, rbVertical});
    auto* viewType = new QGridLayout(gbViewType);
    viewType->addWidget(rbTableView, 0, 0);
    viewType->addWidget(rbCardView, 0, 1);
    viewType->addWidget(rbTreeView, 0, 2);
    viewType->addWidget(lblCardLayoutDirection, 1, 0);
    viewType->addWidget(rbHorizontal, 1, 1);
    viewType->addWidget(rbVertical, 1, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gbDetails);
    layout->addWidget(gbComment);
    layout->addWidget(gbViewType);
    layout->addStretch();

    // Details and comment sit on opposite sides, so choosing a side for one moves the other
    // across. The clicked signal is not emitted by setChecked, so these four handlers do not call
    // each other in a loop.
    connect(rbShowDetailsAtLeft, &QRadioButton::clicked, this,
        [this] { rbShowCommentAtRight->setChecked(true); });
    connect(rbShowDetailsAtRight, &QRadioButton::clicked, this,
        [this] { rbShowCommentAtLeft->setChecked(true); });
    connect(rbShowCommentAtLeft, &QRadioButton::clicked, this,
        [this] { rbShowDetailsAtRight->setChecked(true); });
    connect(rbShowCommentAtRight, &QRadioButton::clicked, this,
        [this] { rbShowDetailsAtLeft->setChecked(true); });
    // Switching the view type emits toggled from the button that goes off as well as the one that
    // goes on. ViewTypeChanged reads the buttons' state instead of the signal's argument, so both
    // calls give the same result.
    for (QRadioButton* radio : {rbTableView, rbCardView, rbTreeView})
        connect(radio, &QRadioButton::toggled, this, &TCustomizeInfoViewForm::ViewTypeChanged);
    return page;
}

// Refills both combos of one row. Item 0 means "none" in each, which other methods test as index
// <= 0. The field items carry the column name as data behind the translated caption. The direction
// order of none, ascending, descending matters, because FillDialog and SortFieldChanged select
// directions by index 0, 1 and 2.
void TCustomizeInfoViewForm::FillSortRow(int row)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    QComboBox* fields = cbSortByField[row];
    fields->clear();
    fields->addItem(texts.GetNoneWithBracket(), QString());
    TGridViewSetting& grid = viewSetting_.GetGridViewSetting();
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        const QString name = grid.Columns(i)->ColumnName;
        if (customizer_.IsColumnSortable(name))
            fields->addItem(customizer_.GetColumnCaption(name), name);
    }
    QComboBox* directions = cbSortDirection[row];
    directions->clear();
    directions->addItem(texts.GetNoneWithBracket(), int(sdNone));
    directions->addItem(TqrRSStore::GetInstance()->GetAscending(), int(sdAscending));
    directions->addItem(TqrRSStore::GetInstance()->GetDescending(), int(sdDescending));
}

// Loads the whole dialog from the view setting, both on opening and after a reset. Unsaved edits
// in the controls are lost.
void TCustomizeInfoViewForm::FillDialog()
{
    TGridViewSetting& grid = viewSetting_.GetGridViewSetting();
    TGeneralViewSetting& general = viewSetting_.GetGeneralViewSetting();
    const TInfoClass& infoClass = InfoClass();

    // The frame is rebuilt rather than refreshed, since it is created for a given grid setting and
    // view type. On the first call the pointer is null and the delete does nothing; later,
    // destroying the old frame also takes it out of the tab's layout.
    delete columnsFrame_;
    columnsFrame_ = new TCustomizeGridColumnsFrame(tsShowFields, grid, customizer_, grid.GridViewType());
    columnsFrame_->setMinimumSize(320, 300);
    tsShowFields->layout()->addWidget(columnsFrame_);

    int sortable = 0;
    for (int i = 0; i < grid.ColumnCount(); ++i)
        sortable += customizer_.IsColumnSortable(grid.Columns(i)->ColumnName) ? 1 : 0;
    // There is no use in more sort rows than there are fields to sort by. With six columns of
    // which two are sortable, min(6, 2, 4) shows two rows.
    const int shownRows = std::min({grid.ColumnCount(), sortable, kSortRowCount});
    for (int row = 0; row < kSortRowCount; ++row) {
        if (row < grid.ColumnCount())
            FillSortRow(row);
        for (QWidget* widget : {static_cast<QWidget*>(lblSortBy[row]),
                 static_cast<QWidget*>(cbSortByField[row]), static_cast<QWidget*>(cbSortDirection[row])})
            widget->setVisible(row < shownRows);
        cbSortByField[row]->setCurrentIndex(0);
        cbSortDirection[row]->setCurrentIndex(0);
    }
    TDataSetSortInfo* sorting = grid.SortInfo();
    // Stored sort keys use field names while the combo items carry column names, so each item is
    // translated before the case-insensitive comparison. Key i goes to row i; a key whose field is
    // not offered leaves its row at "none", and keys beyond the shown rows are not loaded.
    for (int i = 0; i < sorting->Count() && i < shownRows; ++i) {
        QComboBox* fields = cbSortByField[i];
        int found = 0;
        for (int item = 1; item < fields->count(); ++item) {
            if (customizer_.GetColumnFieldName(fields->itemData(item).toString())
                    .compare(sorting->GetFieldName(i), Qt::CaseInsensitive)
                == 0) {
                found = item;
                break;
            }
        }
        fields->setCurrentIndex(found);
        cbSortDirection[i]->setCurrentIndex(
            found == 0 ? 0 : (sorting->GetSortDirection(i) == sdDescending ? 2 : 1));
    }

    {
        // The blockers hold back toggled while the initial type is selected, so the update runs
        // just once, through the explicit ViewTypeChanged call after the card direction is set as
        // well.
        const QSignalBlocker table(rbTableView), card(rbCardView), tree(rbTreeView);
        // The tree view is offered only for record classes with a parent field, which supplies the
        // hierarchy.
        rbTreeView->setVisible(infoClass.HasParentField());
        (grid.GridViewType() == gvtCard          ? rbCardView
                : grid.GridViewType() == gvtTree ? rbTreeView
                                                 : rbTableView)
            ->setChecked(true);
    }
    (grid.CardLayoutDirection() == cldVertical ? rbVertical : rbHorizontal)->setChecked(true);
    ViewTypeChanged();

    // Only the side of the details is stored. The comment's side is derived as the opposite one,
    // and WriteTo likewise saves just ShowDetailsAtLeft.
    cbShowDetails->setChecked(general.ShowDetails);
    cbShowComment->setChecked(general.ShowComment);
    (general.ShowDetailsAtLeft ? rbShowDetailsAtLeft : rbShowDetailsAtRight)->setChecked(true);
    (general.ShowDetailsAtLeft ? rbShowCommentAtRight : rbShowCommentAtLeft)->setChecked(true);

    // Without a page the combo stays empty, which hides it below and makes WriteTo fall back to
    // the class's default range.
    if (general.AllowSetShowDetailsFieldRange && page_ != nullptr) {
        page_->FillFieldRangeItems(*cbShowDetailsFieldRange);
        cbShowDetailsFieldRange->setCurrentIndex(
            cbShowDetailsFieldRange->findData(general.ShowDetailsFieldRange));
    }
    const bool rangeShown = general.AllowSetShowDetailsFieldRange && cbShowDetailsFieldRange->count() > 0;
    lblShowDetailsFieldRange->setVisible(rangeShown && general.AllowToggleShowDetails);
    cbShowDetailsFieldRange->setVisible(rangeShown && general.AllowToggleShowDetails);
    gbDetails->setVisible(general.AllowToggleShowDetails);
    gbComment->setVisible(general.AllowToggleShowComment);
    // The left and right choices matter only when both panes can be shown, as each is placed
    // relative to the other.
    const bool positions = general.AllowToggleShowDetails && general.AllowToggleShowComment;
    for (QRadioButton* radio :
        {rbShowDetailsAtLeft, rbShowDetailsAtRight, rbShowCommentAtLeft, rbShowCommentAtRight})
        radio->setVisible(positions);

    QString commentCaption = infoClass.GetCommentCaption();
    // The caption may contain a shortcut marker. It is removed because the text is reused in a
    // group title and inside a longer check box label.
    commentCaption.remove(QLatin1Char('&'));
    gbComment->setTitle(commentCaption);
    cbShowComment->setText(Format(TKoRSStore::GetInstance()->GetShowFmt(), {commentCaption}));
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    miApplyToAllSubFoldersViews->setText(texts.GetApplyToAllSubFoldersViewsCaption());
    miApplyToAllCongenerViews->setText(texts.GetApplyToAllCongenerViewsCaption());
    // Only a folder's own setting can be passed down to subfolders, so the child folder query is
    // made just for that setting type.
    miApplyToAllSubFoldersViews->setVisible(viewSetting_.GetViewSettingType() == vstFolder
        && TFolderGateway::HasChildFolders(viewSetting_.GetInfoTypeID(), viewSetting_.GetFolderID()));
}

// Keeps field and direction consistent: choosing a field without a direction selects ascending,
// and choosing "none" clears the direction. An already chosen direction is kept when the field
// changes.
void TCustomizeInfoViewForm::SortFieldChanged(int row)
{
    const bool none = cbSortByField[row]->currentIndex() <= 0;
    if (!none && cbSortDirection[row]->currentIndex() <= 0)
        cbSortDirection[row]->setCurrentIndex(1);
    else if (none)
        cbSortDirection[row]->setCurrentIndex(0);
}

// Setting the direction to "none" drops the field as well. A direction chosen while no field is
// set stays as it is, and WriteTo ignores that row.
void TCustomizeInfoViewForm::SortDirectionChanged(int row)
{
    if (cbSortDirection[row]->currentIndex() <= 0)
        cbSortByField[row]->setCurrentIndex(0);
}

// Enables the card direction controls for the card view only and tells the columns frame which
// view type it now edits.
void TCustomizeInfoViewForm::ViewTypeChanged()
{
    const bool card = rbCardView->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(lblCardLayoutDirection),
             static_cast<QWidget*>(rbHorizontal), static_cast<QWidget*>(rbVertical)})
        widget->setEnabled(card);
    if (columnsFrame_ != nullptr)
        columnsFrame_->SetGridViewType(card ? gvtCard : rbTreeView->isChecked() ? gvtTree : gvtTable);
}

void TCustomizeInfoViewForm::CheckDialog()
{
    columnsFrame_->Validate();
    for (int row = 0; row < kSortRowCount; ++row) {
        // isHidden reports only an explicit hide, which is how FillDialog marks unused rows.
        // isVisible would also be false for each row while another tab is in front, and the check
        // would then be skipped.
        if (cbSortByField[row]->isHidden() || cbSortByField[row]->currentIndex() <= 0)
            continue;
        // Shown rows are filled from the same column list, so equal indexes mean the same field.
        // If rows 0 and 2 both stand at index 3, the Sort tab comes forward, row 0 gets the focus
        // and the action aborts.
        for (int other = row + 1; other < kSortRowCount; ++other) {
            if (!cbSortByField[other]->isHidden()
                && cbSortByField[other]->currentIndex() == cbSortByField[row]->currentIndex()) {
                pcMain->setCurrentIndex(1);
                cbSortByField[row]->setFocus();
                TMsgBoxUtils::ShowWarning(TKoRSStore::GetInstance()->GetCannotHasSameSortByFields(), this);
                Abort();
            }
        }
    }
}

// Copies the controls into the given objects and leaves the form's own state alone, which lets
// ApplyToOtherViews write into copies to detect changes. Callers run CheckDialog first or have
// just refilled the dialog.
void TCustomizeInfoViewForm::WriteTo(TGridViewSetting& grid, TGeneralViewSetting& general) const
{
    columnsFrame_->SaveTo(grid);
    TDataSetSortInfo* sorting = grid.SortInfo();
    // The key list is rebuilt from the rows in order, and rows without a field or direction are
    // skipped. Gaps therefore close: with only the second and fourth rows set, they become the
    // first and second sort keys.
    sorting->Clear();
    for (int row = 0; row < kSortRowCount; ++row) {
        const int direction = cbSortDirection[row]->currentData().toInt();
        if (cbSortByField[row]->isHidden() || cbSortByField[row]->currentIndex() <= 0 || direction == sdNone)
            continue;
        sorting->AddField(customizer_.GetColumnFieldName(cbSortByField[row]->currentData().toString()),
            TSortDirection(direction));
    }
    QR_ASSERT(rbTableView->isChecked() || rbCardView->isChecked() || rbTreeView->isChecked());
    grid.SetGridViewType(rbCardView->isChecked() ? gvtCard : rbTreeView->isChecked() ? gvtTree : gvtTable);
    grid.SetCardLayoutDirection(rbVertical->isChecked() ? cldVertical : cldHorizontal);
    general.ShowDetails = cbShowDetails->isChecked();
    general.ShowDetailsAtLeft = rbShowDetailsAtLeft->isChecked();
    // The index is -1 when the combo is empty or the stored range was not among its items; the
    // record class's default range is written then.
    if (cbShowDetailsFieldRange->currentIndex() >= 0) {
        general.SetShowDetailsFieldRange(cbShowDetailsFieldRange->currentData().toInt());
    } else {
        TGeneralViewSettingRec defaults;
        InfoClass().GetDefaultViewSetting(defaults);
        general.SetShowDetailsFieldRange(defaults.ShowDetailsFieldRange);
    }
    general.ShowComment = cbShowComment->isChecked();
}

// Changes the live setting first and then runs the caller's callback, which may be empty. If the
// callback raises, the setting keeps the new values.
void TCustomizeInfoViewForm::WriteIntoPageSetting()
{
    WriteTo(viewSetting_.GetGridViewSetting(), viewSetting_.GetGeneralViewSetting());
    if (onApply_)
        onApply_();
}

// accept comes last, so an abort or error in either earlier step leaves the dialog open for
// correction.
void TCustomizeInfoViewForm::OkClicked()
{
    CheckDialog();
    WriteIntoPageSetting();
    accept();
}

void TCustomizeInfoViewForm::ApplyClicked()
{
    CheckDialog();
    WriteIntoPageSetting();
}

// Shared path of both apply-to commands. The operation works from the live setting, so unsaved
// dialog changes have to be written into it before other views are touched.
void TCustomizeInfoViewForm::ApplyToOtherViews(const QString& caption, const std::function<void()>& operation)
{
    CheckDialog();
    TGridViewSetting& currentGrid = viewSetting_.GetGridViewSetting();
    TGeneralViewSetting& currentGeneral = viewSetting_.GetGeneralViewSetting();
    // The XML taken here serves twice: as the source of the copies and as the baseline for the
    // comparison. Writing the dialog into copies shows whether anything changed without altering
    // the live setting before the user agrees.
    const QString gridXml = currentGrid.SaveToXml();
    const QString generalXml = currentGeneral.SaveToXml();
    TGridViewSetting gridCopy(currentGrid.StretchColumnName(), gridXml);
    TGeneralViewSettingRec defaults;
    InfoClass().GetDefaultViewSetting(defaults);
    TGeneralViewSetting generalCopy(defaults, generalXml);
    WriteTo(gridCopy, generalCopy);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (gridCopy.SaveToXml() != gridXml || generalCopy.SaveToXml() != generalXml) {
        // Any answer other than 1 stops here, so declining to save also cancels the command rather
        // than spreading settings that differ from the dialog.
        if (TMsgBoxUtils::AskYesNoCancel(
                Format(texts.GetSaveBeforeApplyToOtherViewsConfirmFmt(), {caption}), 1, this)
            != 1)
            Abort();
        WriteIntoPageSetting();
    }
    // Declining this second question leaves the changes saved just above in place; only the
    // copying to other views is dropped.
    if (!TMsgBoxUtils::AskYesNo(Format(texts.GetApplyToViewsPromptFmt(), {caption}), 1, this))
        Abort();
    // An exception from the operation skips the success message and is reported by RunAction.
    TUIUtils::RunWithBusyCursor(operation);
    TMsgBoxUtils::ShowInformation(Format(texts.GetApplyToOtherViewsSuccessFmt(), {caption}), this);
}

void TCustomizeInfoViewForm::ApplyToAllSubFoldersViews()
{
    ApplyToOtherViews(miApplyToAllSubFoldersViews->text(), [this] { manager_->ApplyToAllSubFoldersViews(); });
}

void TCustomizeInfoViewForm::ApplyToAllCongenerViews()
{
    ApplyToOtherViews(miApplyToAllCongenerViews->text(), [this] { manager_->ApplyToAllCongenerViews(); });
}

void TCustomizeInfoViewForm::ResetToDefault()
{
    if (!TMsgBoxUtils::AskYesNo(TKoRSStore::GetInstance()->GetQueryRestoreViewSettingToDefault(), 1, this))
        Abort();
    const TViewFormClass pageClass = FindViewFormClass(InfoClass());
    // The page class is looked up by record class, so a reset also works without an open page.
    // When no class is found, an empty string is passed instead of a designed grid.
    manager_->RestoreDefault(pageClass ? pageClass.GetDefaultGridSettingXml() : QString());
    // The order matters: WriteIntoPageSetting copies the controls into the setting, so without
    // refilling them first the old dialog values would overwrite the restored defaults. The write
    // also runs the callback that brings the page up to date.
    FillDialog();
    WriteIntoPageSetting();
}

// EAbort is swallowed because the user has already seen the reason or declined a question. For an
// Exception the message box is the only report; the dialog stays open in both cases.
void TCustomizeInfoViewForm::RunAction(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TMsgBoxUtils::ShowFailure(e, QString(), this);
    }
}
