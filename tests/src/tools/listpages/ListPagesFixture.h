#pragma once

#include "Clock.h"
#include "MainFormFixture.h"

#include <QList>
#include <QStringList>

class QAbstractItemView;
class QMenu;
class QTabWidget;
class TEditContactForm;
class TInfoViewBaseForm;

namespace morvallin::test
{

// The main window with every module the program registers, opened on a fresh copy of the demo file on
// Monday 1 February 2027 at noon.
class ListPagesFixture : public MainFormFixture
{
protected:
    void SetUp() override;

    // Shows the panel's page by its button, as the user does.
    void ShowPanel(const char* panelName);
    TInfoViewBaseForm& Page() const;
    // The view that lists the records now: the tree list or the grid's table or card view.
    QAbstractItemView& ListView() const;
    // The titles of the records the list shows, in its order.
    QStringList ShownTitles() const;
    // Focuses the list's row and presses Enter on it, as the user does.
    void EnterOnRow(int row);
    // The contact editor windows there are, shown or hidden.
    static QList<TEditContactForm*> ContactEditors();
    // The display names of the records in the record editors shown, in the order they opened.
    static QStringList ShownEditorTitles();
    // Every record editor closed without asking.
    static void CloseEditors();
    QMenu* Menu(const char* name) const;
    // The popup menu open now, closed; nullptr when none is open.
    QMenu* TakeOpenPopup() const;
    // Runs posted events.
    static void Settle();
    // The editor of a new record, opened by the main window's command on the panel's page and made the
    // active window; throws when none opened.
    template <class TEditor> TEditor& NewRecordOnPanel(const char* panel, const char* command)
    {
        return static_cast<TEditor&>(NewRecordOnPanel(panel, command, TEditor::staticMetaObject));
    }
    QWidget& NewRecordOnPanel(const char* panel, const char* command, const QMetaObject& editorClass);
    // A click on the tab of the page, as the user gives it.
    static void ClickTab(QTabWidget& tabs, QWidget* page);

    SettableClock clock_ {QDateTime(QDate(2027, 2, 1), QTime(12, 0))};
};

} // namespace morvallin::test
