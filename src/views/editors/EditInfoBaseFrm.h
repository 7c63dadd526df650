#pragma once

#include "DataSource.h"
#include "RecordNotSaved.h"
#include "editors/DataEditorBaseFrm.h"
#include "forms/qrEventManager.h"
#include "qrDomainBase.h"
#include "qrMultiLang.h"
#include "qrUtils.h"

#include <QVariant>

#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolBar;
class TEditInfoAllFieldsFrame;
class TEditInfoAssociatedInfosFrame;
class TPriorityMenuManager;
class TInfoClass;
class TInfoObject;
class TqrDBRichViewEdit;
class IInfoRecordNavigator;

// The base of the record editors: a top-level window with its own taskbar button, at most one per
// record (and key), that binds its data-aware controls to one record through dsInfo and saves it
// through the record's mapper. Editors are opened only through NewRecord, EditRecord and
// EditOccurrence, which bring an editor already showing the record forward, reuse an empty hidden one,
// or make one of the class registered for the record class.
class TEditInfoBaseForm : public TDataEditorBaseForm, public IDomainObserver, public ILanguageChangeListener
{
    Q_OBJECT

public:
    using TNewRecordHandler = std::function<void(TInfoObject& record)>;
    using TFactory = std::function<TEditInfoBaseForm*(QWidget* owner)>;
    // Posted by an editor to itself after it has bound a record: focus the first control.
    static constexpr int FocusFirstControlMessage = 3997;

    ~TEditInfoBaseForm() override;

    // Files the editor class of a record class, replacing an earlier one.
    static void RegisterEditFormClass(const TInfoClass& infoClass, TFactory factory);
    static void UnregisterEditFormClass(const TInfoClass& infoClass);
    // An editor class is registered for the record class, so its records can be opened.
    static bool HasEditFormClass(const TInfoClass& infoClass);
    // An editor on a new record filed in group folderID (NullInteger: the type's default group);
    // onNewRecord, when given, presets the record before it is shown.
    static TEditInfoBaseForm* NewRecord(
        QWidget* owner, const TInfoClass& infoClass, int folderID, const TNewRecordHandler& onNewRecord = {});
    static TEditInfoBaseForm* EditRecord(QWidget* owner, const TInfoClass& infoClass, int id, int folderID);
    // As EditRecord, with the editor's second key (an occurrence's date-time).
    static TEditInfoBaseForm* EditOccurrence(
        QWidget* owner, const TInfoClass& infoClass, int id, const QVariant& key, int folderID);
    // No editor class registered for the record class is an assertion failure.
    static TEditInfoBaseForm* ShowEditForm(QWidget* owner, const TInfoClass& infoClass, int folderID, int id,
        const QVariant& key, const TNewRecordHandler& onNewRecord);

    virtual const TInfoClass& InfoClass() const = 0;
    TInfoObject* Record() const { return record_.get(); }
    // The linked-records strip added by AddAssociatedInfosFrame; nullptr without one.
    TEditInfoAssociatedInfosFrame* AssociatedInfosFrame() const { return associatedInfosFrame_; }
    int FolderID() const { return folderID_; }
    const QVariant& Key() const { return key_; }
    // NullInteger becomes the type's default group.
    void SetFolderID(int folderID);

    // Loads a new record (an empty key) or the record ID into the editor.
    void StartNewRecord(int folderID, const TNewRecordHandler& onNewRecord);
    void OpenRecord(int id);

    // Validates and posts; a validation failure has been shown and raises the silent abort.
    virtual void Save();
    // At an end from outside: keeps the window's bounds and saves a record with changes through Save, with
    // no box. A record its checks refuse, or whose save fails, is not stored: it is answered with the reason
    // a box would have told (a fixed line saying its checks refused it where no box told one) and its data
    // file, and one warning in the log names its kind, its title and that reason. A file with a password
    // has its titles left out of both. The window stays.
    std::optional<TRecordNotSaved> SaveWithoutUser(const TRecordsFile& file);
    // Asked before the editor drops its record: true when it may (saved, unchanged or dropped on No).
    bool QuerySave();
    // The close query of the window; its agreement holds for the close under way only.
    bool CloseQuery();
    // Clears the close query's agreement, so that the next close asks again.
    void ForgetCloseQuery() { closeQueryAnswered_ = false; }
    // Closes the window without asking, as FreeAll and another window's deletion of the record do.
    void FreeWithoutQuery();

    virtual bool IsModified();
    virtual bool IsNewRecord() const;
    virtual QString GetRecordTitle() const;
    // 0: closed editors of the class are freed; n: up to n stay hidden for reuse.
    virtual int GetMaxHiddenForms() const { return 0; }

    void DisableChangeEvents() { changeEvents_.DisableEvents(); }
    void EnableChangeEvents() { changeEvents_.EnableEvents(); }
    void CloseFindDialogs();
    void UpdateNavigationActions();

    TDataCheckOptions GetCheckOptions() const override;
    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;
    void LanguageChanged() override;

    TDataSource* dsInfo;
    QMenuBar* tbMainMenu;
    QToolBar* tbMain;
    QWidget* pnlClient;
    QAction* actFileSaveAndClose;
    QAction* actFileSaveAndNew;
    QAction* actFileSave;
    QAction* actFileDelete;
    QAction* actFileClose;
    QAction* actViewFirstRecord;
    QAction* actViewPriorRecord;
    QAction* actViewNextRecord;
    QAction* actViewLastRecord;
    QAction* actEditAttachFile;
    QAction* actEditAddLinkToFile;
    QAction* actEditContact;
    QAction* actEditFolder;
    // "Belong to Categories...": kept for its key, shown in no record editor.
    QAction* actEditCategory;
    // "&Copy to Group...": only for a record that is saved.
    QAction* actEditCopyTo;
    // "&Options...": the Options dialog at the record type's page; hidden without the dialog.
    QAction* actToolsOptions;
    // "&Importance": checks the record's importance and sets the one picked; the save is the editor's.
    QMenu* siEditPriority;
    // "&Tools": Options, and the commands an editor adds; shown while it offers one.
    QMenu* miTools;
    // "&Help" (F1): the help page of the record type, on the toolbar before Close.
    QAction* actHelpContents;

protected:
    explicit TEditInfoBaseForm(QWidget* owner);

    // Once, when the editor is made: the type-dependent controls.
    virtual void InitializeControls();
    virtual void RegisterChangeEvents(TOnChangedEventManager& manager);
    // The rich-text comment edits of the editor.
    virtual QList<TqrDBRichViewEdit*> GetRichViewEdits() const { return {}; }
    // The panel that holds the all-fields pane; none without a pane.
    virtual QWidget* GetAllFieldsHost() const { return nullptr; }
    virtual void BindRecord();
    virtual void AfterValidate() { }
    virtual void AfterSave() { }
    virtual void RecordSaved() { }
    virtual void DeleteRecord();
    virtual void PostActiveControl();
    virtual void RecordReloaded() { }
    // After a record has been loaded with its key and marked unmodified; editors of an occurrence
    // pick the occurrence here.
    virtual void RecordInitialized() { }
    virtual QWidget* GetFirstControl() const;
    virtual bool HasOtherChanges() const { return false; }
    // Whether the record's contacts, groups and categories may be changed here.
    virtual bool LinksEditable() const { return true; }
    virtual void ApplyRichViewFont();

    void Validate();
    void PostRecord();
    // What Validate does before the record's checks: the active control's text and the preset links
    // into the record.
    void PostPendingChanges();
    // Enables the link commands as LinksEditable says; Copy to Group only for a saved record.
    void UpdateLinkActions();
    // The rows of the linked-records strip.
    enum class TLinkedRecordRows { ContactsAndGroups, GroupsOnly };
    // Adds the linked-records strip (fraContactsCategories) at the end of the layout, which must be set
    // on its page; the editor binds it to every record it loads, read-only where LinksEditable says so.
    // At most one per editor.
    TEditInfoAssociatedInfosFrame* AddAssociatedInfosFrame(QBoxLayout& layout, TLinkedRecordRows rows);
    // The box offers the recent-entry list of that name, and the value it holds joins the list whenever
    // the editor saves its record.
    void AddRecentEntryBox(QComboBox& box, const QString& listName);
    // Runs a user's command; its failure is shown, a silent abort ends it quietly.
    void RunCommand(const std::function<void()>& command);

    bool event(QEvent* event) override;
    // The window is at least as wide as its toolbar in the loaded language: no command behind the
    // toolbar's extension button.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc closes through the close query as the window's close button does.
    void reject() override;

private:
    friend class TEditInfoFormRegistry;

    void Start(int folderID, int id, const QVariant& key, const TNewRecordHandler& onNewRecord);
    void Initialize(int folderID, int id, const QVariant& key, const TNewRecordHandler& onNewRecord);
    void LoadRecord(int id, const TNewRecordHandler& onNewRecord);
    void PresetNewRecord(TInfoObject& record, const TInfoObject* previous);
    void BindControls();
    void UpdateCaption();
    void ShowBounds();
    void SaveBounds() const;
    void DropRecord();
    void RememberRecentEntries() const;
    void BuildActions();
    void BuildMenus();
    // After the menus of the editor's own class, so that Help comes last.
    void ShowHelp();
    void RegisterObserver(bool active);

    void SaveAndClose();
    void SaveAndNew();
    void ExecuteSave();
    void ExecuteDelete();
    void ExecuteClose();
    void GoToFirst();
    void GoToPrior();
    void GoToNext();
    void GoToLast();
    void GoTo(int (IInfoRecordNavigator::*target)(int) const);
    // The commands on the record's attachments and links; each changes the record being edited, which
    // the editor's save writes, except Copy to Group, which copies the saved record at once.
    void AttachFile();
    void AddLinkToFile();
    void EditContacts();
    void EditFolders();
    void EditCategories();
    void CopyToFolder();
    void GoToRecord(int id);
    void ShowOptions();

    TOnChangedEventManager changeEvents_;
    TEditInfoAllFieldsFrame* allFieldsFrame_ = nullptr;
    TEditInfoAssociatedInfosFrame* associatedInfosFrame_ = nullptr;
    QList<QComboBox*> recentEntryBoxes_;
    TPriorityMenuManager* priorityMenu_ = nullptr;
    TDomainPtr<TInfoObject> record_;
    int folderID_ = NullInteger;
    QVariant key_;
    bool closeQueryAnswered_ = false;
    // The class observed, kept for the destructor, where InfoClass can no longer be asked.
    const TDomainClass* observedClass_ = nullptr;
    int navigatorHandler_ = -1;
    IInfoRecordNavigator* navigator_ = nullptr;
};
