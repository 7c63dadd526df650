/*
 * Opens record editors, fills them with a record and keeps them tied to it. ShowEditForm either
 * brings forward or refills a form the registry offers, or has the registered factory make one and
 * starts it. Both ways of filling pass through Initialize: it fixes the group and key, LoadRecord
 * creates the record and swaps it in, and BindControls points dsInfo and the frames at it. record_
 * is the shared state: null marks an empty editor waiting for reuse, so code that can run in that
 * state tests it. Start must follow construction, because it calls virtual methods of the finished
 * class.
 */
#include "editors/EditInfoBaseFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoAllFieldsFram.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/PriorityMenuManager.h"
#include "forms/qrUIUtils.h"
#include "main/FormBounds.h"
#include "main/HelpManager.h"
#include "main/InfoRecordNavigator.h"
#include "main/OptionsOpener.h"
#include "qrFormat.h"
#include "records/FolderUtils.h"
#include "records/InfoClass.h"
#include "records/InfoClassRegistry.h"
#include "records/InfoObjectBase.h"
#include "records/InfoTypeMgr.h"
#include "richtext/qrDBRichViewEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// Keyed by the record class's name.
TInfoClassRegistry<TEditInfoBaseForm::TFactory>& EditFormClasses()
{
    // Built on the first call, so editor classes can register from static initialisers of other
    // source files in whatever order these run.
    static TInfoClassRegistry<TEditInfoBaseForm::TFactory> classes;
    return classes;
}

} // namespace

// ---- class operations

void TEditInfoBaseForm::RegisterEditFormClass(const TInfoClass& infoClass, TFactory factory)
{
    EditFormClasses().Register(infoClass, std::move(factory));
}

void TEditInfoBaseForm::UnregisterEditFormClass(const TInfoClass& infoClass)
{
    EditFormClasses().Unregister(infoClass);
}

TEditInfoBaseForm* TEditInfoBaseForm::NewRecord(
    QWidget* owner, const TInfoClass& infoClass, int folderID, const TNewRecordHandler& onNewRecord)
{
    // A null ID is what makes the record new; the empty key marks no occurrence.
    return ShowEditForm(owner, infoClass, folderID, NullInteger, QVariant(), onNewRecord);
}

bool TEditInfoBaseForm::HasEditFormClass(const TInfoClass& infoClass)
{
    return bool(EditFormClasses().Find(infoClass));
}

TEditInfoBaseForm* TEditInfoBaseForm::EditRecord(
    QWidget* owner, const TInfoClass& infoClass, int id, int folderID)
{
    return ShowEditForm(owner, infoClass, folderID, id, QVariant(), {});
}

TEditInfoBaseForm* TEditInfoBaseForm::EditOccurrence(
    QWidget* owner, const TInfoClass& infoClass, int id, const QVariant& key, int folderID)
{
    return ShowEditForm(owner, infoClass, folderID, id, key, {});
}

// An editor found with a record still in it is only given the group and brought forward: nothing
// is reloaded and onNewRecord is not run. The handler therefore runs only when a new record is
// really loaded. Callers must not count on it having run when they get an editor back.
TEditInfoBaseForm* TEditInfoBaseForm::ShowEditForm(QWidget* owner, const TInfoClass& infoClass, int folderID,
    int id, const QVariant& key, const TNewRecordHandler& onNewRecord)
{
    TEditInfoBaseForm* editor
        = TEditInfoFormRegistry::GetInstance().FindReusableForm(infoClass.GetInfoTypeID(), id, key);
    if (editor != nullptr) {
        // No record means an editor emptied by DropRecord, which has to be filled before it is
        // shown. The null test on the ID picks between a new record, which needs the group and the
        // preset handler, and a stored one, which needs neither while loading.
        if (editor->record_ == nullptr) {
            if (TDBUtils::IsNullInteger(id))
                editor->Initialize(folderID, NullInteger, key, onNewRecord);
            else
                editor->Initialize(NullInteger, id, key, {});
        }
        // Has to come after Initialize: opening a stored record passes NullInteger there, which
        // sets the type's default group, and this line puts the caller's group in its place.
        editor->SetFolderID(folderID);
        editor->ShowBounds();
        return editor;
    }
    // Looked up before anything is built, so a record class without an editor throws with no
    // window to clean up.
    const TFactory factory = EditFormClasses().Find(infoClass);
    // Record types whose editor a later version brings say so instead of failing.
    if (!factory)
        throw Exception(
            Format(TKoRSStore::GetInstance()->GetEditorComingFmt(), {infoClass.GetInfoPluralCaption()}));
    editor = factory(owner);
    try {
        // Not part of the constructor, since InfoClass is pure virtual and can be asked only once
        // the derived object is complete. If the start fails halfway, the delete below works on a
        // partly started editor: the destructor goes by navigator_ and observedClass_, which are
        // still null for steps not reached.
        editor->Start(folderID, id, key, onNewRecord);
    } catch (...) {
        delete editor;
        throw;
    }
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}

// ---- the window

TEditInfoBaseForm::TEditInfoBaseForm(QWidget* owner)
    : TDataEditorBaseForm(nullptr)
    , dsInfo(new TDataSource(this))
    , tbMainMenu(new QMenuBar(this))
    , tbMain(new QToolBar(this))
    , pnlClient(new QWidget(this))
{
    setObjectName(QStringLiteral("EditInfoBaseForm"));
    MakeAppWindow(*this, owner);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    resize(496, 289);
    dsInfo->setObjectName(QStringLiteral("dsInfo"));
    tbMainMenu->setObjectName(QStringLiteral("tbMainMenu"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    // The actions must exist before BuildMenus, which puts them into the menus and the toolbar and
    // reads the visibility of actToolsOptions.
    BuildActions();
    BuildMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(tbMainMenu);
    layout->addWidget(tbMain);
    layout->addWidget(pnlClient, 1);
}

TEditInfoBaseForm::~TEditInfoBaseForm()
{
    TEditInfoFormRegistry::GetInstance().Remove(this);
    // The remembered pointer is first compared with the current navigator and used only if they
    // match, so a navigator since replaced or removed is not called. The handler has to go because
    // it captures this editor.
    if (navigator_ != nullptr && GetInfoRecordNavigator() == navigator_)
        navigator_->RemoveListChangedHandler(navigatorHandler_);
    RegisterObserver(false);
}

void TEditInfoBaseForm::BuildActions()
{
    // Takes the member pointer by reference and fills it in, so each action member is unset until
    // its own call below.
    const auto make = [this](QAction*& action, const char* name, const QString& text,
                          const QKeySequence& shortcut, void (TEditInfoBaseForm::*execute)()) {
        action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, execute);
        // Adding the action to the window as well lets its shortcut work without depending on a
        // menu or toolbar that shows it.
        addAction(action);
    };
    make(actFileSaveAndClose, "actFileSaveAndClose", QStringLiteral("&Save and Close"),
        QKeySequence(Qt::CTRL | Qt::Key_S), &TEditInfoBaseForm::SaveAndClose);
    make(actFileSaveAndNew, "actFileSaveAndNew", QStringLiteral("Save and &New"),
        QKeySequence(Qt::CTRL | Qt::Key_N), &TEditInfoBaseForm::SaveAndNew);
    make(actFileSave, "actFileSave", QStringLiteral("S&ave"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        &TEditInfoBaseForm::ExecuteSave);
    make(actFileDelete, "actFileDelete", QStringLiteral("&Delete"), QKeySequence(Qt::CTRL | Qt::Key_D),
        &TEditInfoBaseForm::ExecuteDelete);
    make(actFileClose, "actFileClose", QStringLiteral("&Close"), QKeySequence(),
        &TEditInfoBaseForm::ExecuteClose);
    make(actViewFirstRecord, "actViewFirstRecord", QStringLiteral("&First"), QKeySequence(),
        &TEditInfoBaseForm::GoToFirst);
    make(actViewPriorRecord, "actViewPriorRecord", QStringLiteral("&Previous"),
        QKeySequence(Qt::CTRL | Qt::Key_PageUp), &TEditInfoBaseForm::GoToPrior);
    make(actViewNextRecord, "actViewNextRecord", QStringLiteral("&Next"),
        QKeySequence(Qt::CTRL | Qt::Key_PageDown), &TEditInfoBaseForm::GoToNext);
    make(actViewLastRecord, "actViewLastRecord", QStringLiteral("&Last"), QKeySequence(),
        &TEditInfoBaseForm::GoToLast);
    make(actEditAttachFile, "actEditAttachFile", QStringLiteral("Add &Attachment..."), QKeySequence(),
        &TEditInfoBaseForm::AttachFile);
    make(actEditAddLinkToFile, "actEditAddLinkToFile", QStringLiteral("Add File &Link..."), QKeySequence(),
        &TEditInfoBaseForm::AddLinkToFile);
    make(actEditContact, "actEditContact", QStringLiteral("&Related Contacts..."), QKeySequence(),
        &TEditInfoBaseForm::EditContacts);
    make(actEditFolder, "actEditFolder", QStringLiteral("&Owning Groups..."), QKeySequence(),
        &TEditInfoBaseForm::EditFolders);
    make(actEditCategory, "actEditCategory", QStringLiteral("Belong to Categories..."), QKeySequence(),
        &TEditInfoBaseForm::EditCategories);
    make(actEditCopyTo, "actEditCopyTo", QStringLiteral("&Copy to Group..."), QKeySequence(),
        &TEditInfoBaseForm::CopyToFolder);
    make(actHelpContents, "actHelpContents", QStringLiteral("&Help"), QKeySequence(Qt::Key_F1),
        &TEditInfoBaseForm::ShowHelp);
    actEditCategory->setVisible(false);
    make(actToolsOptions, "actToolsOptions", QStringLiteral("&Options..."), QKeySequence(),
        &TEditInfoBaseForm::ShowOptions);
    actToolsOptions->setVisible(HasOptionsOpener());
}

void TEditInfoBaseForm::BuildMenus()
{
    const auto menu = [this](const char* name, const QString& title) {
        QMenu* item = tbMainMenu->addMenu(title);
        item->setObjectName(QLatin1String(name));
        return item;
    };
    QMenu* file = menu("miFile", QStringLiteral("&File"));
    file->addActions({actFileSaveAndClose, actFileSaveAndNew});
    file->addSeparator();
    file->addActions({actFileSave, actFileDelete});
    file->addSeparator();
    file->addAction(actFileClose);
    QMenu* edit = menu("miEdit", QStringLiteral("&Edit"));
    edit->addActions({actEditAttachFile, actEditAddLinkToFile});
    edit->addSeparator();
    edit->addActions({actEditContact, actEditFolder, actEditCategory});
    edit->addSeparator();
    edit->addAction(actEditCopyTo);
    siEditPriority = edit->addMenu(QStringLiteral("&Importance"));
    siEditPriority->setObjectName(QStringLiteral("siEditPriority"));
    QMenu* view = menu("miView", QStringLiteral("&View"));
    view->addActions({actViewFirstRecord, actViewPriorRecord, actViewNextRecord, actViewLastRecord});
    miTools = menu("miTools", QStringLiteral("&Tools"));
    miTools->addAction(actToolsOptions);
    // Decided once, here. A command added to the menu later does not bring a hidden menu back by
    // itself.
    miTools->menuAction()->setVisible(actToolsOptions->isVisible());

    tbMain->addActions({actFileSaveAndClose, actFileSaveAndNew});
    tbMain->addSeparator();
    tbMain->addActions({actViewFirstRecord, actViewPriorRecord, actViewNextRecord, actViewLastRecord});
    tbMain->addSeparator();
    tbMain->addAction(actEditAttachFile);
    tbMain->addSeparator();
    tbMain->addActions({actHelpContents, actFileClose});
}

void TEditInfoBaseForm::ShowHelp()
{
    const int infoTypeID = InfoClass().GetInfoTypeID();
    THelpManager::ShowHelp(THelpManager::GetHelpTopic(FileOptionKinds::wpkInfo, infoTypeID), this);
}

// The order matters: controls are set up for the record type before a record is bound to them, and
// the editor joins the registry only once its record has loaded, so a failed load never offers it
// for reuse.
void TEditInfoBaseForm::Start(int folderID, int id, const QVariant& key, const TNewRecordHandler& onNewRecord)
{
    // Bounds go by the editor's own class name, known only once it is made.
    TFormBoundsUtils::LoadFormBounds(*TOptions::GetInstance(), *this, false);
    RegisterChangeEvents(changeEvents_);
    RegisterObserver(true);
    // The function reads record_ at each call, so the menu follows the editor from record to
    // record instead of holding on to the first one.
    priorityMenu_ = new TPriorityMenuManager({siEditPriority}, false, [this] { return record_.get(); });
    InitializeControls();
    Initialize(folderID, id, key, onNewRecord);
    TEditInfoFormRegistry::GetInstance().Add(this);
    navigator_ = GetInfoRecordNavigator();
    if (navigator_ != nullptr)
        navigatorHandler_
            = navigator_->AddListChangedHandler([this](IInfoRecordNavigator&) { UpdateNavigationActions(); });
}

// Safe to repeat: observedClass_ doubles as the flag for being registered. On a fresh editor, true
// finds it null and registers; a second true finds it set and returns, as does false on an editor
// that never registered.
void TEditInfoBaseForm::RegisterObserver(bool active)
{
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    if (notifications == nullptr || (observedClass_ != nullptr) == active)
        return;
    const TDomainClass& observed = active ? InfoClass() : *observedClass_;
    notifications->RegisterInsertObserver(this, observed, active);
    notifications->RegisterUpdateObserver(this, observed, active);
    notifications->RegisterDeleteObserver(this, observed, active);
    // The address is kept until the editor is destroyed, so InfoClass must return an object that
    // outlives the editor, not a temporary.
    observedClass_ = active ? &observed : nullptr;
}

void TEditInfoBaseForm::InitializeControls()
{
    actEditContact->setVisible(InfoClass().CanLinkContacts());
    siEditPriority->menuAction()->setVisible(InfoClass().HasPriority());
    ApplyRichViewFont();
}

void TEditInfoBaseForm::RegisterChangeEvents(TOnChangedEventManager&) { }

// Group and key are set before the load because PresetNewRecord files a new record under
// folderID_, and code run while binding may already ask for Key.
void TEditInfoBaseForm::Initialize(
    int folderID, int id, const QVariant& key, const TNewRecordHandler& onNewRecord)
{
    SetFolderID(folderID);
    key_ = key;
    LoadRecord(id, onNewRecord);
    RecordInitialized();
}

void TEditInfoBaseForm::StartNewRecord(int folderID, const TNewRecordHandler& onNewRecord)
{
    Initialize(folderID, NullInteger, QVariant(), onNewRecord);
}

void TEditInfoBaseForm::OpenRecord(int id)
{
    // The null group resets the editor to the type's default group, and the empty key drops an
    // occurrence chosen before; neither carries over from the previous record.
    Initialize(NullInteger, id, QVariant(), {});
}

void TEditInfoBaseForm::SetFolderID(int folderID)
{
    folderID_ = TDBUtils::IsNullInteger(folderID)
        ? TInfoTypeMgr::GetInstance()->GetDefaultFolderID(InfoClass().GetInfoTypeID())
        : folderID;
}

void TEditInfoBaseForm::ShowBounds()
{
    TFormBoundsUtils::LoadFormBounds(*TOptions::GetInstance(), *this, false);
    // A plain show would leave a minimized window minimized, so that case needs showNormal.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TEditInfoBaseForm::SaveBounds() const
{
    TFormBoundsUtils::SaveFormBounds(*TOptions::GetInstance(), *this);
}

// ---- loading

void TEditInfoBaseForm::LoadRecord(int id, const TNewRecordHandler& onNewRecord)
{
    // The old record is held here until the new one is bound, so controls still attached to it
    // never point at a destroyed object, and PresetNewRecord can copy from it. It is null on a
    // first load or after DropRecord.
    TDomainPtr<TInfoObject> previous = std::move(record_);
    record_ = DomainCast<TInfoObject>(InfoClass().Create(id, true));
    TInfoObject& record = *record_;
    // Loading and presetting are not the user's changes: no handler reacts and no control repaints.
    const auto suspend = [](TInfoObject* object) {
        if (object != nullptr) {
            object->DisableFieldChangeHandlers();
            object->DataSet().DisableControls();
        }
    };
    // Undoes suspend in reverse: controls refresh first, while the field handlers are still off.
    // Every suspend needs its restore, on the failure path too, or the record would stay silent.
    const auto restore = [](TInfoObject* object) {
        if (object != nullptr) {
            object->DataSet().EnableControls();
            object->EnableFieldChangeHandlers();
        }
    };
    suspend(previous.get());
    suspend(&record);
    try {
        if (record.IsNew()) {
            // The defaults go in before the caller's handler runs, so what the handler sets wins.
            PresetNewRecord(record, previous.get());
            if (onNewRecord)
                onNewRecord(record);
        }
        // The caption follows the name field from here on. Each record gets its own handler, since
        // the one on the previous record does not carry over.
        record.AddFieldChangeHandler(
            InfoClass().GetNameFieldName(), TFieldChangeHandler(this, &TEditInfoBaseForm::UpdateCaption));
        BindControls();
        // Comes after presetting and binding, so that neither counts as a change and an untouched
        // new record has its modified mark clear.
        record.SetModified(false);
    } catch (...) {
        restore(previous.get());
        previous.reset();
        restore(&record);
        throw;
    }
    restore(previous.get());
    previous.reset();
    restore(&record);
}

void TEditInfoBaseForm::PresetNewRecord(TInfoObject& record, const TInfoObject* previous)
{
    TInfoFolders& folders = record.GetFolders();
    // The default group is added with a name taken from the record class, another group by its ID
    // alone.
    if (TFolderUtils::IsDefaultFolder(InfoClass().GetInfoTypeID(), folderID_))
        folders.AddFolder(folderID_, TInfoTypeMgr::GetDefaultFolderNameOfClass(InfoClass()), true);
    else
        folders.AddFolderByID(folderID_);
    // A new task goes beside the one just saved, in its groups.
    if (previous != nullptr && InfoClass().HasParentField()) {
        // This applies when a new record directly replaces one in the same editor, as
        // StartNewRecord does. An editor that was emptied first has no previous record and keeps
        // just the group set above. The cast is there because GetFolders is not callable on a
        // const record.
        record.SetParentID(previous->GetParentID());
        folders.Assign(const_cast<TInfoObject*>(previous)->GetFolders());
    }
}

void TEditInfoBaseForm::BindControls()
{
    record_->BindDataSource(*dsInfo);
    // InitializeControls has set the font once already; reading the option again for each new
    // record picks up a default changed since then.
    if (IsNewRecord())
        ApplyRichViewFont();
    BindRecord();
    UpdateCaption();
    UpdateNavigationActions();
    UpdateLinkActions();
    // Posted rather than called, so that focus moves once control is back in the event loop, when
    // ShowEditForm has already shown the window. Qt owns the event and deletes it.
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(FocusFirstControlMessage)));
}

void TEditInfoBaseForm::BindRecord()
{
    if (associatedInfosFrame_ != nullptr)
        associatedInfosFrame_->SetInfoObject(record_.get());
    QWidget* host = GetAllFieldsHost();
    if (host == nullptr)
        return;
    // The pane is made with the first record bound and afterwards only pointed at the next one, so
    // it lasts across record changes.
    if (allFieldsFrame_ == nullptr)
        allFieldsFrame_ = new TEditInfoAllFieldsFrame(host, *record_);
    else
        allFieldsFrame_->SetRecord(record_.get());
}

// Detaches the frames and the data source before letting the record go, so none of them is left
// pointing at it. The null record_ this leaves is what ShowEditForm takes as an editor to refill.
void TEditInfoBaseForm::DropRecord()
{
    if (allFieldsFrame_ != nullptr)
        allFieldsFrame_->SetRecord(nullptr);
    if (associatedInfosFrame_ != nullptr)
        associatedInfosFrame_->SetInfoObject(nullptr);
    dsInfo->SetDataSet(nullptr);
    record_.reset();
}

void TEditInfoBaseForm::UpdateCaption()
{
    // A language change can reach an editor that is empty, where there is no title to show.
    if (record_ != nullptr)
        setWindowTitle(Format(TKoRSStore::GetInstance()->GetEditInfoCaptionFmt(),
            {GetRecordTitle(), InfoClass().GetInfoCaption()}));
}

void TEditInfoBaseForm::ApplyRichViewFont()
{
    const TFontSetting font = TOptions::GetInstance()->GetDefaultCommentFont();
    for (TqrDBRichViewEdit* edit : GetRichViewEdits())
        edit->SetDefaultFontFrom(font.Font, font.Color);
}

void TEditInfoBaseForm::CloseFindDialogs()
{
    for (TqrDBRichViewEdit* edit : GetRichViewEdits())
        edit->CloseFindDialogs();
}

QWidget* TEditInfoBaseForm::GetFirstControl() const
{
    // Qt's focusWidget gives the child that last had focus in this window, or null if none had,
    // which is why the event handler tests the result.
    return focusWidget();
}

bool TEditInfoBaseForm::event(QEvent* event)
{
    // 3997 lies within Qt's range for application events, 1000 to 65535, so it cannot clash with a
    // built-in event type.
    if (event->type() == FocusFirstControlMessage) {
        if (QWidget* control = GetFirstControl())
            TUIUtils::FocusControl(control);
        return true;
    }
    return TDataEditorBaseForm::event(event);
}

void TEditInfoBaseForm::showEvent(QShowEvent* event)
{
    // Checked at each show, after the stored bounds were loaded, so a narrower stored width is
    // corrected too. With a toolbar needing 620 pixels, the initial 496 by 289 window opens at 620
    // by 289.
    const int toolbarWidth = tbMain->sizeHint().width();
    if (width() < toolbarWidth)
        resize(toolbarWidth, height());
    TDataEditorBaseForm::showEvent(event);
}

// ---- state

bool TEditInfoBaseForm::IsNewRecord() const
{
    return record_ != nullptr && record_->IsNew();
}

QString TEditInfoBaseForm::GetRecordTitle() const
{
    return record_ != nullptr ? record_->GetDisplayName() : QString();
}

bool TEditInfoBaseForm::IsModified()
{
    // Text still being typed is not yet in the record, so it is committed first. Asking whether
    // the record is modified can therefore itself change the record.
    PostActiveControl();
    return record_ != nullptr && (record_->GetModified() || HasOtherChanges());
}

void TEditInfoBaseForm::PostActiveControl()
{
    // The focused control is committed first, then all rich-text edits, whether or not they have
    // the focus.
    TUIUtils::CommitControlEdit(focusWidget());
    for (TqrDBRichViewEdit* edit : GetRichViewEdits())
        edit->CommitEdit();
}

TDataCheckOptions TEditInfoBaseForm::GetCheckOptions() const
{
    return dcoDataBinding;
}

void TEditInfoBaseForm::LanguageChanged()
{
    UpdateCaption();
}
