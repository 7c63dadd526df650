/*
 * The contact editor: a tabbed form whose controls edit one record through the data source dsInfo.
 * The constructor builds pages and actions once; InitializeControls arranges them by the user's
 * options, and BindRecord connects them to a contact. The same form can serve one record after
 * another, so these steps must leave nothing behind from the previous contact. The photo and
 * activities pages are filled when the user turns to them, in PageChanged. Changed options or
 * language run the arranging steps again on the live form.
 */
#include "contacts/EditContactFrm.h"

#include "Exception.h"
#include "Field.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "Options.h"
#include "contacts/Contact.h"
#include "contacts/ContactActionsFram.h"
#include "contacts/ContactAddressPanel.h"
#include "contacts/ContactColumns.h"
#include "contacts/ContactDetailsPage.h"
#include "contacts/ContactPhotosPage.h"
#include "contacts/ContactSwitchableEdit.h"
#include "contacts/ContactTypes.h"
#include "contacts/ContactUtils.h"
#include "contacts/RegionManager.h"
#include "controls/qrDBControls.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/MRUItemsManager.h"
#include "qrShellUtils.h"
#include "richtext/qrDBRichViewEdit.h"

#include <QAction>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// The two values of the name entry option. ArrangeNameRow and GetFirstControl assert that the
// option is one of them.
constexpr int kNameInParts = 0;
constexpr int kNameWhole = 1;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QWidget* buddy)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

TqrDBComboBox* MakeRecentEntryEdit(QWidget* parent, const char* name)
{
    auto* edit = new TqrDBComboBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEditable(true);
    return edit;
}

} // namespace

// The pages are created without a parent and pass to the tab widget in addTab. The Details page
// binds its controls to dsInfo as it is built, so dsInfo must already exist; it comes from the
// base form.
TEditContactForm::TEditContactForm(QWidget* owner)
    : TEditInfoBaseForm(owner)
    , pcMain(new QTabWidget(pnlClient))
    , tsGeneral(new QWidget)
    , tsDetail(new TContactDetailsPage(nullptr, dsInfo))
    , tsPhoto(new TContactPhotosPage)
    , tsActions(new QWidget)
    , tsAllFields(new QWidget)
    , tsComment(new QWidget)
{
    setObjectName(QStringLiteral("EditContactForm"));
    resize(760, 620);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    tsActions->setObjectName(QStringLiteral("tsActions"));
    tsAllFields->setObjectName(QStringLiteral("tsAllFields"));
    tsComment->setObjectName(QStringLiteral("tsComment"));
    BuildGeneralPage();
    // Edits the same column as edtComment1 on the General page, here with a whole page to itself.
    edtComment2 = new TqrDBRichViewEdit(tsComment);
    edtComment2->setObjectName(QStringLiteral("edtComment2"));
    edtComment2->SetAdvancedEdit(true);
    edtComment2->SetDataSource(dsInfo);
    edtComment2->SetDataField(QStringLiteral("C_Comment"));
    (new QVBoxLayout(tsComment))->addWidget(edtComment2);
    // An empty layout for now. ShowActivities and PageChanged add the activities frame through
    // tsActions->layout(), which would be null without it.
    new QVBoxLayout(tsActions);
    new QVBoxLayout(tsAllFields);
    pcMain->addTab(tsGeneral, QStringLiteral("General"));
    pcMain->addTab(tsDetail, QStringLiteral("Details"));
    pcMain->addTab(tsPhoto, QStringLiteral("Photos"));
    pcMain->addTab(tsActions, QStringLiteral("Activities"));
    pcMain->addTab(tsAllFields, QStringLiteral("All Fields"));
    pcMain->addTab(tsComment, QStringLiteral("Comment"));
    auto* layout = new QVBoxLayout(pnlClient);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pcMain);
    BuildActions();
    // Connected after the tabs are added, because adding the first one changes the current page
    // and would call PageChanged on a half-built form.
    connect(pcMain, &QTabWidget::currentChanged, this, &TEditContactForm::PageChanged);
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TEditContactForm::ContactOptionsChanged);
}

TEditContactForm::~TEditContactForm()
{
    // The manager may already be gone at this point, so it is asked for without being created.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TEditContactForm::ContactOptionsChanged);
    FreeActionsFrame();
}

const TInfoClass& TEditContactForm::InfoClass() const
{
    return TContact::ClassType();
}

TContact* TEditContactForm::Contact() const
{
    // Relies on InfoClass naming the contact class for this form. With no record bound the result
    // is null.
    return static_cast<TContact*>(Record());
}

// Creates and binds the controls of the General page. The name widgets get no place in the grid
// here: ArrangeNameRow does that, since their layout depends on an option.
void TEditContactForm::BuildGeneralPage()
{
    edtLastName = new TqrDBEdit(tsGeneral);
    edtLastName->setObjectName(QStringLiteral("edtLastName"));
    edtFirstName = new TqrDBEdit(tsGeneral);
    edtFirstName->setObjectName(QStringLiteral("edtFirstName"));
    cboFullName = new TqrDBComboBox(tsGeneral);
    cboFullName->setObjectName(QStringLiteral("cboFullName"));
    cboFullName->setEditable(true);
    // Bound to the same column as cboFullName. ArrangeNameRow shows one of the two: the combo with
    // its suggestions when the name is entered in parts, this plain edit when it is entered whole.
    edtFullName = new TqrDBEdit(tsGeneral);
    edtFullName->setObjectName(QStringLiteral("edtFullName"));
    edtCompany = MakeRecentEntryEdit(tsGeneral, "edtCompany");
    edtDepartment1 = MakeRecentEntryEdit(tsGeneral, "edtDepartment1");
    edtOffice1 = new TqrDBEdit(tsGeneral);
    edtOffice1->setObjectName(QStringLiteral("edtOffice1"));
    edtWorkPosition = MakeRecentEntryEdit(tsGeneral, "edtWorkPosition");
    lblLastName = MakeLabel(tsGeneral, "lblLastName", "&Last name:", edtLastName);
    lblFirstName = MakeLabel(tsGeneral, "lblFirstName", "F&irst name:", edtFirstName);
    lblFullName = MakeLabel(tsGeneral, "lblFullName", "F&ull name:", cboFullName);
    lblCompany = MakeLabel(tsGeneral, "lblCompany", "Co&mpany:", edtCompany);
    lblDepartment1 = MakeLabel(tsGeneral, "lblDepartment1", "&Department:", edtDepartment1);
    lblOffice1 = MakeLabel(tsGeneral, "lblOffice1", "&Office:", edtOffice1);
    lblWorkPosition = MakeLabel(tsGeneral, "lblWorkPosition", "&Job title:", edtWorkPosition);
    edtLastName->Bind(dsInfo, QStringLiteral("C_LastName"));
    edtFirstName->Bind(dsInfo, QStringLiteral("C_FirstName"));
    cboFullName->Bind(dsInfo, QStringLiteral("C_FullName"));
    edtFullName->Bind(dsInfo, QStringLiteral("C_FullName"));
    edtCompany->Bind(dsInfo, QStringLiteral("C_Company"));
    edtDepartment1->Bind(dsInfo, QStringLiteral("C_Department"));
    edtOffice1->Bind(dsInfo, QStringLiteral("C_Office"));
    edtWorkPosition->Bind(dsInfo, QStringLiteral("C_WorkPosition"));
    AddRecentEntryBox(*edtCompany, TMRUItemsManager::CompaniesList);
    AddRecentEntryBox(*edtDepartment1, TMRUItemsManager::DepartmentsList);
    // The department combos of both pages share one list of recent entries.
    AddRecentEntryBox(*tsDetail->edtDepartment2, TMRUItemsManager::DepartmentsList);
    AddRecentEntryBox(*edtWorkPosition, TMRUItemsManager::WorkPositionsList);
    AddRecentEntryBox(*tsDetail->edtSalutation, TMRUItemsManager::SalutationsList);

    auto* page = new QVBoxLayout(tsGeneral);
    nameGrid_ = new QGridLayout;
    page->addLayout(nameGrid_);
    auto* columns = new QHBoxLayout;
    page->addLayout(columns);
    addressGrid_ = new QGridLayout;
    auto* phoneGrid = new QGridLayout;
    columns->addLayout(addressGrid_, 1);
    columns->addLayout(phoneGrid, 1);

    pnlAddress = new TContactAddressPanel(tsGeneral, dsInfo, addressGrid_, 1, 0);
    addressGrid_->addWidget(pnlAddress->cboAddressType, 0, 0, 1, 2);
    // The type combo in row 0 and this check box in row 6 leave rows 1 to 5 between them for the
    // address itself.
    addressGrid_->addWidget(pnlAddress->chkIsMailingAddress, 6, 0, 1, 2);
    addressGrid_->setColumnStretch(1, 1);
    addressGrid_->setRowStretch(7, 1);

    const std::pair<TContactSwitchKind, const char*> kinds[]
        = {{TContactSwitchKind::BusinessPhone, "BusinessPhone"}, {TContactSwitchKind::HomePhone, "HomePhone"},
            {TContactSwitchKind::Fax, "Fax"}, {TContactSwitchKind::Mobile, "MobileOrPager"},
            {TContactSwitchKind::Email, "Email"}, {TContactSwitchKind::WebPage, "WebPage"},
            {TContactSwitchKind::IM, "IM"}};
    for (const auto& [kind, name] : kinds) {
        auto* edit = new TContactSwitchableEdit(kind, tsGeneral, QLatin1String(name));
        edit->SetDataSource(dsInfo);
        // The number of the kind is both the grid row and the index in switchables_: Fax is 2, IM
        // is 6. Other methods look an edit up by the same number, so renumbering the enumeration
        // also reorders the rows.
        const int row = static_cast<int>(kind);
        phoneGrid->addWidget(edit->TypeCombo(), row, 0);
        phoneGrid->addWidget(edit->Edit(), row, 1);
        switchables_[row] = edit;
    }
    // The mobile edit's type combo is named after what it offers.
    switchables_[static_cast<int>(TContactSwitchKind::Mobile)]->TypeCombo()->setObjectName(
        QStringLiteral("cboMobileOrPagerType"));
    // Replaces the name edtMobileOrPager that the constructor of the switchable edit derived.
    switchables_[static_cast<int>(TContactSwitchKind::Mobile)]->Edit()->setObjectName(
        QStringLiteral("edtMobile"));
    btnEmail = new QPushButton(QStringLiteral("..."), tsGeneral);
    btnEmail->setObjectName(QStringLiteral("btnEmail"));
    btnWebPage = new QPushButton(QStringLiteral("..."), tsGeneral);
    btnWebPage->setObjectName(QStringLiteral("btnWebPage"));
    for (QPushButton* button : {btnEmail, btnWebPage})
        button->setFixedWidth(28);
    phoneGrid->addWidget(btnEmail, static_cast<int>(TContactSwitchKind::Email), 2);
    phoneGrid->addWidget(btnWebPage, static_cast<int>(TContactSwitchKind::WebPage), 2);
    phoneGrid->setColumnStretch(1, 1);
    // Row 7 follows the last kind, IM in row 6, and takes the spare height.
    phoneGrid->setRowStretch(7, 1);
    connect(btnEmail, &QPushButton::clicked, this, &TEditContactForm::OpenEmail);
    connect(btnWebPage, &QPushButton::clicked, this, &TEditContactForm::OpenWebPage);

    edtComment1 = new TqrDBRichViewEdit(tsGeneral);
    edtComment1->setObjectName(QStringLiteral("edtComment1"));
    edtComment1->SetDataSource(dsInfo);
    edtComment1->SetDataField(QStringLiteral("C_Comment"));
    AddAssociatedInfosFrame(*page, TLinkedRecordRows::GroupsOnly);
    page->addWidget(MakeLabel(tsGeneral, "lblComment1", "Comment&:", edtComment1));
    page->addWidget(edtComment1, 1);
}

void TEditContactForm::BuildActions()
{
    actFileSaveAndNewFromSameCompany
        = new QAction(QStringLiteral("Save and Ne&w Contact from the Same Company"), this);
    actFileSaveAndNewFromSameCompany->setObjectName(QStringLiteral("actFileSaveAndNewFromSameCompany"));
    actFileSaveAndNewFromSameCompany->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    actFileNewFromSameCompany = new QAction(QStringLiteral("New C&ontact from the Same Company"), this);
    actFileNewFromSameCompany->setObjectName(QStringLiteral("actFileNewFromSameCompany"));
    // Adding the actions to the form itself makes the shortcut work without the menu being open.
    addActions({actFileSaveAndNewFromSameCompany, actFileNewFromSameCompany});
    connect(actFileSaveAndNewFromSameCompany, &QAction::triggered, this,
        &TEditContactForm::SaveAndNewFromSameCompany);
    connect(actFileNewFromSameCompany, &QAction::triggered, this, &TEditContactForm::NewFromSameCompany);
    // The base form must have built its File menu under this name before BuildActions runs.
    QMenu* file = findChild<QMenu*>(QStringLiteral("miFile"));
    QR_ASSERT(file != nullptr);
    const QList<QAction*> items = file->actions();
    // If the action is not in the menu, indexOf gives -1 and the new item goes to the front. If it
    // is the last item, value() returns null and insertAction appends.
    const int afterSaveAndNew = items.indexOf(actFileSaveAndNew) + 1;
    file->insertAction(items.value(afterSaveAndNew), actFileSaveAndNewFromSameCompany);
    file->addSeparator();
    file->addAction(actFileNewFromSameCompany);
}

// ---- initialisation

void TEditContactForm::InitializeControls()
{
    TEditInfoBaseForm::InitializeControls();
    ArrangeNameRow();
    ArrangeAddressRows();
    // Remembered so that the combo items and the entry chosen later in ChooseSwitchableEntries
    // agree on whether PHS is offered.
    phsOffered_ = TOptions::GetInstance()->GetSupportsPHS();
    for (TContactSwitchableEdit* edit : switchables_)
        if (edit->Kind() != TContactSwitchKind::IM)
            edit->FillItems(phsOffered_);
    TitleIMEntries();
    tsPhoto->ShowHotkeys(false);
}

// Lays out the name and company fields for the chosen way of entering names. It can run any number
// of times, so it first takes every widget out of the grid and then shows or hides each one
// explicitly.
void TEditContactForm::ArrangeNameRow()
{
    const TOptions& options = *TOptions::GetInstance();
    const int kind = options.GetEnterContactNameKind();
    QR_ASSERT(kind == kNameInParts || kind == kNameWhole);
    const QList<QWidget*> widgets = {lblLastName, edtLastName, lblFirstName, edtFirstName, lblFullName,
        cboFullName, edtFullName, lblCompany, edtCompany, lblDepartment1, edtDepartment1, lblOffice1,
        edtOffice1, lblWorkPosition, edtWorkPosition};
    for (QWidget* widget : widgets)
        nameGrid_->removeWidget(widget);
    // Shows the widget as well, since an earlier arrangement may have hidden it.
    const auto place = [this](QWidget* widget, int row, int column, int span = 1) {
        nameGrid_->addWidget(widget, row, column, 1, span);
        widget->show();
    };
    if (kind == kNameInParts) {
        const bool lastFirst = options.GetEnterPartialNameOrder() != 0;
        QLabel* labels[] = {lblFirstName, lblLastName};
        TqrDBEdit* edits[] = {edtFirstName, edtLastName};
        for (int i = 0; i < 2; ++i) {
            // With the last name first, the first name (i = 0) gets slot 1, columns 2 and 3, and
            // the last name (i = 1) gets slot 0, columns 0 and 1. Otherwise the slot is i itself.
            const int slot = lastFirst ? 1 - i : i;
            place(labels[i], 0, slot * 2);
            place(edits[i], 0, slot * 2 + 1);
        }
        place(lblFullName, 1, 0);
        place(cboFullName, 1, 1, 3);
        place(lblCompany, 2, 0);
        place(edtCompany, 2, 1, 3);
        place(lblDepartment1, 3, 0);
        place(edtDepartment1, 3, 1);
        place(lblWorkPosition, 3, 2);
        place(edtWorkPosition, 3, 3);
        // The label serves both full name controls, so its shortcut has to follow the one on
        // display.
        lblFullName->setBuddy(cboFullName);
        for (QWidget* unused : {static_cast<QWidget*>(lblOffice1), static_cast<QWidget*>(edtOffice1),
                 static_cast<QWidget*>(edtFullName)})
            unused->hide();
        // The tab order does not follow the grid by itself, so it is set to match the visual order
        // of the two edits.
        QWidget::setTabOrder(lastFirst ? edtLastName : edtFirstName, lastFirst ? edtFirstName : edtLastName);
    } else {
        place(lblFullName, 0, 0);
        place(edtFullName, 0, 1);
        place(lblWorkPosition, 0, 2);
        place(edtWorkPosition, 0, 3);
        place(lblCompany, 1, 0);
        place(edtCompany, 1, 1, 3);
        place(lblDepartment1, 2, 0);
        place(edtDepartment1, 2, 1);
        place(lblOffice1, 2, 2);
        place(edtOffice1, 2, 3);
        lblFullName->setBuddy(edtFullName);
        for (QWidget* unused : {static_cast<QWidget*>(lblFirstName), static_cast<QWidget*>(edtFirstName),
                 static_cast<QWidget*>(lblLastName), static_cast<QWidget*>(edtLastName),
                 static_cast<QWidget*>(cboFullName)})
            unused->hide();
    }
    nameGrid_->setColumnStretch(1, 1);
    nameGrid_->setColumnStretch(3, 1);
    // When the name is entered in parts, the General page has no room for the office, so the
    // Details page offers department and office. Otherwise both are here already and that row is
    // hidden.
    tsDetail->ShowDepartmentRow(kind == kNameInParts);
}

void TEditContactForm::ArrangeAddressRows()
{
    pnlAddress->ArrangeRows(TEnterAddressOrder(TOptions::GetInstance()->GetEnterAddressOrder()));
    // Chains the controls one after another, starting from the mailing check box. Each setTabOrder
    // call links a single pair, so the previous control has to be carried along.
    QWidget* previous = pnlAddress->chkIsMailingAddress;
    for (QWidget* control : pnlAddress->ControlsInEntryOrder()) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void TEditContactForm::TitleIMEntries()
{
    const TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    // FillItems keeps the chosen entry, so retitling does not switch the IM edit to another
    // column. The order of the titles must match the entry values 0 to 3.
    switchables_[static_cast<int>(TContactSwitchKind::IM)]->FillItems(
        phsOffered_, {options.IM1Title, options.IM2Title, options.IM3Title, options.IM4Title});
    tsDetail->CaptionCustomFields();
}

void TEditContactForm::LanguageChanged()
{
    TEditInfoBaseForm::LanguageChanged();
    TitleIMEntries();
}

void TEditContactForm::ContactOptionsChanged(TOptionsChangedFlags flags)
{
    // Notifications about other option groups are ignored.
    if (!(flags & ocfContact))
        return;
    ArrangeNameRow();
    ArrangeAddressRows();
    TitleIMEntries();
}

// ---- binding

void TEditContactForm::BindRecord()
{
    TEditInfoBaseForm::BindRecord();
    TContact& contact = *Contact();
    if (contact.IsNew() && contact.FieldByName(QStringLiteral("C_HomeCountry")).AsString().isEmpty())
        PresetCountry(contact);
    // A change to either part of the name rebuilds the suggestions for the full name.
    contact.AddFieldChangeHandler(
        QStringLiteral("C_FirstName"), TFieldChangeHandler(this, &TEditContactForm::FillFullNames));
    contact.AddFieldChangeHandler(
        QStringLiteral("C_LastName"), TFieldChangeHandler(this, &TEditContactForm::FillFullNames));
    // The handlers react to later changes, so the list for the names already in the record is
    // built here.
    FillFullNames();
    pnlAddress->SetContact(&contact);
    // Resets the page to no photo; the first one is loaded when the user turns to the page.
    tsPhoto->SetContact(&contact);
    ChooseSwitchableEntries(contact);
    ShowActivities();
}

void TEditContactForm::PresetCountry(TContact& contact)
{
    const QString country = pnlAddress->Regions().GetUserCountryName();
    // Without a known country the record is left alone and is not put into editing.
    if (country.isEmpty())
        return;
    contact.EnsureEditing();
    contact.SetHomeCountry(country);
    contact.SetBusinessCountry(country);
}

void TEditContactForm::FillFullNames()
{
    TContactNames names = Contact()->GetNames();
    const TContactNameSettings settings = TContactNameSettings::FromOptions(*TOptions::GetInstance());
    const QStringList candidates = TContactFullNameMgr(names, settings).GetFullNameCandidates();
    // Clearing and refilling the combo replaces the text in its edit field. Its signals are
    // blocked meanwhile, and the text that stood there is put back at the end, so new suggestions
    // do not overwrite the full name.
    const QSignalBlocker quiet(cboFullName);
    const QString text = cboFullName->currentText();
    cboFullName->clear();
    cboFullName->addItems(candidates);
    cboFullName->setEditText(text);
}

void TEditContactForm::ChooseSwitchableEntries(const TContact& contact)
{
    // Opens on the home address when the mailing address type is 1 and on the business address for
    // other values.
    pnlAddress->ShowAddressType(
        contact.GetMailingAddressType() == 1 ? TContactAddressType::Home : TContactAddressType::Business);
    for (TContactSwitchableEdit* edit : switchables_)
        edit->ChooseValue(TContactSwitchEntries::InitialValue(edit->Kind(), contact, phsOffered_));
}

// Keeps the activities frame in step with the record. A new record hides the tab. The frame exists
// only while its page is current; if another page is open it is freed here, and PageChanged builds
// it again for the right contact.
void TEditContactForm::ShowActivities()
{
    const bool saved = !IsNewRecord();
    pcMain->setTabVisible(pcMain->indexOf(tsActions), saved);
    // A frame that is already on display is pointed at the new contact instead of being rebuilt.
    if (saved && pcMain->currentWidget() == tsActions) {
        if (actionsFrame_ == nullptr)
            actionsFrame_ = new TContactActionsFrame(tsActions, Contact()->GetID());
        else
            actionsFrame_->SetContactID(Contact()->GetID());
        tsActions->layout()->addWidget(actionsFrame_);
    } else {
        FreeActionsFrame();
    }
}

void TEditContactForm::FreeActionsFrame()
{
    delete actionsFrame_;
    // Other methods test this pointer to decide whether a frame has to be created, so it must not
    // keep the old address.
    actionsFrame_ = nullptr;
}

void TEditContactForm::hideEvent(QHideEvent* event)
{
    // A hidden editor waiting for reuse follows no records; a minimised one keeps its page.
    if (!event->spontaneous())
        FreeActionsFrame();
    TEditInfoBaseForm::hideEvent(event);
}

void TEditContactForm::PageChanged(int index)
{
    CloseFindDialogs();
    QWidget* page = pcMain->widget(index);
    // The toolbar's hotkey marks are on while its page is in front, so they do not compete with
    // shortcuts on the other pages.
    tsPhoto->ShowHotkeys(page == tsPhoto);
    if (actionsFrame_ != nullptr)
        actionsFrame_->ShowHotkeys(page == tsActions);
    // The page can change while no record is bound, and what follows needs one.
    if (Record() == nullptr)
        return;
    // Photos are loaded on the first visit. On a later visit the photo shown last stays, because
    // the index is no longer negative. With no photos ShowPhoto(0) ends at -1 again.
    if (page == tsPhoto && tsPhoto->ShownIndex() < 0)
        tsPhoto->ShowPhoto(0);
    if (page == tsActions && actionsFrame_ == nullptr && !IsNewRecord()) {
        actionsFrame_ = new TContactActionsFrame(tsActions, Contact()->GetID());
        tsActions->layout()->addWidget(actionsFrame_);
        actionsFrame_->ShowHotkeys(true);
    }
}

void TEditContactForm::PostActiveControl()
{
    TEditInfoBaseForm::PostActiveControl();
    // The photo comment edit is not bound to a column, so its text has to be handed to the photo
    // here along with the active control's.
    tsPhoto->StoreComment();
}

// Must name a control that ArrangeNameRow leaves visible, so it reads the same two options: the
// whole name edit, or whichever name part stands first.
QWidget* TEditContactForm::GetFirstControl() const
{
    const TOptions& options = *TOptions::GetInstance();
    const int kind = options.GetEnterContactNameKind();
    QR_ASSERT(kind == kNameInParts || kind == kNameWhole);
    if (kind == kNameWhole)
        return edtFullName;
    return options.GetEnterPartialNameOrder() != 0 ? edtLastName : edtFirstName;
}

// ---- commands

void TEditContactForm::OpenEmail()
{
    const QString address
        = switchables_[static_cast<int>(TContactSwitchKind::Email)]->Edit()->text().trimmed();
    if (!address.isEmpty())
        TShellUtils::SendMailTo(address);
}

void TEditContactForm::OpenWebPage()
{
    const QString address
        = switchables_[static_cast<int>(TContactSwitchKind::WebPage)]->Edit()->text().trimmed();
    if (address.isEmpty())
        return;
    // The address is free text and opening it can fail; the user gets a warning and the editor
    // stays open.
    try {
        TShellUtils::ShellOpen(address);
    } catch (const Exception& error) {
        TMsgBoxUtils::ShowWarning(error.Message(), this);
    }
}

// Gives a handler that fills a new contact with the company fields and folders of the current one.
TEditInfoBaseForm::TNewRecordHandler TEditContactForm::CopyOfCompany() const
{
    // Cloned now, not when the handler runs, because by then this form may hold the new record.
    // The handler shares ownership, so the clone lives as long as the handler does.
    const std::shared_ptr<TDomainObject> source = Contact()->Clone(false);
    return [source](TInfoObject& record) {
        auto& from = static_cast<TContact&>(*source);
        auto& to = static_cast<TContact&>(record);
        TContactUtils::CopyCompanyFields(from, to);
        to.GetFolders().Assign(from.GetFolders());
    };
}

void TEditContactForm::NewFromSameCompany()
{
    // Text still being typed must reach the record before CopyOfCompany clones it.
    PostActiveControl();
    NewRecord(nullptr, TContact::ClassType(), FolderID(), CopyOfCompany());
}

void TEditContactForm::SaveAndNewFromSameCompany()
{
    try {
        // If saving throws, the new record is not started and the form stays on the current
        // contact.
        Save();
        // The copy is an argument, so it is taken before StartNewRecord begins and still comes
        // from the contact just saved.
        StartNewRecord(FolderID(), CopyOfCompany());
    } catch (const EAbort&) {
    } catch (const Exception& error) {
        TMsgBoxUtils::ShowFailure(error, actFileSaveAndNewFromSameCompany->text(), this);
    }
}

void RegisterContactEditor()
{
    // Registers a factory for the contact class, so the base can create this editor without
    // knowing its type.
    TEditInfoBaseForm::RegisterEditFormClass(TContact::ClassType(),
        [](QWidget* owner) -> TEditInfoBaseForm* { return new TEditContactForm(owner); });
}
