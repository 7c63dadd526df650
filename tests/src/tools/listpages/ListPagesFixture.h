#pragma once

#include "Clock.h"
#include "MainFormFixture.h"

#include <QList>
#include <QModelIndex>
#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QMenu;
class QPushButton;
class QTabWidget;
class TEditContactForm;
class TInfoViewBaseForm;
class TReminderForm;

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
    // Shows the recycle bin's list of the deleted records of that caption ("Deleted Notes"), as the user
    // picks it.
    void ShowRecycleBin(const QString& deletedCaption);
    // The navigator's "Customize Current View..." link shown now; nullptr when none shows.
    QPushButton* CustomizeViewLink() const;
    TInfoViewBaseForm& Page() const;
    // The view that lists the records now: the tree list or the grid's table or card view.
    QAbstractItemView& ListView() const;
    // The titles of the records the list shows, in its order.
    QStringList ShownTitles() const;
    // Deletes the record focused in the list by the Delete key, answering Yes to the question.
    void DeleteFocusedRecord();
    // The entries a combo box's drop-down offers, in its order.
    static QStringList Offered(const QComboBox& box);
    // Clicks the list's row and presses Enter on it, as the user does.
    void EnterOnRow(int row);
    // The cell of the row's record title.
    QModelIndex TitleCell(const QModelIndex& row) const;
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

// The main window with the reminder engine and the Reminders window, as the program starts them.
class RemindersFixture : public ListPagesFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static TReminderForm& RemindersWindow();
};

} // namespace morvallin::test
