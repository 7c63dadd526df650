#pragma once

#include "DeferredRows.h"
#include "Field.h"
#include "FieldDefs.h"
#include "RowStore.h"
#include "RowView.h"

#include <QFlags>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TFilterExpression;
class TRowStore;
class TSortOrder;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// Kept for callers that save and restore a filter's state. Text in a filter is always compared
// ignoring case, and "=" never compares partially (LIKE does), so neither option changes a result.
enum TFilterOption { foCaseInsensitive = 0x1, foNoPartialCompare = 0x2 };
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFilterOptions)

// Opaque key of a row, valid while the data set keeps its rows (across filter, sort and changes to
// other rows) and invalid once they are reloaded. The empty text is no bookmark.
using TBookmark = QString;

using TDataSetNotifyEvent = std::function<void(TDataSet&)>;
using TFilterRecordEvent = std::function<void(TDataSet&, bool& accept)>;

// The data set's events, each one replaceable handler; an empty function means none.
struct TDataSetEvents {
    TDataSetNotifyEvent BeforeEdit;
    TDataSetNotifyEvent AfterEdit;
    TDataSetNotifyEvent BeforeInsert;
    TDataSetNotifyEvent AfterInsert;
    TDataSetNotifyEvent OnNewRecord;
    TDataSetNotifyEvent BeforePost;
    TDataSetNotifyEvent AfterPost;
    TDataSetNotifyEvent BeforeCancel;
    TDataSetNotifyEvent AfterCancel;
    TDataSetNotifyEvent BeforeDelete;
    TDataSetNotifyEvent AfterDelete;
    TDataSetNotifyEvent BeforeScroll;
    TDataSetNotifyEvent AfterScroll;
};

// The visible rows of a data set at one moment, for a control that must still know them after
// they changed, until it has caught up. Holding one costs nothing while the rows stay as they are.
class TRowsSnapshot
{
public:
    int Count() const { return slots_ ? static_cast<int>(slots_->size()) : 0; }
    // The identity TDataSet::RowIdAt gave the row at index then; 0 outside the rows.
    quint64 RowIdAt(int index) const
    {
        return index >= 0 && index < Count()
            ? RowId(generation_, static_cast<int>((*slots_)[static_cast<size_t>(index)]))
            : 0;
    }

private:
    friend class TDataSet;
    static quint64 RowId(quint64 generation, int slot)
    {
        return ((generation & 0xffffffffU) << 32) | static_cast<quint64>(slot + 1);
    }

    std::shared_ptr<const TRowView::SlotList> slots_;
    quint64 generation_ = 0;
};

enum TRowChangeKind { rckInsert, rckUpdate, rckDelete };

// A posted or deleted row, handed to ApplyRowChange before the data set takes it over: a view of the
// data set's own values, valid while ApplyRowChange runs (a post would otherwise copy every row).
struct TRowChange {
    TRowChangeKind Kind;
    // The row as read or last posted; all Null for an insert, and maybe wider. A delete, written by the row's
    // key, leaves the columns read later (TDeferredColumns) Null where the row was not asked for them.
    const std::vector<QVariant>& OldValues;
    // The row as it is to be; the same as OldValues for a delete.
    const std::vector<QVariant>& NewValues;
    // Columns given a value since Edit or Insert (also when the value is the old one).
    const std::vector<bool>& Assigned;

    // True when the column's new value differs from its old one (type and value).
    bool Changed(int column) const;
};

// An in-memory data set: rows held by column, a cursor over the rows that pass the client filter
// in client-sort order, edit states, bookmarks, Locate and events. Created empty and inactive;
// CreateDataSet opens it on FieldDefs, LoadRows fills it from outside rows. Derived data sets
// write row changes back by overriding WritesRowChanges and ApplyRowChange; a read-only one is SetReadOnly.
// The filter and the sort are applied when they are set and when rows are loaded; a row posted in
// between keeps its place (an inserted one where it was inserted) until they are applied again.
class TDataSet
{
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // ---- structure and life
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    // Takes the field definitions of another data set; raises when this one is open.
    void CopyStructure(const TDataSet& source);
    // Opens with no rows on FieldDefs; raises when there are none.
    void CreateDataSet();
    // Replaces structure and rows: the definitions are taken, fill appends the rows (see
    // TRowStore) and the data set opens on them at the first row, the filter and sort texts bound
    // to the new columns. No edit event fires, only AfterScroll when there are rows; bookmarks of
    // the rows before are invalid afterwards. When fill raises, or the filter or sort text names a
    // column that is gone, the data set stays closed.
    // Fields keep their identity (and handlers) when the definitions are the same as before.
    // Deferred columns, left Null by fill, are read a row at a time as the current row or ValueAt
    // asks for them, and for every row at once before anything needs them over many rows: a sort or
    // search on one of them, a filter, a scan that reads them row by row. An edit or delete reads its
    // own row only.
    void LoadRows(
        const TFieldDefs& defs, const std::function<void(TRowStore&)>& fill, TDeferredColumns deferred = {});
    // Drops the rows; a pending edit is discarded.
    void Close();
    bool Active() const { return state_ != dsInactive; }
    TDataSetState State() const { return state_; }

    // A read-only data set refuses Edit, Insert, Append and Delete.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    bool CanModify() const { return Active() && !readOnly_; }

    // ---- fields
    TFields& Fields() { return fields_; }
    const TFields& Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField* FieldByName(const QString& name) const { return fields_.FieldByName(name); }
    TField* FindField(const QString& name) const { return fields_.FindField(name); }

    // ---- cursor over the visible rows. A move first posts a modified edit, else cancels it.
    void First();
    void Last();
    void Next()
    {
        if (!StepForward())
            StepWithChecks().Take();
    }
    void Prior();
    // Moves up to distance rows (negative: backwards); answers how many rows it moved.
    int MoveBy(int distance);
    // Bof: First was called, or a move ran past the first row; Eof: Last was called, or a move
    // ran past the last row. Both are set on an empty data set.
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    // Position of the current row among the visible rows, from 1; 0 when there is none (empty, or
    // inserting). SetRecNo moves there.
    int RecNo() const;
    void SetRecNo(int value);
    // Number of visible rows, the row being inserted excluded.
    int RecordCount() const;
    bool IsEmpty() const;

    // ---- editing
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modified_; }
    // The values the fields read while a row is edited or inserted, one per column; a column not set
    // since an Insert holds an invalid QVariant.
    const std::vector<QVariant>& EditedValues() const
    {
        QR_ASSERT(ReadsFromBuffer());
        return buffer_;
    }
    void SetModified(bool value) { modified_ = value; }
    // Posts a modified edit, else cancels it; nothing in browse state.
    void CheckBrowseMode();

    // ---- bookmarks
    TBookmark GetBookmark() const;
    // True when the row of the bookmark exists and is visible.
    bool BookmarkValid(const TBookmark& bookmark) const;
    // Raises EDatabaseError when the bookmark is not valid.
    void GotoBookmark(const TBookmark& bookmark);
    // -1, 0 or 1 by the rows' order; an empty or stale bookmark sorts before every row.
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // ---- rows by position, without moving the cursor, for controls that show many rows at once
    // Changes whenever the visible rows change in number or order: loading, closing, filter, sort,
    // a posted insert, a delete. Cursor moves and posted edits of a row leave it as it is.
    quint64 RowsVersion() const;
    // The value of a column in the visible row at index (from 0); the row being edited shows its
    // pending values. Null outside the visible rows or the columns, and for a deferred value that
    // cannot be read (its file was closed): controls read here while they paint.
    QVariant ValueAt(int index, int column) const;
    // An identity of the visible row at index, kept while the data set keeps its rows (across
    // filter, sort and changes to other rows) and never given to another row; 0 when there is none.
    quint64 RowIdAt(int index) const;
    // Index among the visible rows of the row with that identity, or -1.
    int IndexOfRowId(quint64 rowId) const;
    // The visible rows as they are now; empty when closed.
    TRowsSnapshot VisibleRows() const;
    TBookmark BookmarkAt(int index) const;

    // ---- search
    // Moves to the first visible row whose fields (names separated by ";") equal the values (one
    // value, or a QVariantList of one per field). Answers false and stays when there is none.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {});
    // The value of resultFields (a QVariantList for several) in the first visible row with those
    // key values, without moving; Null when there is none.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) const;

    // ---- client filter
    const QString& Filter() const { return filterText_; }
    // Raises EDatabaseError, keeping the previous filter, when the text is malformed.
    void SetFilter(const QString& text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool value);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFilterOptions value) { filterOptions_ = value; }
    const TFilterRecordEvent& OnFilterRecord() const { return onFilterRecord_; }
    void SetOnFilterRecord(TFilterRecordEvent handler);
    // Move to the first, next, last or previous visible row that meets the filter (its text and
    // OnFilterRecord), whether or not Filtered is set; answer false and stay when there is none.
    bool FindFirst();
    bool FindNext();
    bool FindLast();
    bool FindPrior();

    // ---- client sort: "F1 [ASC|DESC], F2 ..." (empty: the order of loading). Stable; Null before
    // every value; text compared by TTextCompare. The current row stays current.
    const QString& Sort() const { return sortText_; }
    void SetSort(const QString& text);

    // ---- controls (data sources)
    // Counted: data sources hear nothing until as many EnableControls have followed; then they
    // hear one data change (and a state change when the state differs).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    TDataSetEvents& Events() { return events_; }
    const TDataSetEvents& Events() const { return events_; }

protected:
    // Whether posts and deletes are handed to ApplyRowChange. The in-memory data set keeps its changes
    // to itself and says no, so that its posts copy no row as it was; one that writes says yes while it
    // can write.
    virtual bool WritesRowChanges() const { return false; }
    // Writes a posted insert or update, or a delete, to where the rows come from. Runs, while
    // WritesRowChanges, inside Post and Delete after the Before event; raising refuses the change and
    // leaves the row and the state as they were.
    virtual void ApplyRowChange(const TRowChange& change);

private:
    friend class TField;
    friend class TDataSource;

    // Where the current row's values are read from.
    int CurrentSlot() const;
    bool ReadsFromBuffer() const { return state_ == dsEdit || state_ == dsInsert; }
    // The step of a scan that needs no checks or notices: browsing, with a next visible row, and
    // nobody to tell but an AfterScroll handler (a record object following its rows), which hears of
    // the step as after MoveBy. False, without moving, in every other case.
    bool StepForward()
    {
        if (state_ != dsBrowse || probeSlot_ >= 0 || deferred_ || unstoredSlot_ >= 0
            || cursor_ + 1 >= view_.VisibleCount() || events_.BeforeScroll || disableCount_ > 0
            || !dataSources_.empty())
            return false;
        ++cursor_;
        bof_ = false;
        eof_ = false;
        storedSlot_ = view_.VisibleSlot(cursor_);
        if (events_.AfterScroll)
            FireAfterStep().Take();
        return true;
    }
    // StepForward's AfterScroll notice, out of line, handing back what the handler raises (see
    // TColdResult).
    [[gnu::cold, gnu::noinline]] TColdResult<bool> FireAfterStep() noexcept;
    // Next when StepForward cannot take the step: MoveBy(1), kept cold and out of line, handing
    // back what it raises (see TColdResult).
    [[gnu::cold, gnu::noinline]] TColdResult<int> StepWithChecks() noexcept;
    // Brings storedSlot_ up to date after the state, the cursor, the rows or the probed row changed.
    void SyncStoredRow();
    QVariant FieldValue(int index) const;
    // The value of a column in a stored row, a deferred column's read if need be.
    QVariant StoredValue(int column, int slot) const;
    // Gives the deferred columns their values in every row; nothing when none are left.
    void ReadDeferredColumns();
    // The same when any of the columns is deferred. Const for the searches: it changes no value the
    // data set answers.
    void ReadDeferredColumns(const std::vector<int>& columns) const;
    // The column's value in the row being edited, as SetFieldValue converted it to the column's type;
    // nullptr when no row is being edited.
    const QVariant* EditedValue(int index) const
    {
        return probeSlot_ < 0 && ReadsFromBuffer() ? &buffer_[static_cast<size_t>(index)] : nullptr;
    }
    QVariant FieldOldValue(int index) const;
    void SetFieldValue(TField& field, const QVariant& converted);
    // Puts a value converted to the field's type into its place in the buffer; raises, leaving the
    // place as it was, when it does not convert.
    static void PutConverted(QVariant& place, const TField& field, const QVariant& value);
    // The same, then asks the field's OnValidate, which puts the value before back when it raises.
    static void PutValidated(QVariant& place, TField& field, const QVariant& value);

    void CheckActive() const;
    void CheckCanModify() const;
    void Open(std::unique_ptr<TRowStore> store);
    void RebuildFields(const TFieldDefs& defs);
    // Points the fields at the store's columns and their arrays; again after a write may have moved an
    // array (an appended row) or given a column entries.
    void BindFields();
    // Asks OnFilterRecord about one row.
    bool AcceptedByHandler(int slot);
    // The order of the visible rows: none while the sort names no field.
    TRowView::SlotOrder VisibleOrder();
    // The filter that decides the visible rows: none unless Filtered.
    TRowView::SlotFilter VisibleFilter();
    void Refilter();
    void BeginInsert(bool append);
    void DiscardEdit();
    // Ends a post of the row at slot, leaving the buffer holding the row as the store now gives it.
    void KeepPostedRow(int slot);
    // The store, which takes a posted row it has not taken yet first (see unstoredSlot_): every use of
    // its rows goes through here.
    TRowStore& Store()
    {
        StoreUnstoredRow();
        return MadeStore();
    }
    const TRowStore& Store() const
    {
        StoreUnstoredRow();
        return MadeStore();
    }
    // The store as it is, made first for a data set opened without rows: one made for a new record
    // mostly never stores a row (see unstoredSlot_), and making and freeing its columns cost a twentieth of
    // the save. Const for the reads: making it changes no value the data set answers.
    TRowStore& MadeStore() const
    {
        if (!store_)
            const_cast<TDataSet*>(this)->MakeStore();
        return *store_;
    }
    void MakeStore();
    // Appends the row the buffer holds for unstoredSlot_ to the store; nothing when there is none.
    // Const for the reads that find the row missing: it changes no value the data set answers.
    void StoreUnstoredRow() const
    {
        if (unstoredSlot_ >= 0)
            const_cast<TDataSet*>(this)->AppendUnstoredRow();
    }
    void AppendUnstoredRow();
    // The values of a stored row as it holds them: a deferred column's held value, else the store's,
    // which is Null for a value not read yet.
    std::vector<QVariant> StoredValues(int slot) const;
    // The same into values, whose places are reused; all Null without a row (slot -1).
    void ReadStoredValues(int slot, std::vector<QVariant>& values) const;
    // Puts a posted value where the row's value is read from.
    void StoreValue(int column, int slot, const QVariant& value);
    // A row of Nulls at least as wide as the store: the old values of every inserted row.
    const std::vector<QVariant>& NullRow() const;
    void SetState(TDataSetState state);
    void MoveTo(int visibleIndex, bool bof, bool eof);
    bool FindMatch(int from, int step);
    int IndexOfMatch(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) const;
    int BookmarkSlot(const TBookmark& bookmark) const;

    void Fire(const TDataSetNotifyEvent& event);
    void NotifyDataChanged(TField* field);
    void NotifyStateChanged();
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);

    TFieldDefs fieldDefs_;
    TFields fields_;
    // Null while an open data set has had no row (see MadeStore).
    std::unique_ptr<TRowStore> store_;
    // The store's columns not yet read for every row; null when there are none. While there are,
    // fields read the current row through FieldValue (storedSlot_ stays -1).
    std::unique_ptr<TDeferredRows> deferred_;
    TRowView view_;
    quint64 generation_ = 0;
    TDataSetState state_ = dsInactive;
    bool readOnly_ = false;

    int cursor_ = 0; // index into the visible rows
    bool bof_ = true;
    bool eof_ = true;
    int probeSlot_ = -1; // the row OnFilterRecord is asked about
    // The row whose values the fields read straight from the store: the current row while it is
    // browsed, or the row OnFilterRecord is asked about; -1 while values come from the edit buffer
    // or there is no row, so one test tells a field whether the store answers.
    int storedSlot_ = -1;

    // The row being edited or inserted.
    std::vector<QVariant> buffer_;
    std::vector<bool> assigned_;
    bool modified_ = false;
    int insertAt_ = 0; // visible index the inserted row will take
    // The row the buffer holds as stored since its post, which an Edit takes without reading it
    // again (a save edits its row again after every post); -1 when the buffer holds no row.
    int postedSlot_ = -1;
    // The slot of a posted insert that the store has not taken yet, -1 when there is none: the buffer
    // holds the row's values as posted, and the store appends them when its rows are first used or
    // before the buffer changes. A save posts its new row and edits it again at once, and the data set
    // made for one new record mostly goes without its rows being read, while appending the row to its
    // empty store cost a tenth of the save. Fields read through FieldValue meanwhile (storedSlot_
    // stays -1).
    int unstoredSlot_ = -1;

    QString filterText_;
    std::unique_ptr<TFilterExpression> filter_;
    bool filtered_ = false;
    TFilterOptions filterOptions_;
    TFilterRecordEvent onFilterRecord_;

    QString sortText_;
    std::unique_ptr<TSortOrder> sort_;

    int disableCount_ = 0;
    bool dataChangedWhileDisabled_ = false;
    TDataSetState stateWhenDisabled_ = dsInactive;
    std::vector<TDataSource*> dataSources_;

    TDataSetEvents events_;
};
