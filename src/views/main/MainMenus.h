#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;
class TMainActions;
class TMRUFileList;

// The menus of the main window, made from its actions as designed: the menu bar, the toolbar with its
// locate-or-filter box, the group, list, details, tray and navigation-bar popups, and the menus built at
// run time (New, Interface Style, Sort By, details ranges, recent files). Every menu is found by its
// component name.
class TMainMenus : public QObject
{
    Q_OBJECT

public:
    // tray: the tray icon's menu, which the New items head.
    TMainMenus(QMainWindow& window, TMainActions& actions, QMenu& tray);

    QMenu* Menu(const QString& name) const;
    QToolBar* Toolbar() const { return tbToolbar; }
    QComboBox* LocateOrFilterBox() const { return cbiLocateOrFilterText; }
    QToolButton* LocateOrFilterButton() const { return siLocateOrFilter; }
    QAction* LocateOrFilterBoxItem() const { return locateBoxItem_; }
    QAction* Separator(const QString& name) const { return separators_.value(name); }

    // One item per record class in class order that has an editor, in the Actions menu's New submenu
    // (with the class's shortcut), the toolbar's New drop-down and the head of the tray menu (the seven
    // record classes kept there).
    void BuildNewMenus(const std::function<void(const QString& className)>& newRecord);
    // The recent files of the list, checked for the open file, in the File menu and the Open drop-down.
    void BuildRecentFiles(const TMRUFileList& files, const QString& openFileName,
        const std::function<void(const QString& fileName)>& open);
    // One checkable item per column before the Sort By separator, each carrying its column.
    void BuildSortItems(const QList<QPair<QString, int>>& columns);
    // The field-range items after the details separators of the View menu and the details popup.
    void BuildDetailsFieldItems(const QStringList& ranges);
    QList<QAction*> SortItems() const;
    QList<QAction*> DetailsFieldItems() const;
    // The five completion percents (0, 25, 50, 75, 100) of the "% Complete" submenu, each carrying its
    // value, which it gives the submenu's action as data before triggering it.
    QList<QAction*> CompletionPercentItems() const;
    // The eight colour schemes, the current one checked when the submenu opens.
    void BuildInterfaceStyleMenu();
    // Hides separators with nothing visible between them, in the toolbar.
    void TidyToolbar();

private:
    QWidget* Window() const { return static_cast<QWidget*>(parent()); }
    QMenu* AddMenu(QWidget* parent, const QString& name, const QString& title);
    // Fills the menu from names: an action name, "|" for a separator, "-name" for a named separator,
    // "@name" for a submenu made before.
    void Fill(QWidget* widget, const QStringList& names);
    QMenu* SubMenu(const QString& name, const QString& actionName);
    void CreateMenuBar(QMainWindow& window);
    void CreateToolbar(QMainWindow& window);
    void CreatePopups(QWidget& window, QMenu& tray);
    void BuildCompletionPercentItems();
    // Removes the items made for a tag from the menu.
    static void RemoveItems(QMenu* menu, const char* tag);

    TMainActions& actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> separators_;
    QToolBar* tbToolbar = nullptr;
    QComboBox* cbiLocateOrFilterText = nullptr;
    QToolButton* siLocateOrFilter = nullptr;
    QToolButton* siActionInfoInsertToolbar = nullptr;
    QToolButton* siFileOpenToolbar = nullptr;
    QAction* locateBoxItem_ = nullptr;
    QList<QAction*> buttonItems_;
    QMenu* tray_ = nullptr;
};
