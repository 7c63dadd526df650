#include "reminders/ReminderFrm.h"

#include "Clock.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "SoundPlayer.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/EventTaskItemLists.h"
#include "events/EventTaskUtils.h"
#include "events/Task.h"
#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"
#include "main/FormBounds.h"
#include "main/ImagesFrm.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderActions.h"
#include "reminders/ReminderDueText.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <utility>

// A list entry carries its values beside the caption.
class TReminderForm::TEntry : public QTreeWidgetItem
{
public:
    TRemindingItemInfo Info;
};

namespace
{

TDateTime Now()
{
    return TDateUtils::FromQDateTime(Clock::Current().Now());
}

QIcon KindIcon(TRemindKind kind)
{
    const TImagesForm* images = TImagesForm::GetInstance();
    return images ? images->ilSmallMain().GetIcon(TReminderActions::RecordClass(kind).GetImageIndex())
                  : QIcon();
}

template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TReminderForm::TReminderForm(QWidget* owner)
    : TqrAppWindowBaseForm(owner)
{
    setObjectName(QStringLiteral("ReminderForm"));
    setWindowTitle(QStringLiteral("Reminders"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Shown by a reminder falling due, it leaves the keyboard where it is unless it asks for it; read when
    // the window system's window is made.
    setAttribute(Qt::WA_ShowWithoutActivating);
    CreateControls();
    CreateActions();
    LayOutControls();
    ApplyLabelFonts();
    FillTimeUnits();
    cbPauseTimeUnit->setCurrentIndex(TEventTaskUtils::tuMinutes);
    TimeUnitChanged();
    cbAlwaysOnTop->setChecked(TOptions::GetInstance()->GetRemindersWindowAlwaysOnTop());
    ApplyStaysOnTop();
    UpdateDetails();
    UpdateActions();
    TFormBoundsUtils::LoadFormBounds(*TOptions::GetInstance(), *this, false);
    if (TModalFormMonitor* monitor = TModalFormMonitor::GetInstance())
        WatchModalWindows(*monitor);
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
    TReminder::RegisterWindow(this);
}

TReminderForm::~TReminderForm()
{
    TReminder::UnregisterWindow(this);
    TqrMultiLang::GetInstance()->RemoveLanguageChangeListener(this);
    TFormBoundsUtils::SaveFormBounds(*TOptions::GetInstance(), *this);
}

void TReminderForm::CreateControls()
{
    imgEventTaskType = Named(new QLabel(this), "imgEventTaskType");
    imgEventTaskType->setFixedSize(21, 21);
    imgEventTaskType->setAlignment(Qt::AlignCenter);
    lblContent = Named(new QLabel(this), "lblContent");
    lblEndTime = Named(new QLabel(this), "lblEndTime");
    lblPlace = Named(new QLabel(this), "lblPlace");
    lblSelectionInfo = Named(new QLabel(this), "lblSelectionInfo");
    for (QLabel* label : {lblContent, lblEndTime, lblPlace, lblSelectionInfo})
        label->setTextFormat(Qt::PlainText);

    lvDueList = Named(new QTreeWidget(this), "lvDueList");
    lvDueList->setColumnCount(2);
    lvDueList->setHeaderLabels({QStringLiteral("Subject"), QStringLiteral("Due in")});
    lvDueList->setColumnWidth(0, 300);
    lvDueList->setColumnWidth(1, 130);
    lvDueList->setRootIsDecorated(false);
    lvDueList->setUniformRowHeights(true);
    lvDueList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDueList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDueList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDueList->setSortingEnabled(false);
    lvDueList->header()->setSectionsClickable(false);
    lvDueList->header()->setSectionsMovable(false);
    lvDueList->setContextMenuPolicy(Qt::CustomContextMenu);

    btnClearAll = Named(new QPushButton(this), "btnClearAll");
    btnOpen = Named(new QPushButton(this), "btnOpen");
    btnClear = Named(new QPushButton(this), "btnClear");
    btnPause = Named(new QPushButton(this), "btnPause");
    btnClose = Named(new QPushButton(this), "btnClose");
    lblPausePrompt = Named(
        new QLabel(QStringLiteral("C&lick 'Snooze' to be reminded again in:"), this), "lblPausePrompt");
    cbPauseTimeAmount = Named(new QComboBox(this), "cbPauseTimeAmount");
    cbPauseTimeAmount->setEditable(true);
    TUIUtils::TakeNumbersAsTyped(*cbPauseTimeAmount);
    // One to five digits, not starting with 0.
    cbPauseTimeAmount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9][0-9]{0,4}")), cbPauseTimeAmount));
    lblPausePrompt->setBuddy(cbPauseTimeAmount);
    cbPauseTimeUnit = Named(new QComboBox(this), "cbPauseTimeUnit");
    cbAlwaysOnTop = Named(new QCheckBox(QStringLiteral("Always on &top"), this), "cbAlwaysOnTop");
    pmDueList = Named(new QMenu(this), "pmDueList");

    connect(lvDueList, &QTreeWidget::itemSelectionChanged, this, [this] {
        UpdateDetails();
        UpdateActions();
    });
    connect(lvDueList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (actOpen->isEnabled())
            actOpen->trigger();
    });
    connect(lvDueList, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { pmDueList->popup(lvDueList->viewport()->mapToGlobal(at)); });
    connect(cbPauseTimeUnit, &QComboBox::currentIndexChanged, this, [this] {
        if (!fillingUnits_)
            TimeUnitChanged();
    });
    connect(cbAlwaysOnTop, &QCheckBox::clicked, this, &TReminderForm::AlwaysOnTopClicked);
}

void TReminderForm::CreateActions()
{
    const auto action = [this](const char* name, const QString& text, void (TReminderForm::*run)()) {
        auto* created = Named(new QAction(text, this), name);
        connect(created, &QAction::triggered, this,
            [this, created, run] { RunCommand(*created, [this, run] { (this->*run)(); }); });
        return created;
    };
    actOpen = action("actOpen", QStringLiteral("&Open Item"), &TReminderForm::OpenItems);
    actClearReminding = Named(new QAction(QStringLiteral("&Dismiss"), this), "actClearReminding");
    connect(actClearReminding, &QAction::triggered, this,
        [this] { RunCommand(*actClearReminding, [this] { Dismiss(SelectedInfos()); }); });
    actClearAllReminding = Named(new QAction(QStringLiteral("Dismiss &All"), this), "actClearAllReminding");
    connect(actClearAllReminding, &QAction::triggered, this,
        [this] { RunCommand(*actClearAllReminding, [this] { Dismiss(AllInfos()); }); });
    actPause = action("actPause", QStringLiteral("&Snooze"), &TReminderForm::Snooze);
    actMarkAsCompleted
        = action("actMarkAsCompleted", QStringLiteral("&Mark Complete"), &TReminderForm::MarkComplete);
    actClose = Named(new QAction(QStringLiteral("&Close"), this), "actClose");
    connect(actClose, &QAction::triggered, this, &QWidget::hide);

    // A button shows its action: its text, enabling and visibility follow it.
    const auto bind = [](QPushButton* button, QAction* bound) {
        const auto follow = [button, bound] {
            button->setText(bound->text());
            button->setEnabled(bound->isEnabled());
            button->setVisible(bound->isVisible());
        };
        follow();
        QObject::connect(bound, &QAction::changed, button, follow);
        QObject::connect(button, &QPushButton::clicked, bound, &QAction::trigger);
    };
    bind(btnClearAll, actClearAllReminding);
    bind(btnOpen, actOpen);
    bind(btnClear, actClearReminding);
    bind(btnPause, actPause);
    bind(btnClose, actClose);

    pmDueList->addAction(actOpen);
    pmDueList->addAction(actClearReminding);
    pmDueList->addSeparator();
    pmDueList->addAction(actMarkAsCompleted);
    pmDueList->addSeparator();
    pmDueList->addAction(actClearAllReminding);
}

void TReminderForm::LayOutControls()
{
    auto* details = new QVBoxLayout;
    details->setSpacing(2);
    details->addWidget(lblContent);
    details->addWidget(lblEndTime);
    details->addWidget(lblPlace);
    details->addWidget(lblSelectionInfo);
    auto* top = new QHBoxLayout;
    top->addWidget(imgEventTaskType, 0, Qt::AlignTop);
    top->addLayout(details, 1);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(btnClearAll);
    listButtons->addStretch();
    listButtons->addWidget(btnOpen);
    listButtons->addWidget(btnClear);

    auto* snoozeRow = new QHBoxLayout;
    snoozeRow->addWidget(cbPauseTimeAmount, 1);
    snoozeRow->addWidget(cbPauseTimeUnit, 1);
    snoozeRow->addWidget(btnPause);
    snoozeRow->addStretch();
    snoozeRow->addWidget(cbAlwaysOnTop);
    snoozeRow->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvDueList, 1);
    layout->addLayout(listButtons);
    layout->addWidget(lblPausePrompt);
    layout->addLayout(snoozeRow);
    lvDueList->setMinimumSize(440, 140);
    // A fixed border: the window takes the size its controls need, at least that of its design.
    setMinimumSize(482, 324);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TReminderForm::ApplyLabelFonts()
{
    const QFont menuFont = QApplication::font("QMenu");
    QFont bold = menuFont;
    bold.setBold(true);
    for (QLabel* label : {lblEndTime, lblPlace})
        label->setFont(menuFont);
    for (QLabel* label : {lblContent, lblSelectionInfo})
        label->setFont(bold);
}

// ---- entries

int TReminderForm::EntryCount() const
{
    return lvDueList->topLevelItemCount();
}

TReminderForm::TEntry* TReminderForm::Entry(int index) const
{
    return static_cast<TEntry*>(lvDueList->topLevelItem(index));
}

const TRemindingItemInfo& TReminderForm::EntryInfo(int index) const
{
    return Entry(index)->Info;
}

QString TReminderForm::EntrySubject(int index) const
{
    return Entry(index)->text(0);
}

QString TReminderForm::EntryDueText(int index) const
{
    return Entry(index)->text(1);
}

TReminderForm::TEntry* TReminderForm::FindEntry(const TReminderKey& key) const
{
    return entries_.value(key);
}

bool TReminderForm::FillEntry(TEntry& entry, const TReminderItemData& item)
{
    const bool isNew = entry.Info.ID == NullInteger;
    const bool resort = isNew || entry.Info.DueTime != item.DueTime;
    SetChangedText(entry, 0, item.Subject);
    entry.Info
        = {item.Kind, item.ID, item.DueTime, item.StartTime, item.EndTime, item.Location, item.OccurrenceKey};
    SetChangedText(entry, 1, DueText(entry.Info, Moment()));
    if (isNew)
        entry.setIcon(0, KindIcon(item.Kind));
    return resort;
}

void TReminderForm::SetChangedText(TEntry& entry, int column, const QString& text)
{
    // Setting an equal text still has the view lay the row out again.
    if (entry.text(column) != text)
        entry.setText(column, text);
}

QString TReminderForm::DueText(const TRemindingItemInfo& info, TDateTime now)
{
    const bool wholeDay = TEventTaskUtils::AreTimesAtMidnight(info.StartTime, info.EndTime);
    return TReminderDueText::Get(info.DueTime, now, wholeDay);
}

void TReminderForm::RefreshDueTexts()
{
    for (int i = 0; i < EntryCount(); ++i) {
        TEntry& entry = *Entry(i);
        SetChangedText(entry, 1, DueText(entry.Info, batchMoment_));
    }
}

void TReminderForm::Sort()
{
    const QList<QTreeWidgetItem*> selected = lvDueList->selectedItems();
    QTreeWidgetItem* current = lvDueList->currentItem();
    // All at once: taking the items one by one moves the current item, and lays the view out, each time.
    QList<QTreeWidgetItem*> items = lvDueList->invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return TDateUtils::CompareDateTime(
                   static_cast<TEntry*>(a)->Info.DueTime, static_cast<TEntry*>(b)->Info.DueTime)
            < 0;
    });
    lvDueList->addTopLevelItems(items);
    if (current)
        lvDueList->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
}

void TReminderForm::SelectOnly(QTreeWidgetItem* item)
{
    lvDueList->clearSelection();
    lvDueList->setCurrentItem(item);
    item->setSelected(true);
}

QString TReminderForm::ResolveSoundFile(const QString& soundFile)
{
    if (soundFile.isEmpty())
        return QString();
    const QString path = TEventTaskUtils::GetFullSoundFileName(soundFile);
    return QFileInfo(path).isFile() ? path : QString();
}

TDateTime TReminderForm::Moment() const
{
    return updateCount_ > 0 ? batchMoment_ : Now();
}

// ---- IReminderWindow

void TReminderForm::BeginUpdate()
{
    if (updateCount_++ > 0)
        return;
    batchMoment_ = Now();
    lastAdded_ = nullptr;
    pendingSounds_.clear();
    itemsAdded_ = itemsRemoved_ = resortNeeded_ = false;
    lvDueList->setUpdatesEnabled(false);
}

void TReminderForm::EndUpdate()
{
    QR_ASSERT(updateCount_ > 0);
    if (--updateCount_ > 0)
        return;
    RefreshDueTexts();
    if (resortNeeded_)
        Sort();
    lvDueList->setUpdatesEnabled(true);
    if (lastAdded_)
        SelectOnly(lastAdded_);
    UpdateDetails();
    UpdateActions();
    if (itemsAdded_ && EntryCount() > 0)
        ShowInFront();
    if (itemsRemoved_ && EntryCount() == 0)
        hide();
    const QStringList sounds = pendingSounds_;
    pendingSounds_.clear();
    for (const QString& sound : sounds)
        SoundPlayer::Current().Play(sound);
}

void TReminderForm::AddItem(const TReminderItemData& item)
{
    auto* entry = new TEntry;
    lvDueList->addTopLevelItem(entry);
    const bool resort = FillEntry(*entry, item);
    entries_.insert(item.Key(), entry);
    if (updateCount_ == 0) {
        if (resort)
            Sort();
        ItemAddedOutsideBatch(entry, item.SoundFile);
        return;
    }
    resortNeeded_ = resortNeeded_ || resort;
    lastAdded_ = entry;
    itemsAdded_ = true;
    const QString sound = ResolveSoundFile(item.SoundFile);
    if (!sound.isEmpty() && !pendingSounds_.contains(sound))
        pendingSounds_.append(sound);
}

void TReminderForm::ItemAddedOutsideBatch(TEntry* entry, const QString& soundFile)
{
    SelectOnly(entry);
    UpdateActions();
    ShowInFront();
    const QString sound = ResolveSoundFile(soundFile);
    if (!sound.isEmpty())
        SoundPlayer::Current().Play(sound);
}

void TReminderForm::RemoveItem(TRemindKind kind, int id, int occurrenceKey)
{
    (void)occurrenceKey;
    const TReminderKey key {kind, id};
    TEntry* entry = FindEntry(key);
    if (!entry)
        return;
    if (entry == lastAdded_)
        lastAdded_ = nullptr;
    entries_.remove(key);
    delete entry;
    if (updateCount_ == 0)
        ItemsRemovedOutsideBatch();
    else
        itemsRemoved_ = true;
}

void TReminderForm::ItemsRemovedOutsideBatch()
{
    UpdateDetails();
    UpdateActions();
    if (EntryCount() == 0)
        hide();
}

void TReminderForm::UpdateItem(const TReminderItemData& item)
{
    TEntry* entry = FindEntry(item.Key());
    if (!entry)
        return;
    const bool resort = FillEntry(*entry, item);
    if (updateCount_ > 0) {
        resortNeeded_ = resortNeeded_ || resort;
        return;
    }
    if (resort)
        Sort();
    UpdateDetails();
}

void TReminderForm::Clear()
{
    lastAdded_ = nullptr;
    entries_.clear();
    lvDueList->clear();
    if (updateCount_ == 0)
        ItemsRemovedOutsideBatch();
    else
        itemsRemoved_ = true;
}

// ---- details and actions

void TReminderForm::UpdateDetails()
{
    const QList<QTreeWidgetItem*> selected = lvDueList->selectedItems();
    const bool single = selected.size() == 1;
    for (QWidget* detail : {static_cast<QWidget*>(imgEventTaskType), static_cast<QWidget*>(lblContent),
             static_cast<QWidget*>(lblEndTime)})
        detail->setVisible(single);
    lblSelectionInfo->setVisible(!single);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (!single) {
        lblPlace->hide();
        lblSelectionInfo->setText(selected.isEmpty()
                ? texts.GetReminder_NoSelectReminding()
                : Format(texts.GetReminder_SelectMultiRemindingFmt(), {int(selected.size())}));
        return;
    }
    const auto* entry = static_cast<TEntry*>(selected.first());
    const TRemindingItemInfo& info = entry->Info;
    imgEventTaskType->setPixmap(KindIcon(info.Kind).pixmap(16, 16));
    lblContent->setText(entry->text(0));
    const bool wholeDay = TEventTaskUtils::AreTimesAtMidnight(info.StartTime, info.EndTime);
    const QString due = wholeDay ? TDateUtils::FormatLongDateWithWeekday(info.DueTime)
                                 : TDateUtils::FormatLongDateWithWeekday(info.DueTime) + QLatin1Char(' ')
            + TDateUtils::FormatShortTime(info.DueTime);
    lblEndTime->setText(Format(texts.GetReminder_EndTimeFmt(), {due}));
    lblPlace->setVisible(!info.Location.isEmpty());
    lblPlace->setText(Format(texts.GetReminder_PlaceFmt(), {info.Location}));
}

void TReminderForm::UpdateActions()
{
    const QList<QTreeWidgetItem*> selected = lvDueList->selectedItems();
    const bool any = !selected.isEmpty();
    actOpen->setEnabled(any);
    actClearReminding->setEnabled(any);
    actPause->setEnabled(any);
    actClearAllReminding->setEnabled(EntryCount() > 0);
    actMarkAsCompleted->setVisible(
        selected.size() == 1 && static_cast<TEntry*>(selected.first())->Info.Kind == TRemindKind::Task);
}

void TReminderForm::FillTimeUnits()
{
    const int index = cbPauseTimeUnit->currentIndex();
    fillingUnits_ = true;
    const auto restore = qScopeGuard([this] { fillingUnits_ = false; });
    TEventTaskItemLists::FillTimeUnits(*cbPauseTimeUnit);
    cbPauseTimeUnit->setCurrentIndex(index);
}

void TReminderForm::TimeUnitChanged()
{
    const auto unit = static_cast<quint8>(std::max(cbPauseTimeUnit->currentIndex(), 0));
    TEventTaskItemLists::FillTexts(*cbPauseTimeAmount, TEventTaskUtils::RemindAmounts(unit, false));
    const qint64 amount = unit == TEventTaskUtils::tuMinutes
        ? TOptions::GetInstance()->GetReminderSnoozeMinutes()
        : TEventTaskUtils::DefaultSnoozeAmountForUnit(unit);
    cbPauseTimeAmount->setEditText(QString::number(amount));
}

void TReminderForm::AlwaysOnTopClicked()
{
    TOptions::GetInstance()->SetRemindersWindowAlwaysOnTop(cbAlwaysOnTop->isChecked());
    ApplyStaysOnTop();
}

void TReminderForm::ApplyStaysOnTop()
{
    const TModalFormMonitor* monitor = TModalFormMonitor::GetInstance();
    const bool onTop = TOptions::GetInstance()->GetRemindersWindowAlwaysOnTop()
        && (monitor == nullptr || !monitor->IsModal());
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Told to the window system as it stands: setWindowFlag would hide a shown window and show it again.
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
}

void TReminderForm::LanguageChanged()
{
    UpdateDetails();
    FillTimeUnits();
    ApplyLabelFonts();
}

// ---- commands

std::vector<TRemindingItemInfo> TReminderForm::SelectedInfos() const
{
    std::vector<TRemindingItemInfo> infos;
    for (int i = 0; i < EntryCount(); ++i) {
        if (Entry(i)->isSelected())
            infos.push_back(Entry(i)->Info);
    }
    return infos;
}

std::vector<TRemindingItemInfo> TReminderForm::AllInfos() const
{
    std::vector<TRemindingItemInfo> infos;
    for (int i = 0; i < EntryCount(); ++i)
        infos.push_back(Entry(i)->Info);
    return infos;
}

void TReminderForm::RunCommand(const QAction& action, const std::function<void()>& command)
{
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, action.text(), this);
    }
}

void TReminderForm::OpenItems()
{
    for (const TRemindingItemInfo& info : SelectedInfos())
        TEditInfoBaseForm::EditRecord(
            nullptr, TReminderActions::RecordClass(info.Kind), info.ID, NullInteger);
}

void TReminderForm::Dismiss(const std::vector<TRemindingItemInfo>& infos)
{
    // Last to first, as the list shows them.
    for (auto info = infos.rbegin(); info != infos.rend(); ++info)
        TReminderActions::Dismiss(info->Kind, info->ID, info->OccurrenceKey, info->StartTime);
}

void TReminderForm::Snooze()
{
    bool isNumber = false;
    const qint64 amount = cbPauseTimeAmount->currentText().trimmed().toLongLong(&isNumber);
    const auto unit = static_cast<quint8>(std::max(cbPauseTimeUnit->currentIndex(), 0));
    const qint64 minutes = isNumber ? TEventTaskUtils::ToMinutes(unit, amount) : 0;
    if (minutes <= 0)
        return;
    if (unit == TEventTaskUtils::tuMinutes && minutes <= std::numeric_limits<int>::max())
        TOptions::GetInstance()->SetReminderSnoozeMinutes(static_cast<int>(minutes));
    const std::vector<TRemindingItemInfo> infos = SelectedInfos();
    for (auto info = infos.rbegin(); info != infos.rend(); ++info)
        TReminderActions::Snooze(info->Kind, info->ID, minutes);
}

void TReminderForm::MarkComplete()
{
    const std::vector<TRemindingItemInfo> infos = SelectedInfos();
    for (auto info = infos.rbegin(); info != infos.rend(); ++info) {
        if (info->Kind != TRemindKind::Task)
            continue;
        auto task = TDomainObject::Create<TTask>(info->ID, true);
        task->SetState(tsCompleted);
        task->Save();
    }
}

// ---- window

void TReminderForm::ShowInFront()
{
    // Restoring makes the window anew, on a display that may be gone: the reminder waits for the next start.
    if (TUIUtils::IsEndingFromOutside())
        return;
    ShowRestored();
    raise();
    TModalFormMonitor* monitor = TModalFormMonitor::GetInstance();
    if (monitor != nullptr && monitor->IsModal()) {
        // Seen, and below the question the keys answer.
        monitor->RaiseTopModal();
        comeForwardWhenModalsClose_ = true;
    } else if (KeyboardIsFree()) {
        activateWindow();
    }
}

void TReminderForm::ShowRestored()
{
    if (isMinimized()) {
        // The window manager restores a minimised window with the keyboard; a new window of the window
        // system leaves the keyboard where it is. Leaving the minimised state would map the old one.
        hide();
        destroy();
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    show();
}

bool TReminderForm::KeyboardIsFree() const
{
    const QWidget* active = QApplication::activeWindow();
    return active == nullptr || active == this || active == TUIUtils::MainForm();
}

void TReminderForm::WatchModalWindows(TModalFormMonitor& monitor)
{
    connect(&monitor, &TModalFormMonitor::FirstModalOpened, this, &TReminderForm::ApplyStaysOnTop);
    // Queued: the command that closed the modal window ends first, with whatever it activates or opens
    // next (a question that follows a dialog).
    connect(
        &monitor, &TModalFormMonitor::LastModalClosed, this,
        [this, &monitor] { ModalWindowsClosed(monitor); }, Qt::QueuedConnection);
}

void TReminderForm::ModalWindowsClosed(const TModalFormMonitor& monitor)
{
    if (monitor.IsModal())
        return;
    ApplyStaysOnTop();
    if (!std::exchange(comeForwardWhenModalsClose_, false) || !isVisible())
        return;
    raise();
    activateWindow();
}

bool TReminderForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (const TModalFormMonitor* monitor = TModalFormMonitor::GetInstance())
            monitor->BringActiveModalToFront();
    }
    const bool handled = TqrAppWindowBaseForm::event(event);
    // Placed at its first showing, the window stays where it stands: a dialog never moved centres itself
    // again at every showing, on frame sizes guessed from whichever windows are shown then.
    if (event->type() == QEvent::Show)
        setAttribute(Qt::WA_Moved);
    return handled;
}

void TReminderForm::closeEvent(QCloseEvent* event)
{
    // Closing only hides: the entries stay, and the next batch that adds entries shows them again.
    event->ignore();
    hide();
}
