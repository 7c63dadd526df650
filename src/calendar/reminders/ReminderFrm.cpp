/*
 * Shows the entries due for a reminder in a list and carries out the user's answers to them.
 * Additions, changes and removals go to the list model; inside a batch only flags are kept, and
 * the outermost EndUpdate sorts, selects, shows or hides the window and plays sounds, while
 * outside a batch each call does so at once. Selection changes refresh the details and the
 * actions, which the buttons mirror. Commands work on copies of the entries and pass them to the
 * answer run. A modal window holds back both the keyboard and staying on top until it has closed.
 */
#include "reminders/ReminderFrm.h"

#include "Clock.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "SoundPlayer.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/EventTaskItemLists.h"
#include "events/EventTaskUtils.h"
#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"
#include "main/FormBounds.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderActions.h"
#include "reminders/ReminderAnswers.h"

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
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <utility>

namespace
{

// The current time comes from the replaceable Clock, not straight from the system, so due texts
// follow whichever clock is set.
TDateTime Now()
{
    return TDateUtils::FromQDateTime(Clock::Current().Now());
}

// Names a new widget or action and hands it back with its own type, so that creating, naming and
// assigning fit in one expression.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The list of entries: Home and End go to the first and the last entry, as in a list, not along the row.
class TDueListView final : public QTableView
{
public:
    using QTableView::QTableView;

protected:
    // The base class would take Home and End along the columns of the current row. Here, with 5
    // rows, End gives row 4, column 0; an empty list gives an invalid index, which moves nothing.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action != MoveHome && action != MoveEnd)
            return QTableView::moveCursor(action, modifiers);
        const int rows = model()->rowCount(rootIndex());
        return rows == 0 ? QModelIndex() : model()->index(action == MoveHome ? 0 : rows - 1, 0, rootIndex());
    }
};

} // namespace

// The steps depend on each other: the actions bind to buttons already created, the layout places
// existing widgets, and the unit list is filled before minutes are chosen in it. The window
// registers as listener and with TReminder last, when everything their calls touch exists.
TReminderForm::TReminderForm(QWidget* owner, TSoundFinder findSound, TReminderAnswerPace pace)
    : TqrAppWindowBaseForm(owner)
    , findSound_(std::move(findSound))
    , pace_(pace)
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

// Unregisters first, so that no further announcement or language change reaches a window being
// taken down. The bounds are saved while the window can still report them.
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
    // Subjects and places are the user's text: as plain text, anything in them that looks like
    // markup is shown as typed.
    for (QLabel* label : {lblContent, lblEndTime, lblPlace, lblSelectionInfo})
        label->setTextFormat(Qt::PlainText);

    // A table without grid or row headers: it lists its rows as a list with columns does, and keeps no
    // layout of its own per row, so rows joining a long list and changed due texts cost little.
    lvDueList = Named(new TDueListView(this), "lvDueList");
    model_ = new TReminderListModel(lvDueList);
    lvDueList->setModel(model_);
    lvDueList->setColumnWidth(TReminderListModel::SubjectColumn, 300);
    lvDueList->setColumnWidth(TReminderListModel::DueInColumn, 130);
    lvDueList->setShowGrid(false);
    lvDueList->setWordWrap(false);
    lvDueList->setTabKeyNavigation(false);
    lvDueList->setCornerButtonEnabled(false);
    lvDueList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDueList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDueList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDueList->setSortingEnabled(false);
    QHeaderView& rows = *lvDueList->verticalHeader();
    rows.hide();
    // Rows have one fixed height, so the view need not measure their contents. The minimum of 1
    // keeps the style's own minimum from overriding the height computed here.
    rows.setSectionResizeMode(QHeaderView::Fixed);
    rows.setMinimumSectionSize(1);
    rows.setDefaultSectionSize(ListRowHeight());
    QHeaderView& columns = *lvDueList->horizontalHeader();
    columns.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns.setHighlightSections(false);
    columns.setStretchLastSection(true);
    columns.setSectionsClickable(false);
    columns.setSectionsMovable(false);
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

    // Connected after setModel, which gives the view a new selection model; a connection made
    // before it would listen to the old one.
    connect(lvDueList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        UpdateDetails();
        UpdateActions();
    });
    // The actions do not exist yet while the controls are created; actOpen is read only when a
    // double click comes. Going through the action keeps its enabling and its error handling.
    connect(lvDueList, &QAbstractItemView::doubleClicked, this, [this] {
        if (actOpen->isEnabled())
            actOpen->trigger();
    });
    connect(lvDueList, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { pmDueList->popup(lvDueList->viewport()->mapToGlobal(at)); });
    // Refilling the units also moves the index. Without the flag each refill would replace the
    // amount the user typed.
    connect(cbPauseTimeUnit, &QComboBox::currentIndexChanged, this, [this] {
        if (!fillingUnits_)
            TimeUnitChanged();
    });
    // Uses clicked and not toggled: the constructor's setChecked, which loads the setting, does
    // not write it back.
    connect(cbAlwaysOnTop, &QCheckBox::clicked, this, &TReminderForm::AlwaysOnTopClicked);
}

// Asks the style for the size of an item with sample text and a small icon. The text has a capital
// and a descender, so the height suits any row and no entry is needed to measure it.
int TReminderForm::ListRowHeight() const
{
    QStyleOptionViewItem option;
    option.initFrom(lvDueList);
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = QStringLiteral("Xg");
    const int icon = lvDueList->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, lvDueList);
    option.decorationSize = QSize(icon, icon);
    return lvDueList->style()
        ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), lvDueList)
        .height();
}

void TReminderForm::CreateActions()
{
    // Makes an action that runs a member function without arguments through RunCommand. The
    // dismiss actions are built by hand below because Dismiss needs the list of entries.
    const auto action = [this](const char* name, const QString& text, void (TReminderForm::*run)()) {
        auto* created = Named(new QAction(text, this), name);
        connect(created, &QAction::triggered, this,
            [this, created, run] { RunCommand(*created, [this, run] { (this->*run)(); }); });
        return created;
    };
    actOpen = action("actOpen", QStringLiteral("&Open Item"), &TReminderForm::OpenItems);
    actClearReminding = Named(new QAction(QStringLiteral("&Dismiss"), this), "actClearReminding");
    // The entries are gathered when the action is triggered, not when it is connected, so the
    // selection of that moment counts.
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
        // Called once by hand, since the changed signal reports only later changes and the button
        // would otherwise start without text.
        follow();
        // The button is the context of the connection, which ends with it, so follow never touches
        // a deleted button.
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
    // Based on the application's font for menus, not on the labels' present fonts, so calling this
    // again gives the same result.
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
    return model_->rowCount();
}

const TRemindingItemInfo& TReminderForm::EntryInfo(int index) const
{
    return model_->Info(index);
}

QString TReminderForm::EntrySubject(int index) const
{
    return model_->Subject(index);
}

QString TReminderForm::EntryDueText(int index) const
{
    return model_->DueText(index);
}

// Moves the current index together with the selection, so the arrow keys go on from the selected
// row. The whole row is selected, as the view selects by rows.
void TReminderForm::SelectOnly(int row)
{
    lvDueList->selectionModel()->setCurrentIndex(
        model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Ranges may come unordered, touch or overlap, so they are sorted and merged; otherwise a row
// could be counted or answered twice. Ranges 3-5, 0-2 and 5-7 sort to 0-2, 3-5, 5-7 and become the
// one span 0-7. With nothing selected the result is empty.
std::vector<std::pair<int, int>> TReminderForm::SelectedSpans() const
{
    // By the ranges: a list of many entries, all selected, is one range.
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : lvDueList->selectionModel()->selection())
        spans.emplace_back(range.top(), range.bottom());
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    return merged;
}

int TReminderForm::SelectedCount() const
{
    // Both ends of a span belong to it: spans 0-2 and 5-5 count 3 + 1 = 4 rows.
    int count = 0;
    for (const auto& [first, last] : SelectedSpans())
        count += last - first + 1;
    return count;
}

QString TReminderForm::FindSoundOnDisk(const QString& soundFile)
{
    if (soundFile.isEmpty())
        return QString();
    const QString path = TEventTaskUtils::GetFullSoundFileName(soundFile);
    // A folder of that name does not count as a sound; like a missing file it gives an empty path.
    return QFileInfo(path).isFile() ? path : QString();
}

void TReminderForm::AddPendingSound(const QString& soundFile)
{
    if (soundFile.isEmpty() || soundsLookedFor_.contains(soundFile))
        return;
    // Noted before the search, so a file that is not found is not looked for again either.
    soundsLookedFor_.insert(soundFile);
    // Two names may stand for one file: a bare name and the path into the sound folder.
    const QString sound = findSound_(soundFile);
    if (!sound.isEmpty() && !pendingSounds_.contains(sound))
        pendingSounds_.append(sound);
}

// ---- IReminderWindow

void TReminderForm::BeginUpdate()
{
    // Batches may nest. Only the outermost call resets the state, so an inner batch does not lose
    // what the outer one has gathered.
    if (updateCount_++ > 0)
        return;
    // The clock read once for a batch: a scan may announce thousands of entries.
    model_->SetMoment(Now());
    lastAdded_.reset();
    pendingSounds_.clear();
    // Between BeginParts and EndParts the names survive from batch to batch, so a sound already
    // looked for in one part is neither searched nor played again in the next.
    if (!inParts_)
        soundsLookedFor_.clear();
    itemsAdded_ = itemsRemoved_ = resortNeeded_ = false;
    // Taken before the batch adds anything; EndUpdate could no longer tell whether the list had
    // been empty.
    batchFoundNone_ = EntryCount() == 0;
    model_->HoldBackChanges();
}

void TReminderForm::EndUpdate()
{
    QR_ASSERT(updateCount_ > 0);
    // Inner calls only count down. With two nested batches the counter goes from 2 to 1 here and
    // returns; the next call reaches 0 and does the work.
    if (--updateCount_ > 0)
        return;
    // Held-back changes are released first, then sorted, and only then is the row of the last
    // entry looked up, because sorting moves rows.
    model_->ShowChanges();
    if (resortNeeded_)
        model_->Sort();
    // A part leaves the entries the user sees as they are.
    const bool firstSeen = !inParts_ || batchFoundNone_;
    // lastAdded_ is empty when nothing was added or when the entry added last was removed again in
    // the same batch. The selection then stays as it is.
    if (lastAdded_ && firstSeen) {
        if (const int row = model_->Row(*lastAdded_); row >= 0)
            SelectOnly(row);
    }
    // Called even if the selection did not change: an update may have altered the selected entry,
    // and Dismiss All depends on the number of entries.
    UpdateDetails();
    UpdateActions();
    if (itemsAdded_ && EntryCount() > 0 && firstSeen)
        ShowInFront();
    // The count at the end decides: a batch that clears the list and then adds 3 entries leaves
    // the window shown.
    if (itemsRemoved_ && EntryCount() == 0)
        hide();
    // The list is copied and cleared before playing, so a batch begun while a sound starts would
    // neither disturb this loop nor find the old sounds.
    const QStringList sounds = pendingSounds_;
    pendingSounds_.clear();
    if (!inParts_)
        soundsLookedFor_.clear();
    for (const QString& sound : sounds)
        SoundPlayer::Current().Play(sound);
}

// Announces that one large set of entries comes in several batches. Until EndParts only a batch
// that finds the list empty selects an entry and brings the window forward; later ones just add
// their rows and new sounds.
void TReminderForm::BeginParts()
{
    inParts_ = true;
    soundsLookedFor_.clear();
}

void TReminderForm::EndParts()
{
    inParts_ = false;
    soundsLookedFor_.clear();
}

// Outside a batch the entry is sorted in, selected, shown and sounded at once. Inside one, only
// notes are taken for EndUpdate; the key is overwritten each time, so the last entry added gets
// the selection.
void TReminderForm::AddItem(const TReminderItemData& item)
{
    model_->Add(item);
    if (updateCount_ == 0) {
        model_->SetMoment(Now());
        model_->Sort();
        ItemAddedOutsideBatch(item.Key(), item.SoundFile);
        return;
    }
    resortNeeded_ = true;
    lastAdded_ = item.Key();
    itemsAdded_ = true;
    AddPendingSound(item.SoundFile);
}

void TReminderForm::ItemAddedOutsideBatch(const TReminderKey& key, const QString& soundFile)
{
    // The row is looked up by key after the sort, as the entry may have landed anywhere in the
    // list.
    SelectOnly(model_->Row(key));
    // Needed besides the selection signal, which stays silent if the selection does not change,
    // while Dismiss All depends on the entry count.
    UpdateActions();
    ShowInFront();
    // Outside a batch the sound is searched and played for every entry; the names already looked
    // for are not consulted.
    const QString sound = soundFile.isEmpty() ? QString() : findSound_(soundFile);
    if (!sound.isEmpty())
        SoundPlayer::Current().Play(sound);
}

// Entries are identified by kind and ID alone, so the occurrence key plays no part. An entry that
// is not listed is ignored: no flag is set and the window is not hidden.
void TReminderForm::RemoveItem(TRemindKind kind, int id, int occurrenceKey)
{
    (void)occurrenceKey;
    const TReminderKey key {kind, id};
    if (!model_->Remove(key))
        return;
    // Otherwise EndUpdate would look for the row of an entry that has gone.
    if (lastAdded_ == key)
        lastAdded_.reset();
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
    const bool resort = model_->Update(item);
    if (updateCount_ > 0) {
        // Once set, the flag stays set for the batch: a later update that needs no sorting must
        // not cancel an earlier one that does.
        resortNeeded_ = resortNeeded_ || resort;
        return;
    }
    // The due texts are measured from the model's moment, so it is brought up to now before the
    // sort and the details.
    model_->SetMoment(Now());
    if (resort)
        model_->Sort();
    UpdateDetails();
}

void TReminderForm::Clear()
{
    // No entry is left to select, so the key goes too. Within a batch, hiding waits for EndUpdate,
    // as entries may still follow.
    lastAdded_.reset();
    model_->Clear();
    if (updateCount_ == 0)
        ItemsRemovedOutsideBatch();
    else
        itemsRemoved_ = true;
}

// ---- details and actions

void TReminderForm::UpdateDetails()
{
    // The details describe exactly one entry. With none or several selected, a single line takes
    // their place, telling that nothing is selected or how many entries are.
    const int selected = SelectedCount();
    const bool single = selected == 1;
    for (QWidget* detail : {static_cast<QWidget*>(imgEventTaskType), static_cast<QWidget*>(lblContent),
             static_cast<QWidget*>(lblEndTime)})
        detail->setVisible(single);
    lblSelectionInfo->setVisible(!single);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (!single) {
        // Hidden apart from the other details because its visibility also depends on the entry
        // having a location.
        lblPlace->hide();
        lblSelectionInfo->setText(selected == 0
                ? texts.GetReminder_NoSelectReminding()
                : Format(texts.GetReminder_SelectMultiRemindingFmt(), {selected}));
        return;
    }
    // Exactly one row is selected here, so there is one span and its first row is that row.
    const int row = SelectedSpans().front().first;
    const TRemindingItemInfo& info = model_->Info(row);
    // Takes the icon the model gives for the subject column, so the image above matches the one in
    // the list.
    imgEventTaskType->setPixmap(model_->index(row, TReminderListModel::SubjectColumn)
                                    .data(Qt::DecorationRole)
                                    .value<QIcon>()
                                    .pixmap(16, 16));
    lblContent->setText(model_->Subject(row));
    // An entry whose start and end both lie at midnight shows the date alone; a time of day would
    // tell nothing.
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
    const int selected = SelectedCount();
    const bool any = selected > 0;
    actOpen->setEnabled(any);
    actClearReminding->setEnabled(any);
    actPause->setEnabled(any);
    actClearAllReminding->setEnabled(EntryCount() > 0);
    // Hidden rather than disabled when it does not apply. The kind is read only after the count
    // has proved to be 1, since without a selection there is no first span.
    actMarkAsCompleted->setVisible(
        selected == 1 && model_->Info(SelectedSpans().front().first).Kind == TRemindKind::Task);
}

void TReminderForm::FillTimeUnits()
{
    // Filling the list loses the current index, so it is kept and set again. The guard lives to
    // the end of the method and thus covers this last change too; it also clears the flag if
    // filling throws.
    const int index = cbPauseTimeUnit->currentIndex();
    fillingUnits_ = true;
    const auto restore = qScopeGuard([this] { fillingUnits_ = false; });
    TEventTaskItemLists::FillTimeUnits(*cbPauseTimeUnit);
    cbPauseTimeUnit->setCurrentIndex(index);
}

void TReminderForm::TimeUnitChanged()
{
    // An empty combo box has index -1, which the cast would turn into 255; the first unit is taken
    // instead.
    const auto unit = static_cast<quint8>(std::max(cbPauseTimeUnit->currentIndex(), 0));
    TEventTaskItemLists::FillTexts(*cbPauseTimeAmount, TEventTaskUtils::RemindAmounts(unit, false));
    // Minutes start from the amount last snoozed with, the other units from a fixed default.
    const qint64 amount = unit == TEventTaskUtils::tuMinutes
        ? TOptions::GetInstance()->GetReminderSnoozeMinutes()
        : TEventTaskUtils::DefaultSnoozeAmountForUnit(unit);
    // Set as text after the list is filled, so a remembered amount that is not among the
    // suggestions, such as 7, can still appear.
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
    // Worked out anew from the setting and the modal state at each call, so the check box and the
    // opening or closing of modal windows can call it in any order.
    const bool onTop = TOptions::GetInstance()->GetRemindersWindowAlwaysOnTop()
        && (monitor == nullptr || !monitor->IsModal());
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Told to the window system as it stands: setWindowFlag would hide a shown window and show it again.
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(flags);
    // Before the first showing there may be no window handle; the flags stored above are then used
    // when the window is made.
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
}

void TReminderForm::LanguageChanged()
{
    // The details take their texts from the language store anew. Refilling the units keeps index
    // and amount, so a snooze the user is setting up is not lost.
    UpdateDetails();
    FillTimeUnits();
    ApplyLabelFonts();
}

// ---- commands

std::vector<TRemindingItemInfo> TReminderForm::SelectedInfos() const
{
    std::vector<TRemindingItemInfo> infos;
    // The spans are ascending and do not overlap, so each selected entry is copied once, in list
    // order.
    for (const auto& [first, last] : SelectedSpans()) {
        for (int row = first; row <= last; ++row)
            infos.push_back(model_->Info(row));
    }
    return infos;
}

std::vector<TRemindingItemInfo> TReminderForm::AllInfos() const
{
    std::vector<TRemindingItemInfo> infos;
    infos.reserve(static_cast<std::size_t>(EntryCount()));
    for (int row = 0; row < EntryCount(); ++row)
        infos.push_back(model_->Info(row));
    return infos;
}

// Runs a command from an action's signal and keeps its exceptions from travelling through Qt's
// signal delivery, which does not support them. EAbort ends the command without a message; other
// standard exceptions are shown under the action's text.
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
    // The loop runs over a copy that lives until it ends, so entries changed or removed while
    // records are opened do not disturb it.
    for (const TRemindingItemInfo& info : SelectedInfos())
        TEditInfoBaseForm::EditRecord(
            nullptr, TReminderActions::RecordClass(info.Kind), info.ID, NullInteger);
}

void TReminderForm::Answer(
    TReminderAnswer answer, const std::vector<TRemindingItemInfo>& infos, qint64 snoozeMinutes)
{
    // With nothing to answer, no prompt appears and no run starts; MarkComplete relies on this
    // when its filter leaves no task.
    if (infos.empty())
        return;
    std::vector<TAnsweredEntry> entries;
    entries.reserve(infos.size());
    // Carries the occurrence key and start time along with kind and ID, so an answer refers to the
    // occurrence the user saw.
    for (const TRemindingItemInfo& info : infos)
        entries.push_back({info.Kind, info.ID, info.OccurrenceKey, info.StartTime});
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const QString prompt = answer == TReminderAnswer::Dismiss ? texts.GetReminder_DismissingPrompt()
        : answer == TReminderAnswer::Snooze                   ? texts.GetReminder_SnoozingPrompt()
                                                              : texts.GetReminder_CompletingPrompt();
    // The saves announce the change once, at the end: the entries answered leave the list together.
    TReminderAnswers answers(answer, std::move(entries), snoozeMinutes);
    TReminderAnswerRun::Run(answers, prompt, this, pace_);
}

void TReminderForm::Dismiss(const std::vector<TRemindingItemInfo>& infos)
{
    Answer(TReminderAnswer::Dismiss, infos);
}

void TReminderForm::Snooze()
{
    bool isNumber = false;
    const qint64 amount = cbPauseTimeAmount->currentText().trimmed().toLongLong(&isNumber);
    const auto unit = static_cast<quint8>(std::max(cbPauseTimeUnit->currentIndex(), 0));
    // Text that is not a whole number, an empty field included, gives 0 minutes, and the command
    // ends without saving or answering anything.
    const qint64 minutes = isNumber ? TEventTaskUtils::ToMinutes(unit, amount) : 0;
    if (minutes <= 0)
        return;
    // Only an amount typed in minutes is remembered, because TimeUnitChanged offers the setting
    // for that unit alone. The limit keeps the cast to int from overflowing.
    if (unit == TEventTaskUtils::tuMinutes && minutes <= std::numeric_limits<int>::max())
        TOptions::GetInstance()->SetReminderSnoozeMinutes(static_cast<int>(minutes));
    Answer(TReminderAnswer::Snooze, SelectedInfos(), minutes);
}

void TReminderForm::MarkComplete()
{
    std::vector<TRemindingItemInfo> tasks = SelectedInfos();
    // The action is visible only for a single selected task, but the entries are filtered here as
    // well, so an event never gets the answer meant for tasks.
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                    [](const TRemindingItemInfo& info) { return info.Kind != TRemindKind::Task; }),
        tasks.end());
    Answer(TReminderAnswer::Complete, tasks);
}

// ---- window

void TReminderForm::ShowInFront()
{
    // Restoring makes the window anew, on a display that may be gone: the reminder waits for the next start.
    if (TUIUtils::IsEndingFromOutside())
        return;
    // Shown and raised in every case; the branches below settle only who gets the keyboard. If the
    // user is in an editor or another dialog, neither applies and the typing goes on there.
    ShowRestored();
    raise();
    TModalFormMonitor* monitor = TModalFormMonitor::GetInstance();
    if (monitor != nullptr && monitor->IsModal()) {
        // Seen, and below the question the keys answer.
        monitor->RaiseTopModal();
        // Remembered for ModalWindowsClosed, which gives the window the keyboard when the last
        // modal window has gone.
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
        // Drops the window system's window while hidden. Only then is the minimised state cleared,
        // so that show makes a new window in the normal state.
        destroy();
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    show();
}

bool TReminderForm::KeyboardIsFree() const
{
    const QWidget* active = QApplication::activeWindow();
    // A null active window means that none of this program's windows has the keyboard, so no
    // typing in this program would be interrupted.
    return active == nullptr || active == this || active == TUIUtils::MainForm();
}

void TReminderForm::WatchModalWindows(TModalFormMonitor& monitor)
{
    // Connected directly, so the window gives up staying on top as soon as the first modal window
    // opens.
    connect(&monitor, &TModalFormMonitor::FirstModalOpened, this, &TReminderForm::ApplyStaysOnTop);
    // Queued: the command that closed the modal window ends first, with whatever it activates or opens
    // next (a question that follows a dialog).
    connect(
        &monitor, &TModalFormMonitor::LastModalClosed, this,
        [this, &monitor] { ModalWindowsClosed(monitor); }, Qt::QueuedConnection);
}

void TReminderForm::ModalWindowsClosed(const TModalFormMonitor& monitor)
{
    // The call comes through the event queue, and another modal window may have opened meanwhile.
    // The flag is then left set, and the next closing tries again.
    if (monitor.IsModal())
        return;
    ApplyStaysOnTop();
    // The flag is cleared even when the window is hidden: if the user closed it in the meantime,
    // it neither comes back now nor takes the keyboard at some later closing.
    if (!std::exchange(comeForwardWhenModalsClose_, false) || !isVisible())
        return;
    raise();
    activateWindow();
}

bool TReminderForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Activating this window, by a click for instance, could put it over an open modal window;
        // the monitor brings that one to the front again.
        if (const TModalFormMonitor* monitor = TModalFormMonitor::GetInstance())
            monitor->BringActiveModalToFront();
    }
    // The base class handles the event first. Were the moved attribute set before that, the first
    // showing would already count as placed.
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
    // The object lives on with its entries and stays registered with TReminder, so announcements
    // still reach it while it is hidden.
    hide();
}
