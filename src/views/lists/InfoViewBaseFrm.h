#pragma once

#include "GridColumn.h"
#include "OptionsNotificationMgr.h"
#include "lists/InfoCommentFrm.h"
#include "lists/ListChangedHandlers.h"
#include "main/InfoRecordNavigator.h"
#include "main/WorkPageBaseFrm.h"
#include "qrDomainBase.h"
#include "qrUtils.h"
#include "records/KoTypes.h"

#include <QPointer>

#include <memory>

class QSplitter;
class TDataGrid;
class TDataSet;
class TDataSource;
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

// The base of every record list page: the records of one group, of the whole type, of the recycle
// bin or of a search, in a grid (table or card view) or a tree list, with a details pane and a comment
// pane below it. Each group, mode and record type keeps its own layout in a stored view setting.
class TInfoViewBaseForm : public TWorkPageBaseForm, public IInfoRecordNavigator, public IDomainObserver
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
    virtual bool CanInsert() const { return true; }
    virtual bool CanEdit() const;
    virtual bool CanDelete() const;
    // Opens the editor on a new record in the shown group; false when none can open.
    virtual void InsertRecord();
    virtual void EditRecord();
    virtual void DeleteRecords();
    virtual void UndeleteRecords();
    void ApplyLocateOrFilter(TLocateOrFilterType kind, const QString& text);
    void CancelLocateOrFilter();
    void ToggleShowRecordsOfSubFolders();
    void ToggleDetails();
    void ToggleComment();
    void SetDetailsAtLeft(bool value);

    // ---- the work page
    void Delete() override;
    void SelectAll() override;
    bool CanLeave(QString& message) override;
    void CancelEdit() override;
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
    // Subclasses design their columns and call this once from their constructor.
    void InitializePage(TGridColumns columns, const TInfoCommentFrameClass& commentFrameClass);
    virtual void OpenDataSet();
    virtual void LocalizeColumnCaptions();
    virtual QString GetPriorityCaption() const;
    // The column of a fixed role, found by its suffix; -1 when the grid has none.
    int ColumnOfSuffix(const QString& suffix) const;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowMode(int folderID, bool showAll, bool showDeleted, const QString& searchCondition);
    TViewSettingType ViewSettingType() const;
    void LoadViewSetting();
    void DetachViews();
    void AttachCurrentView();
    void RelayListChanged();
    void FocusedRecordChanged();
    void Scrolled(TDataSet& dataSet);
    // The rows of the visible list: the focused one and how many.
    int FocusedRow() const;
    int VisibleRowCount() const;
    // Focuses the row and answers the current record's ID, or the null integer.
    int FocusRow(int row) const;
    bool SortingChanged(const std::vector<TGridSortField>& fields);
    TGeneralViewSetting& General() const;
    TGridViewSetting& GridSetting() const;
    TInfoAllFieldsFrame* AllFieldsFrame() const;
    // The view types, field ranges and sizes a stored setting may hold, clamped to what this page can show.
    void ClampStoredSetting();
    bool GridHandlesMouse(QObject* watched, QEvent* event);
    // A command the mouse or the keyboard started: a failure is shown, not passed on.
    void RunCommand(const std::function<void()>& command);
    bool TextEditorHasCaret() const;
    void CloseDataSet();
    // The interface scheme's look: splitter colour, and the grid's native style that the tree copies.
    void ApplyLookAndFeel();
    void OptionsChanged(TOptionsChangedFlags flags);

    int infoTypeID_ = NullInteger;
    const TInfoClass* infoClass_ = nullptr;
    IInfoViewFilterInfo* filterInfo_ = nullptr;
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
// Empty when the record class has no page.
TViewFormClass FindViewFormClass(const TInfoClass& infoClass);
