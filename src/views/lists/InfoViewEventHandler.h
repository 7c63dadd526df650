#pragma once

#include <functional>
#include <memory>

class QObject;
class TDataGrid;
class TInfoClass;
class TInfoViewController;
class TqrDBTreeList;

// Drawing and other grid behaviour that a record type adds to the table view of its list; a record
// type that needs one registers its subclass.
class TInfoViewEventHandler
{
public:
    explicit TInfoViewEventHandler(TDataGrid* view);
    virtual ~TInfoViewEventHandler() = default;
    TInfoViewEventHandler(const TInfoViewEventHandler&) = delete;
    TInfoViewEventHandler& operator=(const TInfoViewEventHandler&) = delete;

    TDataGrid* View() const { return view_; }

private:
    TDataGrid* view_;
};

// Makes a record class's handler over a table view.
using TInfoViewEventHandlerClass = std::function<std::unique_ptr<TInfoViewEventHandler>(TDataGrid* view)>;
template <class THandler> TInfoViewEventHandlerClass EventHandlerClassOf()
{
    return [](TDataGrid* view) { return std::make_unique<THandler>(view); };
}

// The handler classes of the record classes, by class name; an empty class removes the entry.
void RegisterEventHandlerClass(TInfoViewEventHandlerClass handlerClass, const TInfoClass& infoClass);
// Empty when the record class has none.
TInfoViewEventHandlerClass FindEventHandlerClass(const TInfoClass& infoClass);

// Makes a record class's behaviour of a tree list that shows its records (drawing, check boxes, drag
// and drop) for the controller bound to the tree; page hears of presses in the tree (message
// TInfoViewBaseForm::kFocusGridMessage) and takes the focus to it. What the handler changes on the
// tree is put back when it goes.
using TInfoTreeListEventHandlerClass = std::function<std::unique_ptr<QObject>(
    TqrDBTreeList& tree, TInfoViewController& controller, QObject& page)>;

// The tree handler classes of the record classes, by class name; an empty class removes the entry.
void RegisterTreeListEventHandlerClass(
    TInfoTreeListEventHandlerClass handlerClass, const TInfoClass& infoClass);
// Empty when the record class has none.
TInfoTreeListEventHandlerClass FindTreeListEventHandlerClass(const TInfoClass& infoClass);
