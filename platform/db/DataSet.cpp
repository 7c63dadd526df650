#include "DataSet.h"

#include "DataSetFilter.h"
#include "DataSetSort.h"
#include "DataSource.h"
#include "DatabaseError.h"
#include "FieldValue.h"
#include "RowStore.h"
#include "RowView.h"

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <utility>

namespace
{

// Every load gets a number of its own, so bookmarks of earlier rows and of other data sets fail.
std::atomic<quint64> nextGeneration {1};

} // namespace

bool TRowChange::Changed(int column) const
{
    const QVariant& oldValue = OldValues[static_cast<size_t>(column)];
    const QVariant& newValue = NewValues[static_cast<size_t>(column)];
    if (oldValue.isNull() != newValue.isNull())
        return true;
    return !oldValue.isNull() && (oldValue.typeId() != newValue.typeId() || oldValue != newValue);
}

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    for (TDataSource* source : dataSources_)
        source->dataSet_ = nullptr;
}

// ---- structure and life

void TDataSet::CopyStructure(const TDataSet& source)
{
    if (Active())
        throw EDatabaseError(TDBErrorText::DataSetOpen());
    fieldDefs_ = source.fieldDefs_;
}

void TDataSet::CreateDataSet()
{
    if (fieldDefs_.Count() == 0)
        throw EDatabaseError(TDBErrorText::NoFieldDefs());
    LoadRows(fieldDefs_, {});
}

void TDataSet::LoadRows(
    const TFieldDefs& defs, const std::function<void(TRowStore&)>& fill, TDeferredColumns deferred)
{
    TFieldDefs newDefs = defs; // defs may be our own, which Close keeps but Open replaces
    Close();
    // Without rows, the store is made when the first one comes (see MadeStore).
    std::unique_ptr<TRowStore> store;
    if (fill || !deferred.Columns.empty())
        store = std::make_unique<TRowStore>(newDefs);
    if (fill) {
        fill(*store);
        store->CompleteRows();
    }
    fieldDefs_ = std::move(newDefs);
    RebuildFields(fieldDefs_);
    deferred_ = deferred.Columns.empty()
        ? nullptr
        : std::make_unique<TDeferredRows>(std::move(deferred), store->ColumnCount(), store->SlotCount());
    Open(std::move(store));
}

void TDataSet::RebuildFields(const TFieldDefs& defs)
{
    bool same = fields_.Count() == defs.Count();
    for (int i = 0; same && i < defs.Count(); ++i) {
        const TField& field = *fields_[i];
        same = field.FieldName() == defs.Items(i).Name() && field.DataType() == defs.Items(i).DataType()
            && field.Size() == defs.Items(i).Size() && field.Required() == defs.Items(i).Required();
    }
    if (same)
        return;
    fields_.Rebuild(defs, *this);
}

void TDataSet::Open(std::unique_ptr<TRowStore> store)
{
    // Filter and sort texts given while closed are bound now; a bad one keeps the data set closed.
    std::unique_ptr<TFilterExpression> filter;
    if (!filterText_.trimmed().isEmpty())
        filter = std::make_unique<TFilterExpression>(filterText_, fieldDefs_);
    auto sort = sortText_.trimmed().isEmpty() ? nullptr : std::make_unique<TSortOrder>(sortText_, fieldDefs_);

    store_ = std::move(store);
    if (store_)
        BindFields();
    filter_ = std::move(filter);
    sort_ = std::move(sort);
    generation_ = nextGeneration++;
    view_.Reset(store_ ? store_->SlotCount() : 0);
    SetState(dsBrowse);
    view_.Arrange(VisibleOrder(), VisibleFilter());
    MoveTo(0, true, view_.VisibleCount() == 0);
    NotifyDataChanged(nullptr);
    if (!IsEmpty())
        Fire(events_.AfterScroll);
}

void TDataSet::MakeStore()
{
    store_ = std::make_unique<TRowStore>(fieldDefs_);
    BindFields();
}

void TDataSet::BindFields()
{
    for (int i = 0; i < fields_.Count(); ++i)
        fields_[i]->BindColumn(store_->ColumnAt(i));
}

void TDataSet::Close()
{
    if (!Active())
        return;
    unstoredSlot_ = -1; // it goes with the store
    DiscardEdit();
    store_.reset();
    deferred_.reset();
    filter_.reset();
    sort_.reset();
    view_.Reset(0);
    MoveTo(0, true, true);
    SetState(dsInactive);
    NotifyDataChanged(nullptr);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(TDBErrorText::DataSetClosed());
}

void TDataSet::CheckCanModify() const
{
    CheckActive();
    if (readOnly_)
        throw EDatabaseError(TDBErrorText::DataSetReadOnly());
}

void TDataSet::SetState(TDataSetState state)
{
    const bool changed = state_ != state;
    state_ = state;
    SyncStoredRow();
    if (changed)
        NotifyStateChanged();
}

// ---- field values

int TDataSet::CurrentSlot() const
{
    if (probeSlot_ >= 0)
        return probeSlot_;
    if (state_ == dsInsert || state_ == dsInactive || view_.VisibleCount() == 0)
        return -1;
    return view_.VisibleSlot(cursor_);
}

void TDataSet::SyncStoredRow()
{
    if (deferred_ || unstoredSlot_ >= 0)
        storedSlot_ = -1;
    else if (probeSlot_ >= 0)
        storedSlot_ = probeSlot_;
    else
        storedSlot_ = state_ == dsBrowse && cursor_ < view_.VisibleCount() ? view_.VisibleSlot(cursor_) : -1;
}

QVariant TDataSet::FieldValue(int index) const
{
    CheckActive();
    if (probeSlot_ < 0 && ReadsFromBuffer())
        return buffer_[static_cast<size_t>(index)];
    const int slot = CurrentSlot();
    return slot >= 0 ? StoredValue(index, slot) : QVariant();
}

QVariant TDataSet::FieldOldValue(int index) const
{
    CheckActive();
    const int slot = CurrentSlot();
    return slot >= 0 ? StoredValue(index, slot) : QVariant();
}

void TDataSet::SetFieldValue(TField& field, const QVariant& value)
{
    CheckActive();
    if (!ReadsFromBuffer() || probeSlot_ >= 0)
        throw EDatabaseError(TDBErrorText::NotEditing());
    if (field.ReadOnly())
        throw EDatabaseError(TDBErrorText::FieldReadOnly(field.FieldName()));
    const auto index = static_cast<size_t>(field.Index());
    StoreUnstoredRow(); // the buffer is about to change
    QVariant& place = buffer_[index];
    const QVariant before = field.OnChange() ? place : QVariant();
    if (field.OnValidate())
        PutValidated(place, field, value);
    else
        PutConverted(place, field, value);
    assigned_[index] = true;
    modified_ = true;
    if (field.OnChange()) {
        const TFieldNotifyEvent change = field.OnChange();
        const QVariant* outer = std::exchange(field.valueBeforeChange_, &before);
        const auto restore = qScopeGuard([&field, outer] { field.valueBeforeChange_ = outer; });
        change(field);
    }
    NotifyDataChanged(&field);
}

void TDataSet::PutConverted(QVariant& place, const TField& field, const QVariant& value)
{
    // A value the column holds as it is goes in without a converted copy: every field set passes here.
    if (TFieldValue::IsCanonical(value, field.DataType()))
        place = value;
    else
        place = TFieldValue::Convert(value, field.DataType(), field.FieldName());
}

void TDataSet::PutValidated(QVariant& place, TField& field, const QVariant& value)
{
    QVariant previous = place;
    PutConverted(place, field, value);
    try {
        const TFieldNotifyEvent validate = field.OnValidate();
        validate(field);
    } catch (...) {
        place = std::move(previous);
        throw;
    }
}

QVariant TDataSet::StoredValue(int column, int slot) const
{
    if (deferred_ && deferred_->Defers(column) && deferred_->Waits(slot)) {
        if (const QVariant* value = deferred_->Value(*store_, column, slot))
            return *value;
        ReadDeferredColumns({column});
    }
    return Store().Value(column, slot);
}

void TDataSet::ReadDeferredColumns()
{
    if (!deferred_)
        return;
    // Kept until every row has its values: a read that fails is tried again on the next use.
    deferred_->ReadAllIntoStore(*store_);
    deferred_.reset();
    BindFields();
    SyncStoredRow();
}

void TDataSet::ReadDeferredColumns(const std::vector<int>& columns) const
{
    if (deferred_ && deferred_->DefersAny(columns))
        const_cast<TDataSet*>(this)->ReadDeferredColumns();
}

std::vector<QVariant> TDataSet::StoredValues(int slot) const
{
    std::vector<QVariant> values;
    ReadStoredValues(slot, values);
    return values;
}

void TDataSet::ReadStoredValues(int slot, std::vector<QVariant>& values) const
{
    // Before values are written: they may be the buffer, which holds a row the store has not taken.
    const TRowStore& store = Store();
    values.resize(static_cast<size_t>(store.ColumnCount()));
    for (int column = 0; column < store.ColumnCount(); ++column) {
        QVariant& value = values[static_cast<size_t>(column)];
        // Two assignments, so that the store's value is moved in: chosen in one expression with the
        // held value, it would be const, and copied.
        if (const QVariant* held = slot >= 0 && deferred_ ? deferred_->Held(column, slot) : nullptr)
            value = *held;
        else
            value = slot >= 0 ? store.Value(column, slot) : QVariant();
    }
}

void TDataSet::StoreValue(int column, int slot, const QVariant& value)
{
    if (QVariant* held = deferred_ ? deferred_->Held(column, slot) : nullptr)
        *held = TFieldValue::IsNull(value) ? QVariant() : value;
    else
        Store().SetValue(column, slot, value);
}

const std::vector<QVariant>& TDataSet::NullRow() const
{
    // One for every data set of the thread: a data set is made for every new record, which would
    // make its own row of Nulls too.
    thread_local std::vector<QVariant> nulls;
    if (nulls.size() < static_cast<size_t>(fieldDefs_.Count()))
        nulls.resize(static_cast<size_t>(fieldDefs_.Count()));
    return nulls;
}

// ---- cursor

void TDataSet::MoveTo(int visibleIndex, bool bof, bool eof)
{
    cursor_ = std::clamp(visibleIndex, 0, std::max(0, view_.VisibleCount() - 1));
    bof_ = bof;
    eof_ = eof;
    SyncStoredRow();
}

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    Fire(events_.BeforeScroll);
    MoveTo(0, true, view_.VisibleCount() == 0);
    NotifyDataChanged(nullptr);
    Fire(events_.AfterScroll);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    Fire(events_.BeforeScroll);
    MoveTo(view_.VisibleCount() - 1, view_.VisibleCount() == 0, true);
    NotifyDataChanged(nullptr);
    Fire(events_.AfterScroll);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

TColdResult<int> TDataSet::StepWithChecks() noexcept
{
    return CatchInto<int>([this] { return MoveBy(1); });
}

TColdResult<bool> TDataSet::FireAfterStep() noexcept
{
    return CatchInto<bool>([this] {
        Fire(events_.AfterScroll);
        return true;
    });
}

int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    Fire(events_.BeforeScroll);
    if ((distance > 0 && eof_) || (distance < 0 && bof_) || distance == 0)
        return 0;
    int moved = 0;
    if (distance > 0) {
        moved = std::min(distance, view_.VisibleCount() - 1 - cursor_);
        MoveTo(cursor_ + moved, false, moved < distance);
    } else {
        moved = -std::min(-distance, cursor_);
        MoveTo(cursor_ + moved, moved > distance, false);
    }
    NotifyDataChanged(nullptr);
    Fire(events_.AfterScroll);
    return moved;
}

int TDataSet::RecNo() const
{
    return CurrentSlot() >= 0 ? cursor_ + 1 : 0;
}

void TDataSet::SetRecNo(int value)
{
    CheckActive();
    const int target = std::clamp(value, 1, std::max(1, view_.VisibleCount()));
    if (RecNo() != 0 && target != RecNo())
        MoveBy(target - RecNo());
}

int TDataSet::RecordCount() const
{
    return Active() ? view_.VisibleCount() : 0;
}

bool TDataSet::IsEmpty() const
{
    return RecordCount() == 0 && state_ != dsInsert;
}

// ---- editing

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (!ReadsFromBuffer())
        return;
    if (modified_)
        Post();
    else
        Cancel();
}

void TDataSet::Edit()
{
    CheckActive();
    if (ReadsFromBuffer())
        return;
    CheckCanModify();
    if (view_.VisibleCount() == 0) {
        Insert();
        return;
    }
    if (deferred_)
        deferred_->Hold(*store_, CurrentSlot());
    Fire(events_.BeforeEdit);
    // Read into the buffer's places: a save edits its row again after every post.
    if (CurrentSlot() != postedSlot_)
        ReadStoredValues(CurrentSlot(), buffer_);
    postedSlot_ = -1;
    assigned_.assign(buffer_.size(), false);
    modified_ = false;
    SetState(dsEdit);
    NotifyDataChanged(nullptr);
    Fire(events_.AfterEdit);
}

void TDataSet::Insert()
{
    BeginInsert(false);
}

void TDataSet::Append()
{
    BeginInsert(true);
}

void TDataSet::BeginInsert(bool append)
{
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    Fire(events_.BeforeInsert);
    Fire(events_.BeforeScroll);
    insertAt_ = append || view_.VisibleCount() == 0 ? view_.VisibleCount() : cursor_;
    // Every place unset (an invalid value): DiscardEdit ended every edit but a post.
    if (postedSlot_ >= 0)
        DiscardEdit();
    buffer_.resize(static_cast<size_t>(fieldDefs_.Count()));
    assigned_.assign(buffer_.size(), false);
    SetState(dsInsert);
    try {
        Fire(events_.OnNewRecord);
    } catch (...) {
        DiscardEdit();
        SetState(dsBrowse);
        throw;
    }
    // Defaults from OnNewRecord do not count as a change: moving away drops such a row.
    modified_ = false;
    NotifyDataChanged(nullptr);
    Fire(events_.AfterInsert);
    Fire(events_.AfterScroll);
}

void TDataSet::DiscardEdit()
{
    StoreUnstoredRow(); // before its values go
    // The values go and their places stay, unset: an import inserts row after row, and making and
    // dropping the place of every column for each row cost more than its few values.
    for (QVariant& value : buffer_) {
        if (TFieldValue::IsValid(value))
            value = QVariant();
    }
    assigned_.clear();
    modified_ = false;
    postedSlot_ = -1;
}

void TDataSet::AppendUnstoredRow()
{
    TRowStore& store = MadeStore();
    const int arraysChanged = store.ArraysChanged();
    const int slot = store.AppendRow(buffer_);
    QR_ASSERT(slot == unstoredSlot_);
    unstoredSlot_ = -1;
    if (store.ArraysChanged() != arraysChanged)
        BindFields();
    SyncStoredRow();
}

void TDataSet::KeepPostedRow(int slot)
{
    if (deferred_) {
        DiscardEdit(); // a deferred column's value is held apart from the store
        return;
    }
    // The store gives the buffer's values back as they are: each is unset, Null or its column's
    // canonical value (SetFieldValue converts), which the store keeps as it is.
    assigned_.clear();
    modified_ = false;
    postedSlot_ = slot;
}

void TDataSet::Post()
{
    CheckActive();
    if (!ReadsFromBuffer())
        return;
    Fire(events_.BeforePost);
    const bool inserting = state_ == dsInsert;
    const int slot = CurrentSlot();
    if (WritesRowChanges()) {
        const std::vector<QVariant> stored = inserting ? std::vector<QVariant>() : StoredValues(slot);
        ApplyRowChange(TRowChange {
            inserting ? rckInsert : rckUpdate, inserting ? NullRow() : stored, buffer_, assigned_});
    }
    int target = slot;
    if (inserting) {
        // The store takes the new row when it is first used (see unstoredSlot_); no deferred column
        // holds a value of it, so with deferred columns the store takes it whole at once.
        StoreUnstoredRow();
        target = store_ ? store_->SlotCount() : 0; // a store not made yet holds no row
        unstoredSlot_ = target;
        if (deferred_)
            AppendUnstoredRow();
        cursor_ = view_.InsertAt(insertAt_, target);
    } else {
        TRowStore& store = Store();
        const int arraysChanged = store.ArraysChanged();
        // A column given no value holds what Edit read from the stored row.
        for (int column = 0; column < store.ColumnCount(); ++column) {
            if (assigned_[static_cast<size_t>(column)])
                StoreValue(column, target, buffer_[static_cast<size_t>(column)]);
        }
        if (store.ArraysChanged() != arraysChanged)
            BindFields();
    }
    KeepPostedRow(target);
    bof_ = false;
    eof_ = false;
    SetState(dsBrowse);
    NotifyDataChanged(nullptr);
    Fire(events_.AfterPost);
}

void TDataSet::Cancel()
{
    CheckActive();
    if (!ReadsFromBuffer())
        return;
    const bool inserting = state_ == dsInsert;
    Fire(events_.BeforeCancel);
    if (inserting)
        Fire(events_.BeforeScroll);
    DiscardEdit();
    SetState(dsBrowse);
    if (inserting)
        MoveTo(cursor_, view_.VisibleCount() == 0, view_.VisibleCount() == 0);
    NotifyDataChanged(nullptr);
    Fire(events_.AfterCancel);
    if (inserting)
        Fire(events_.AfterScroll);
}

void TDataSet::Delete()
{
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (view_.VisibleCount() == 0)
        throw EDatabaseError(TDBErrorText::DataSetEmpty());
    CheckCanModify();
    Fire(events_.BeforeDelete);
    Fire(events_.BeforeScroll);
    const int slot = CurrentSlot();
    if (WritesRowChanges()) {
        const std::vector<QVariant> values = StoredValues(slot);
        ApplyRowChange(TRowChange {rckDelete, values, values, std::vector<bool>(values.size(), false)});
    }
    view_.Remove(slot);
    Store().ReleaseRow(slot);
    if (deferred_)
        deferred_->Forget(slot);
    DiscardEdit();
    SetState(dsBrowse);
    const bool empty = view_.VisibleCount() == 0;
    MoveTo(cursor_, empty, empty);
    NotifyDataChanged(nullptr);
    Fire(events_.AfterDelete);
    Fire(events_.AfterScroll);
}

void TDataSet::ApplyRowChange(const TRowChange& /*change*/) { }

// ---- controls and events

void TDataSet::DisableControls()
{
    if (disableCount_++ == 0) {
        dataChangedWhileDisabled_ = false;
        stateWhenDisabled_ = state_;
    }
}

void TDataSet::EnableControls()
{
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    if (state_ != stateWhenDisabled_)
        NotifyStateChanged();
    if (dataChangedWhileDisabled_ || state_ != stateWhenDisabled_)
        NotifyDataChanged(nullptr);
}

void TDataSet::Fire(const TDataSetNotifyEvent& event)
{
    if (!event)
        return;
    // A copy, so that a handler may replace itself while it runs.
    const TDataSetNotifyEvent handler = event;
    handler(*this);
}

void TDataSet::NotifyDataChanged(TField* field)
{
    if (ControlsDisabled()) {
        dataChangedWhileDisabled_ = true;
        return;
    }
    if (dataSources_.empty())
        return;
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_))
        emit source->DataChanged(field);
}

void TDataSet::NotifyStateChanged()
{
    if (ControlsDisabled())
        return;
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_))
        emit source->StateChanged();
}

void TDataSet::AddDataSource(TDataSource* source)
{
    dataSources_.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource* source)
{
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source), dataSources_.end());
}
