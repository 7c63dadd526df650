#pragma once

#include "forms/qrBaseForms.h"
#include "qrMultiLang.h"
#include "reminders/ReminderWindowIntf.h"

#include <QHash>
#include <QStringList>
#include <QTreeWidgetItem>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class TModalFormMonitor;

// The values of one entry of the reminders window besides its subject (the caption).
struct TRemindingItemInfo {
    TRemindKind Kind = TRemindKind::Event;
    int ID = NullInteger;
    TDateTime DueTime = NullDate;
    TDateTime StartTime = NullDate;
    TDateTime EndTime = NullDate;
    QString Location;
    int OccurrenceKey = NullInteger;
};

// The Reminders window: lists the events and tasks due for a reminder, as the reminder engine announces
// them, and lets the user open, dismiss, snooze or complete them. It shows itself when entries arrive,
// hides when the last goes, and plays each entry's sound when the entry first appears.
class TReminderForm : public TqrAppWindowBaseForm, public IReminderWindow, public ILanguageChangeListener
{
    Q_OBJECT

public:
    explicit TReminderForm(QWidget* owner = nullptr);
    ~TReminderForm() override;

    // IReminderWindow
    void BeginUpdate() override;
    void EndUpdate() override;
    void AddItem(const TReminderItemData& item) override;
    void RemoveItem(TRemindKind kind, int id, int occurrenceKey) override;
    void UpdateItem(const TReminderItemData& item) override;
    void Clear() override;

    // ILanguageChangeListener
    void LanguageChanged() override;

    // The entries in list order.
    int EntryCount() const;
    const TRemindingItemInfo& EntryInfo(int index) const;
    QString EntrySubject(int index) const;
    QString EntryDueText(int index) const;

    QAction* OpenAction() const { return actOpen; }
    QAction* DismissAction() const { return actClearReminding; }
    QAction* DismissAllAction() const { return actClearAllReminding; }
    QAction* SnoozeAction() const { return actPause; }
    QAction* MarkCompleteAction() const { return actMarkAsCompleted; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class TEntry;

    void CreateControls();
    void CreateActions();
    void LayOutControls();
    TEntry* Entry(int index) const;
    TEntry* FindEntry(const TReminderKey& key) const;
    // Fills caption, "Due in" text, info and image; true when the list must be sorted again.
    bool FillEntry(TEntry& entry, const TReminderItemData& item);
    static void SetChangedText(TEntry& entry, int column, const QString& text);
    static QString DueText(const TRemindingItemInfo& info, TDateTime now);
    // Every entry's due text as of the batch's moment: the texts count the time to or since the due time.
    void RefreshDueTexts();
    void Sort();
    TDateTime Moment() const;
    void SelectOnly(QTreeWidgetItem* item);
    void ItemAddedOutsideBatch(TEntry* entry, const QString& soundFile);
    // Shows the window in front of the program's others, but below an open modal window, which keeps the
    // keyboard; it takes the keyboard when the user types in no editor or dialog, or, while a modal window
    // is open, once the last modal window has closed. Nothing once an end from outside has begun.
    void ShowInFront();
    // A minimised window comes back as the program shows it, without the keyboard.
    void ShowRestored();
    // The user types in none of the program's windows but the main window and this one.
    bool KeyboardIsFree() const;
    void WatchModalWindows(TModalFormMonitor& monitor);
    void ModalWindowsClosed(const TModalFormMonitor& monitor);
    void ItemsRemovedOutsideBatch();
    // The path of a sound file that exists; empty otherwise.
    static QString ResolveSoundFile(const QString& soundFile);
    void UpdateDetails();
    void UpdateActions();
    void FillTimeUnits();
    void TimeUnitChanged();
    void AlwaysOnTopClicked();
    // Stays on top of other programs' windows while the setting asks so, but not while a modal window of
    // the program is open: it would cover the question the keys answer.
    void ApplyStaysOnTop();
    void ApplyLabelFonts();

    // The selected entries as they are now: the commands save records, and every save may remove or
    // move entries at once.
    std::vector<TRemindingItemInfo> SelectedInfos() const;
    std::vector<TRemindingItemInfo> AllInfos() const;
    // A failure of the action's command is shown, naming the action, not passed on.
    void RunCommand(const QAction& action, const std::function<void()>& command);
    void OpenItems();
    void Dismiss(const std::vector<TRemindingItemInfo>& infos);
    void Snooze();
    void MarkComplete();

    QLabel* imgEventTaskType;
    QLabel* lblContent;
    QLabel* lblEndTime;
    QLabel* lblPlace;
    QLabel* lblSelectionInfo;
    QTreeWidget* lvDueList;
    QPushButton* btnClearAll;
    QPushButton* btnOpen;
    QPushButton* btnClear;
    QPushButton* btnPause;
    QPushButton* btnClose;
    QLabel* lblPausePrompt;
    QComboBox* cbPauseTimeAmount;
    QComboBox* cbPauseTimeUnit;
    QCheckBox* cbAlwaysOnTop;
    QMenu* pmDueList;
    QAction* actOpen;
    QAction* actClearReminding;
    QAction* actClearAllReminding;
    QAction* actPause;
    QAction* actMarkAsCompleted;
    QAction* actClose;

    // The entries by kind and record: every scan refreshes each shown entry.
    QHash<TReminderKey, TEntry*> entries_;
    int updateCount_ = 0;
    // The clock read once for a batch: a scan may refresh thousands of entries.
    TDateTime batchMoment_ = 0;
    TEntry* lastAdded_ = nullptr;
    QStringList pendingSounds_;
    bool itemsAdded_ = false;
    bool itemsRemoved_ = false;
    bool resortNeeded_ = false;
    bool fillingUnits_ = false;
    // Shown while a modal window was open: it comes forward with the keyboard once the last one closes.
    bool comeForwardWhenModalsClose_ = false;
};
