#pragma once

#include "GridColumn.h"
#include "OptionsNotificationMgr.h"
#include "lists/InfoCommentFrm.h"
#include "lists/InfoViewFieldInfo.h"
#include "lists/ListChangedHandlers.h"
#include "main/InfoRecordNavigator.h"
#include "main/WorkPageBaseFrm.h"
#include "qrDomainBase.h"
#include "qrFindIntf.h"
#include "qrUtils.h"
#include "records/KoTypes.h"

#include <QList>
#include <QModelIndexList>
#include <QPair>
#include <QPointer>

#include <exception>
#include <memory>
#include <optional>

class QComboBox;
class QMenu;
class QSplitter;
class TDataGrid;
class TDataSet;
class TDataSource;
class TEditInfoBaseForm;
class TGeneralViewSetting;
class TGridViewSetting;
class IInfoViewFilterInfo;
class TInfoAllFieldsFrame;
class TInfoClass;
class TInfoDetailsFrame;
class TInfoObject;
class TInfoViewController;
class TInfoViewDataSet;
class TTreeList;
class TViewSetting;
class TcxGridViewCustomizer;
class TAdvancedFindForm;

// The base of every record list page: the records of one group, of the whole type, of the recycle
// bin or of a search, in a grid (table or card view) or a tree list, with a details pane and a comment
// pane below it. Each group, mode and record type keeps its own layout in a stored view setting.
class TInfoViewBaseForm : public TWorkPageBaseForm,
                          public IExportableFieldInfoProvider,
                          public IImportableFieldInfoProvider,
                          public IFindExecutor,
                          public IFindFieldInfoProvider,
                          public IInfoRecordNavigator,
                          public IDomainObserver
{
    Q_OBJECT

public:
    // Posted to itself on a mouse press in the grid: the grid takes the focus.
    static constexpr int kFocusGridMessage = 4003;

    explicit TInfoViewBaseForm(QWidget* owner = nullptr);
    ~TInfoViewBaseForm() override;

    virtual const TInfoClass& InfoClass() const = 0;

    // Binds the page to its record type once, before the first mode switch.
    void SetInfoTypeID(int infoTypeID);
    int GetInfoTypeID() const override { return infoTypeID_; }

    // Each saves the setting of the mode left, then shows the records of the mode entered.
    void ShowFolder(int folderID);
    void ShowAll();
    void ShowDeleted();
    void ShowSearchResult(const QString& condition);
    // (Re)opens the records of the current mode with its stored setting.
    void Load();
    void SaveViewSetting();
    void ApplyViewSetting();
    void ReadPanesIntoSetting();
    void ReadGridIntoSetting();
    void LayoutPanes();
    // The record-list font of the settings into the grid and the tree list.
    void ApplyListFont();

    // The navigator's filter bar, set by the main window; may be null. The page does not own it.
    IInfoViewFilterInfo* GetFilterInfo() const { return filterInfo_; }
    void SetFilterInfo(IInfoViewFilterInfo* filterInfo) { filterInfo_ = filterInfo; }
    // A navigator's condition becomes the records' first filter part, now and whenever the page opens
    // its records again; the filter bar's condition takes its place on a page that has one. Empty: all.
    void SetFilter(const QString& condition);

    int GetFolderID() const { return folderID_; }
    bool IsDeletedView() const { return showDeletedMode_; }
    TInfoViewDataSet* GetDataSet() const { return dataSet_.get(); }
    TInfoObject* GetCurrentObject() const;
    TViewSetting* GetViewSetting() const { return viewSetting_.get(); }
    TInfoViewController& Controller() const { return *controller_; }
    TDataGrid* Grid() const { return grdList; }
    TInfoDetailsFrame* DetailsFrame() const { return detailsFrame_; }
    TInfoCommentFrame* CommentFrame() const { return commentFrame_; }
    // 1 table, 2 card, 3 tree.
    TGridViewType GetGridViewType() const;
    virtual void SetGridViewType(TGridViewType type);
    // The tree list of a record type whose records form a tree; nullptr for the others.
    virtual TTreeList* GetTreeList() const { return nullptr; }

    bool HasSelection() const;
    QList<int> GetSelectedIDs() const;

    // ---- record commands (bodies in InfoViewBaseFrmCommands.cpp)
    // Each command has an enabling answer; the main window, the mouse and the keyboard run a command
    // only when its answer is true, which RunIfAllowed does in one step. Commands end without
    // changes when a dialog is cancelled or a pending grid edit does not validate (the message has
    // been shown); database errors pass to the caller.
    virtual bool CanInsert() const { return true; }
    // A data set, not the recycle bin, and a selection.
    virtual bool CanEdit() const;
    // A selection (in the recycle bin deleting removes records for good).
    virtual bool CanDelete() const;
    // The recycle bin and a selection.
    virtual bool CanUndelete() const;
    virtual bool CanInsertChild() const { return CanEdit(); }
    virtual bool CanInsertSibling() const { return CanEdit(); }
    // Tree list only.
    virtual bool CanIndent() const;
    virtual bool CanOutdent() const;
    // No column sorted (of the table view, or of the tree list while it shows), and the tree list
    // allows it.
    virtual bool CanMoveUp() const;
    virtual bool CanMoveDown() const;
    virtual bool CanCopyToFolder() const { return CanEdit(); }
    virtual bool CanEditFolders() const { return CanEdit(); }
    virtual bool CanEditCategories() const { return CanEdit(); }
    virtual bool CanEditRelatedContacts() const { return CanEdit(); }
    virtual bool CanAttachFile() const { return CanEdit(); }
    // Import of a new record from a rich-text file and export of a record's comment to one.
    virtual bool CanImportExportFile() const { return false; }

    // The editor on a new record of the page's class filed in the shown group (the type's default
    // group in the modes without one); nullptr when no editor opened.
    virtual TEditInfoBaseForm* InsertRecord();
    // Editors on the selected records.
    virtual void EditRecord();
    // The selected records after confirmation: into the recycle bin, or out of the file from it.
    virtual void DeleteRecords();
    // The selected records out of the recycle bin, each with its ancestors.
    virtual void UndeleteRecords();
    // A new record below the focused record, in its groups; a new record beside it, under the same
    // parent. A focused record must exist.
    virtual TEditInfoBaseForm* InsertChild();
    virtual TEditInfoBaseForm* InsertSibling();
    virtual void Indent();
    virtual void Outdent();
    virtual void MoveUp();
    virtual void MoveDown();
    // "Select Group" saves a copy of the focused record in the group chosen.
    virtual void CopyToFolder();
    // "Select Groups", "Categories" and "Related Contacts" on the focused record, saved on OK.
    virtual void EditRecordFolders();
    virtual void EditRecordCategories();
    virtual void EditRelatedContacts();
    // A file chosen by the user added to the focused record's attachments, copied or as a link.
    virtual void AddAttachment();
    virtual void AddAttachmentLink();
    // A new record whose comment is read from a rich-text file the user chooses.
    virtual TEditInfoBaseForm* ImportRecordFromFile();
    // The focused record's comment written to a rich-text file the user chooses.
    virtual void ExportRecordToFile();
    // The selected records dropped on the group toFolderID while the page's navigator shows
    // fromFolderID (the null integer for all records): each leaves fromFolderID (or, when not in it,
    // its only group) and joins toFolderID; with copy each only joins it. A record already in the
    // target stays as it is when copying, when the groups are the same or when the target is its
    // only group.
    void MoveRecordToFolder(int fromFolderID, int toFolderID, bool copy);
    // The record the commands act on: the data set's current record; nullptr without one.
    virtual TInfoObject* GetFocusedObject() const;

    // Captions of the main window's commands, with the record type's singular caption.
    QString GetInsertCaption() const;
    QString GetImportCaption() const;
    QString GetExportCaption() const;

    // The commands the main window runs through RunIfAllowed.
    enum class TRecordCommand {
        Insert,
        Edit,
        Delete,
        Undelete,
        InsertChild,
        InsertSibling,
        Indent,
        Outdent,
        MoveUp,
        MoveDown,
        CopyToFolder,
        EditFolders,
        EditCategories,
        EditRelatedContacts,
        AddAttachment,
        AddAttachmentLink,
        ImportFromFile,
        ExportToFile,
    };
    bool CanRun(TRecordCommand command) const;
    // Runs the command when its answer is true; false when it did not run.
    bool RunIfAllowed(TRecordCommand command);

    // ---- edit commands of the work page over the record clipboard
    void GetEditCommandStates(
        bool& canCut, bool& canCopy, bool& canPaste, bool& canDelete, bool& canSelectAll) const override;
    void Cut() override;
    void Copy() override;
    // Pastes the clipboard's records of the page's class, filed in the shown group, or in their own
    // groups that still exist (the default group when none is left) in the modes without one; a
    // parent that is gone or in the recycle bin is cleared.
    void Paste() override;

    // The main window's locate box: a locate or a filter of the list by its text.
    void ApplyLocateOrFilter(TLocateOrFilterType kind, const QString& text);
    void CancelLocateOrFilter();
    void ToggleShowRecordsOfSubFolders();
    void ToggleDetails();
    void ToggleComment();
    void SetDetailsAtLeft(bool value);

    // ---- customising (bodies in InfoViewBaseFrmCustomize.cpp); true when the user confirmed.
    // Saves the setting, then runs the "Customize View" dialog that applies what it changes.
    bool CustomizeView();
    // Saves the setting, then runs the "Show Fields" dialog on the grid setting.
    bool ShowFieldsDialog();
    TcxGridViewCustomizer& Customizer() const { return *customizer_; }

    // ---- sorting through the main window's menus (bodies in InfoViewBaseFrmSorting.cpp); columns
    // are the table view's model columns.
    // Each column in index order with its list-form display name.
    QList<QPair<QString, int>> FillColumnList() const;
    bool IsColumnVisible(int column) const;
    int SortedColumnCount() const;
    // The sorted columns in sort order.
    int SortedColumn(int index) const;
    bool HasSortDirection(TSortDirection direction) const;
    bool IsSortedColumn(int column) const;
    bool IsColumnSortable(int column) const;
    // Sorts by the column alone, descending when the view was sorted only descending.
    void SortByColumn(int column);
    // Every sorted column takes the direction (sdNone clears the sorting).
    void SetSortDirection(TSortDirection direction);
    void ClearSorting();
    TCardLayoutDirection GetCardLayoutDirection() const;
    void SetCardLayoutDirection(TCardLayoutDirection direction);
    // The field ranges of an all-fields details pane, each with its range as data; cleared without one.
    void FillFieldRangeItems(QComboBox& items) const;
    // The details pane's range; without an all-fields pane only range 0 holds.
    bool IsFieldRange(int range) const;
    void SetDetailsFieldRange(int range);

    // ---- search and the field lists of search, import and export (bodies in InfoViewBaseFrmFields.cpp)
    // The search page's group condition, set by the main window; may be null. Not owned.
    void SetFindConditionInfo(IFindInfoFoldersConditionInfo* info) { findConditionInfo_ = info; }
    // Shows the records that meet the condition within the search page's groups (every record those
    // admit for an empty condition) and answers how many there are; needs the group condition.
    int ExecuteFind(const QString& conditionText) override;
    // An empty search result.
    void CancelFind() override;
    // Search mode: an empty result, and the condition form at the top, made the first time and
    // started with the text.
    void ShowSearchBar(const QString& text);
    bool IsSearchBarShown() const { return searchBar_ != nullptr; }
    TAdvancedFindForm* SearchBar() const { return searchBar_; }
    // The search fields of the record class, then the table view's find columns of the kind; dates
    // add the creation and modification times.
    void GetFindFieldInfos(TFindFieldKind kind, TFindFieldInfoDynArray& infos) override;
    virtual void GetFindFields(TFindFieldKind kind, TFindFieldInfoDynArray& infos);
    // The table view's importable columns in index order.
    void GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs) override;
    // The setting's columns, in its order, that the table view has and may export.
    void GetExportableFields(const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos) override;

    // The main window's record popup menu, shown on a right click in the grid views and the tree
    // list. Not owned.
    void SetPopupMenu(QMenu* menu);
    // The main window's details popup menu, shown on a right click in the details pane. Not owned.
    void SetDetailsPopupMenu(QMenu* menu);

    // ---- the work page
    void Delete() override;
    void SelectAll() override;
    bool CanLeave(QString& message) override;
    void CancelEdit() override;
    // The current mode's view setting saved.
    void SaveState() override;
    bool IsInfoViewPage() const override { return true; }
    bool ShowsInfoClass(const QString& infoClassName) const override;
    void Reload() override;
    void FocusContent() override;

    // ---- IInfoRecordNavigator over the visible list; the ID is not consulted.
    bool CanGoFirst(int id) const override;
    bool CanGoPrior(int id) const override;
    bool CanGoNext(int id) const override;
    bool CanGoLast(int id) const override;
    int GetFirstID(int id) const override;
    int GetPriorID(int id) const override;
    int GetNextID(int id) const override;
    int GetLastID(int id) const override;
    THandlerID AddListChangedHandler(TListChangedHandler handler) override;
    void RemoveListChangedHandler(THandlerID id) override;

    // ---- IDomainObserver: the deletion of the group shown
    void ObjectInserted(TDomainObject&) override { }
    void ObjectUpdated(TDomainObject&) override { }
    void ObjectDeleted(TDomainObject& object) override;

protected:
    // Subclasses design their columns (and the bands of a banded view) and call this once from their
    // constructor.
    void InitializePage(
        TGridColumns columns, const TInfoCommentFrameClass& commentFrameClass, const QStringList& bands = {});
    virtual void OpenDataSet();
    virtual void LocalizeColumnCaptions();
    virtual QString GetPriorityCaption() const;
    // Whether a table-view column is offered to search, import and export; its width for export.
    virtual bool IsFindColumn(int column) const;
    virtual bool IsImportableColumn(int column) const;
    virtual bool IsExportableColumn(int column) const;
    virtual int GetColumnWidth(int column) const;
    // The file the user picks for a command; empty when cancelled.
    enum class TFileChoice { OpenRichText, SaveRichText, Attachment };
    virtual QString ChooseFile(TFileChoice choice);
    // The column of a fixed role, found by its suffix; -1 when the grid has none.
    int ColumnOfSuffix(const QString& suffix) const;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The comment pane's and the grid's pending edits posted; an invalid record aborts silently.
    void ApplyPendingEdits();
    // The dialog on the focused record, which is saved when the dialog answers true.
    void EditFocusedRecord(const std::function<bool(TInfoObject&, QWidget*)>& dialog);
    // A column of the table view sorted, or of the tree list while it shows.
    bool IsListSorted() const;
    // The table view's sorting replaced in one update, then taken by the tree list.
    void ChangeSorting(const std::vector<TGridSortField>& fields);
    void ShowMode(int folderID, bool showAll, bool showDeleted, const QString& searchCondition);
    TViewSettingType ViewSettingType() const;
    void LoadViewSetting();
    void DetachViews();
    void AttachCurrentView();
    // The list's rows changed: the details pane follows, then the page's listeners hear of it.
    void ListChanged();
    void RelayListChanged();
    void FocusedRecordChanged();
    void Scrolled(TDataSet& dataSet);
    void RecordAppended(TDataSet& dataSet, TDomainObject& record);
    // The rows of the visible list: the focused one and how many.
    int FocusedRow() const;
    // The tree's nodes from the top down, each after its parent.
    QModelIndexList TreeRows() const;
    int VisibleRowCount() const;
    // The row an editor of the record steps from: the record's own row, else (not listed) the focused one.
    int RowToStepFrom(int id) const;
    // Focuses the row and answers the current record's ID, or the null integer.
    int FocusRow(int row) const;
    bool SortingChanged(const std::vector<TGridSortField>& fields);
    TGeneralViewSetting& General() const;
    TGridViewSetting& GridSetting() const;
    // The columns the list shows or sorts by, and those its tree is built by: read for every row as the
    // list opens, the others of a row only when it is asked for.
    QStringList ColumnsReadFirst() const;
    TInfoAllFieldsFrame* AllFieldsFrame() const;
    // The view types, field ranges and sizes a stored setting may hold, clamped to what this page can show.
    void ClampStoredSetting();
    bool GridHandlesMouse(QObject* watched, QEvent* event);
    // At a point of the sending view's viewport.
    void ShowPopupMenu(const QPoint& pos);
    // The Menu key and Shift+F10 open the popup menu at the focused row.
    static bool IsKeyboardPopup(const QEvent& event);
    // A command the mouse or the keyboard started: a failure is shown, naming the command by its
    // caption, not passed on.
    void RunCommand(const QString& caption, const std::function<void()>& command);
    // A cell edited in place could not be saved; the row keeps what is stored.
    void ShowEditFailure(const std::exception& error);
    bool TextEditorHasCaret() const;
    void CloseDataSet();
    // The interface scheme's look: splitter colour, and the grid's native style that the tree copies.
    void ApplyLookAndFeel();
    void OptionsChanged(TOptionsChangedFlags flags);

    int infoTypeID_ = NullInteger;
    const TInfoClass* infoClass_ = nullptr;
    IInfoViewFilterInfo* filterInfo_ = nullptr;
    IFindInfoFoldersConditionInfo* findConditionInfo_ = nullptr;
    QString filterCondition_;
    int folderID_ = NullInteger;
    QString searchCondition_;
    bool showAllMode_ = false;
    bool showDeletedMode_ = false;
    bool searchMode_ = false;
    bool detailsAvailable_ = false;
    std::unique_ptr<TInfoViewDataSet> dataSet_;
    TDomainPtr<TViewSetting> viewSetting_;
    std::unique_ptr<TInfoViewController> controller_;
    std::unique_ptr<TcxGridViewCustomizer> customizer_;
    TListChangedHandlers listChangedHandlers_;
    THandlerID dataSetHandler_ = 0;
    QPointer<QMenu> popupMenu_;
    QPointer<QMenu> detailsPopupMenu_;
    TAdvancedFindForm* searchBar_ = nullptr;

    QSplitter* spltrList;
    QWidget* pnlList;
    TDataGrid* grdList;
    QWidget* pnlDetailsComment;
    QSplitter* spltrDetails;
    QWidget* pnlDetails;
    QWidget* pnlComment;
    TDataSource* dsInfo;
    TInfoDetailsFrame* detailsFrame_ = nullptr;
    TInfoCommentFrame* commentFrame_ = nullptr;
};

// The list pages of the record classes, by class name.
struct TViewFormClass {
    const TInfoClass* InfoClass = nullptr;
    std::function<TInfoViewBaseForm*(QWidget* owner)> Create;
    // The designed grid setting, read from a fresh page the first time it is asked for and shared by
    // the copies of one registration: every page of a class is designed alike.
    std::shared_ptr<std::optional<QString>> DesignedGridSettingXml
        = std::make_shared<std::optional<QString>>();

    explicit operator bool() const { return InfoClass != nullptr; }
    // The designed grid setting of a fresh page, as XML, with the tree view type for records that form a
    // tree.
    QString GetDefaultGridSettingXml() const;
};
void RegisterViewFormClass(TViewFormClass pageClass);
template <class TPage> void RegisterViewFormClass()
{
    RegisterViewFormClass({&TPage::InfoClassType(), [](QWidget* owner) { return new TPage(owner); }});
}
void UnregisterViewFormClass(const TInfoClass& infoClass);
// Empty when the record class has no page.
TViewFormClass FindViewFormClass(const TInfoClass& infoClass);
