#pragma once

#include "GridColumn.h"
#include "GridLayout.h"
#include "OptionsNotificationMgr.h"
#include "qrDomainBase.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QToolBar;
class QTreeWidget;
class TDataGrid;
class TDataSource;
class TInfoClass;
class TInfoObject;
class TInfoViewController;
class TInfoViewDataSet;
class TInfoViewEventHandler;
class TqrDBTreeList;

// The kinds the Activities page lists; the numbers are the type combo's values.
enum class TContactActionsType : int {
    AllItems = 0,
    Events = 1,
    Tasks = 2,
    Diaries = 3,
    Notes = 4,
    StickyNotes = 5,
    Contacts = 6
};

// The records linked to one contact: all types in one list sorted by title or type, or one type at a
// time in its list page's columns (tasks as a tree when the data file asks for it), opened and
// deleted by the list controller of the type as in its list; kept current by the change
// notifications, with commands to open or delete a record and to create one already linked to the
// contact.
class TContactActionsFrame : public QWidget, public IDomainObserver
{
    Q_OBJECT

public:
    TContactActionsFrame(QWidget* owner, int contactID);
    ~TContactActionsFrame() override;

    int ContactID() const { return contactID_; }
    // Another contact drops every record set made for the previous one.
    void SetContactID(int contactID);
    void ShowType(TContactActionsType type);
    TContactActionsType ShownType() const;
    // "All Items" sorts by title (column 0) or type (1); a click on the sort column reverses.
    void SortByColumn(int column);
    // The rows of "All Items" as "type: title", in their order.
    QStringList AllItemsRows() const;
    // The record class of a type; "All Items" is an assertion failure.
    static const TInfoClass& InfoClassOf(TContactActionsType type);
    void ShowHotkeys(bool shown);

    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;

    // The controller of the type shown; nullptr for "All Items".
    TInfoViewController* Controller() const { return controller_.get(); }

    QToolBar* tbMain;
    QComboBox* cboInfoType;
    QAction* actEdit;
    QAction* actDelete;
    QAction* actNewEvent;
    QAction* actNewTask;
    QAction* actNewDiary;
    QAction* actNewNote;
    QMenu* pmMain;
    QTreeWidget* lvList;
    TDataGrid* grdList;
    TqrDBTreeList* tlList;

protected:
    bool event(QEvent* event) override;

private:
    // One linked record of "All Items".
    struct TLinkedItem {
        int InfoTypeID;
        int ID;
        QString Title;
        QString Type;
    };
    // A type's columns, read-only, and its sorting: the list page's at first, then the user's.
    struct TTypeLayout {
        TGridColumns Columns;
        std::vector<TGridSortField> Sort;
    };
    static constexpr int kTypeCount = 6;

    void BuildControls();
    void ObserveRecords(bool active);
    void LoadAllItems();
    void ShowAllItems();
    void SortAllItems();
    void ShowTypeGrid(TContactActionsType type);
    void ShowTaskTree();
    TTypeLayout& LayoutOf(TContactActionsType type);
    // A click on a column header of the grid re-sorts the type shown.
    bool SortShownType(const std::vector<TGridSortField>& fields);
    // The controls let go of the type shown, its controller and handlers first.
    void DropTypeView();
    TInfoViewDataSet& DataSetOf(TContactActionsType type);
    bool IsLinked(TInfoObject& record) const;
    int IndexOfItem(int infoTypeID, int id) const;
    // The chosen record of "All Items": its class and ID; false without one.
    bool SelectedItem(const TInfoClass*& infoClass, int& id) const;
    bool HasSelectedRecord() const;
    // Runs a command, showing its failure.
    void RunCommand(const std::function<void()>& command);
    bool IsOnActivePage() const;
    void UpdateActions();
    void EditSelected();
    void DeleteSelected();
    void NewLinked(const TInfoClass& infoClass);
    void ApplyListFont();
    void OptionsChanged(TOptionsChangedFlags flags);

    int contactID_;
    bool allItemsLoaded_ = false;
    std::vector<TLinkedItem> items_;
    int sortColumn_ = 1;
    bool ascending_ = true;
    std::array<std::unique_ptr<TInfoViewDataSet>, kTypeCount> dataSets_;
    std::array<TTypeLayout, kTypeCount> layouts_;
    // Made for the type shown; they go before the data sets they work on.
    std::unique_ptr<TInfoViewController> controller_;
    std::unique_ptr<TInfoViewEventHandler> gridHandler_;
    std::unique_ptr<QObject> treeHandler_;
    TDataSource* dsList;
    QList<const TDomainClass*> observed_;
    QStringList captions_;
};
