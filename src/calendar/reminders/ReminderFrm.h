#pragma once

#include "forms/qrBaseForms.h"
#include "qrMultiLang.h"
#include "reminders/ReminderActions.h"
#include "reminders/ReminderAnswerRun.h"
#include "reminders/ReminderListModel.h"
#include "reminders/ReminderWindowIntf.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class TModalFormMonitor;

// The Reminders window: lists the events and tasks due for a reminder, as the reminder engine announces
// them, and lets the user open, dismiss, snooze or complete them. It shows itself when entries arrive,
// hides when the last goes, and plays each entry's sound when the entry first appears.
class TReminderForm : public TqrAppWindowBaseForm, public IReminderWindow, public ILanguageChangeListener
{
    Q_OBJECT

public:
    // The path of the file a stored sound file name stands for when the file exists; empty otherwise.
    using TSoundFinder = std::function<QString(const QString& soundFile)>;
    // A bare name stands for a file of the program's sound folder.
    static QString FindSoundOnDisk(const QString& soundFile);

    // findSound looks for the entries' sound files; by default on the disk. pace is how the answers to
    // entries run.
    explicit TReminderForm(
        QWidget* owner = nullptr, TSoundFinder findSound = FindSoundOnDisk, TReminderAnswerPace pace = {});
    ~TReminderForm() override;

    // IReminderWindow
    void BeginUpdate() override;
    void EndUpdate() override;
    void BeginParts() override;
    void EndParts() override;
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
    void CreateControls();
    void CreateActions();
    void LayOutControls();
    void SelectOnly(int row);
    // The selected rows as spans of first and last row, in list order.
    std::vector<std::pair<int, int>> SelectedSpans() const;
    int SelectedCount() const;
    void ItemAddedOutsideBatch(const TReminderKey& key, const QString& soundFile);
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
    // The height of a row of the list: its text or the image of its record type, with the margins of an
    // item of a list.
    int ListRowHeight() const;
    // Within a batch each stored sound file is looked for on the disk once, however many entries name it.
    void AddPendingSound(const QString& soundFile);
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
    // Answers the entries as one unit of work; snoozeMinutes for a snooze.
    void Answer(
        TReminderAnswer answer, const std::vector<TRemindingItemInfo>& infos, qint64 snoozeMinutes = 0);
    void Dismiss(const std::vector<TRemindingItemInfo>& infos);
    void Snooze();
    void MarkComplete();

    QLabel* imgEventTaskType;
    QLabel* lblContent;
    QLabel* lblEndTime;
    QLabel* lblPlace;
    QLabel* lblSelectionInfo;
    QTableView* lvDueList;
    TReminderListModel* model_;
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

    TSoundFinder findSound_;
    TReminderAnswerPace pace_;
    int updateCount_ = 0;
    std::optional<TReminderKey> lastAdded_;
    QStringList pendingSounds_;
    // The sound files the batch, or the parts, have looked for, as the entries name them.
    QSet<QString> soundsLookedFor_;
    bool itemsAdded_ = false;
    bool itemsRemoved_ = false;
    bool resortNeeded_ = false;
    // Between BeginParts and EndParts.
    bool inParts_ = false;
    // The batch began with no entry listed.
    bool batchFoundNone_ = false;
    bool fillingUnits_ = false;
    // Shown while a modal window was open: it comes forward with the keyboard once the last one closes.
    bool comeForwardWhenModalsClose_ = false;
};
