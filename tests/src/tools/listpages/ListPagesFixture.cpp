/*
 * Starts the main window for each test and offers the steps the list page tests are built from:
 * showing a panel, finding its page and list view, opening and closing editors, and reading the
 * shown titles. The helpers act through clicks, keys and actions and then call Settle, so a caller
 * can check the result at once. Those that return a reference throw when there is nothing to
 * return, while lookups by pointer may give null. A second fixture adds the reminder module around
 * the same window.
 */
#include "ListPagesFixture.h"

#include "DataGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "GridCardView.h"
#include "GridTableView.h"
#include "NavBar.h"
#include "TreeList.h"
#include "contacts/EditContactFrm.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "main/MainActions.h"
#include "main/MainMenus.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "reminders/ReminderFrm.h"
#include "reminders/ReminderModule.h"
#include "services/PageModules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <stdexcept>

namespace morvallin::test
{

void ListPagesFixture::SetUp()
{
    // The modules main registers after the program's own, once per process as main does; no reminders.
    static const bool registered = [] {
        RegisterPageModules();
        return true;
    }();
    (void)registered;
    Start();
    // A fixed size gives the tests the same geometry to click in and measure.
    window_->resize(1100, 760);
    Settle();
}

void ListPagesFixture::Settle()
{
    // Handling an event can queue further work, such as a zero timer; the repeated passes give
    // that work a turn as well.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void ListPagesFixture::EnterOnRow(int row)
{
    QAbstractItemView& view = ListView();
    view.setFocus();
    // A plain click selects the row alone. Setting the current index would select as the keys an
    // earlier test event left held say: after a Ctrl+click it takes the row out of the selection.
    const QModelIndex cell = TitleCell(view.model()->index(row, 0));
    view.scrollTo(cell);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    QTest::keyClick(&view, Qt::Key_Return);
    Settle();
}

QModelIndex ListPagesFixture::TitleCell(const QModelIndex& row) const
{
    // In the tree the title's place among Columns() is the model column; in the grid the model
    // looks the field up itself. The row index may stand in any column, since only its sibling is
    // used.
    const QString titleField = Page().InfoClass().GetTitleFieldName();
    if (TTreeList* tree = Page().GetTreeList(); tree && Page().GetGridViewType() == gvtTree) {
        const TGridColumns& columns = tree->Columns();
        const auto title = std::find_if(columns.begin(), columns.end(),
            [&titleField](const TGridColumn& column) { return column.FieldName == titleField; });
        return row.siblingAtColumn(int(title - columns.begin()));
    }
    return row.siblingAtColumn(Page().Grid()->Model()->ColumnByFieldName(titleField));
}

QList<TEditContactForm*> ListPagesFixture::ContactEditors()
{
    QList<TEditContactForm*> editors;
    // Hidden windows count too, unlike in ShownEditorTitles, which skips editors that are not
    // visible.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<TEditContactForm*>(window))
            editors.append(editor);
    return editors;
}

QStringList ListPagesFixture::ShownEditorTitles()
{
    QStringList titles;
    for (const TEditInfoBaseForm* editor : TEditInfoFormRegistry::GetInstance().Forms())
        if (editor->isVisible())
            titles.append(editor->Record()->GetDisplayName());
    return titles;
}

void ListPagesFixture::CloseEditors()
{
    TEditInfoFormRegistry::GetInstance().FreeAll();
    Settle();
}

QWidget& ListPagesFixture::NewRecordOnPanel(
    const char* panel, const char* command, const QMetaObject& editorClass)
{
    ShowPanel(panel);
    window_->Actions().Action(QString::fromLatin1(command))->trigger();
    Settle();
    // cast accepts the given class and those derived from it. The visibility check passes over an
    // editor that exists but is not shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && editorClass.cast(window) != nullptr) {
            // Makes the editor the active window, so that focus and shortcuts in the test work on
            // it and not on the main window.
            QApplication::setActiveWindow(window);
            return *window;
        }
    // A reference cannot report a missing editor as null, so the exception ends the test here.
    throw std::runtime_error("no editor opened");
}

void ListPagesFixture::ClickTab(QTabWidget& tabs, QWidget* page)
{
    QTabBar* bar = tabs.tabBar();
    // tabRect is in the tab bar's coordinates, so the click goes to the bar and not to the tab
    // widget.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs.indexOf(page)).center());
    Settle();
}

void ListPagesFixture::ShowPanel(const char* panelName)
{
    ClickPanel(QString::fromLatin1(panelName));
    Settle();
}

void ListPagesFixture::ShowRecycleBin(const QString& deletedCaption)
{
    ShowPanel("pnlRecycleBin");
    auto* bins = window_->NavBar()->ActivePanel()->findChild<QTreeWidget*>(QStringLiteral("tvInfoTypes"));
    ASSERT_NE(bins, nullptr);
    // Without the recursive flag only top-level items are searched, and exactly one must carry the
    // caption.
    const QList<QTreeWidgetItem*> deleted = bins->findItems(deletedCaption, Qt::MatchExactly);
    ASSERT_EQ(deleted.size(), 1) << deletedCaption.toStdString();
    bins->setCurrentItem(deleted[0]);
    Settle();
}

QPushButton* ListPagesFixture::CustomizeViewLink() const
{
    // A panel can hold more than one link of this name, so only a visible one counts; null means
    // that none is shown.
    QPushButton* link = nullptr;
    for (auto* candidate :
        window_->NavBar()->ActivePanel()->findChildren<QPushButton*>(QStringLiteral("lblCustomizeCurrView")))
        if (candidate->isVisible())
            link = candidate;
    return link;
}

TInfoViewBaseForm& ListPagesFixture::Page() const
{
    TInfoViewBaseForm* page = window_->InfoViewPage();
    if (page == nullptr)
        throw std::runtime_error("no list page shown");
    return *page;
}

void ListPagesFixture::DeleteFocusedRecord()
{
    // The script must be in place before the key is pressed and stay until Settle is done, so that
    // the question about deleting finds its answer.
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);
    QAbstractItemView& view = ListView();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Delete);
    Settle();
}

QStringList ListPagesFixture::Offered(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries.append(box.itemText(i));
    return entries;
}

QAbstractItemView& ListPagesFixture::ListView() const
{
    // The page's view type decides which widget shows the records; a type other than tree or card
    // falls through to the table view.
    TInfoViewBaseForm& page = Page();
    if (page.GetGridViewType() == gvtTree)
        return *page.GetTreeList();
    if (page.GetGridViewType() == gvtCard)
        return *page.Grid()->CardView();
    return *page.Grid()->TableView();
}

QStringList ListPagesFixture::ShownTitles() const
{
    TInfoViewBaseForm& page = Page();
    TInfoViewDataSet& records = *page.GetDataSet();
    const TInfoObject* current = page.GetCurrentObject();
    // The ID is noted before the walk, because stepping through the rows moves the page's own data
    // set and with it the current record.
    const int currentID = current ? current->GetID() : NullInteger;
    QStringList titles;
    TDataSet& rows = records.DataSet();
    const QString titleField = page.InfoClass().GetTitleFieldName();
    // The titles come in the order of the data set, so they show its sorting and filtering even
    // for rows scrolled out of sight.
    for (rows.First(); !rows.Eof(); rows.Next())
        titles.append(rows.FieldByName(titleField)->AsString());
    // Puts the cursor back, so that reading the titles does not change which record the test works
    // on next.
    if (currentID != NullInteger)
        records.LocateByID(currentID);
    return titles;
}

QMenu* ListPagesFixture::Menu(const char* name) const
{
    return window_->Menus().Menu(QString::fromLatin1(name));
}

QMenu* ListPagesFixture::TakeOpenPopup() const
{
    // Lets a menu that was only queued open before it is looked for.
    Settle();
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup != nullptr)
        popup->close();
    Settle();
    // The menu is closed by now; the pointer serves to tell which menu it was, and is null if no
    // popup, or one that is not a QMenu, was open.
    return popup;
}

void RemindersFixture::SetUp()
{
    // The module is started before the window exists, and the reminder window is created last
    // because it takes the main window as an argument.
    StartReminderModule();
    ListPagesFixture::SetUp();
    CreateReminderWindow(window_.get());
}

void RemindersFixture::TearDown()
{
    // The reverse of SetUp: the window is closed while the module is still running.
    CloseWindow();
    StopReminderModule();
}

TReminderForm& RemindersFixture::RemindersWindow()
{
    // Looks through hidden windows as well, so the form is found even when no reminder is on show.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TReminderForm*>(widget))
            return *form;
    throw std::runtime_error("no reminders window");
}

} // namespace morvallin::test
