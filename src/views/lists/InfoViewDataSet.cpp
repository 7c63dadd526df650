/*
 * Holds the rows of a record list and keeps them in step with the records as notices of changes
 * arrive. The rows come from a query chosen by group, recycle bin or condition, and Accepts
 * applies the same choice in memory to records that change later. Opened must follow construction,
 * as it settles the sorting and whether the list is read-only. Changes end in ListChanged, which
 * runs the handlers at once or, during a bulk change, once at the end. Searching and filtering
 * share one sub-filter. The navigation methods move the cursor to find a neighbour: the questions
 * put it back, the moves leave it there.
 */
#include "lists/InfoViewDataSet.h"

#include "KoDataGatewayBase.h"
#include "dialogs/qrDataChecker.h"
#include "qrDomainNotificationMgr.h"
#include "qrFormat.h"
#include "records/Folder.h"
#include "records/FolderUtils.h"
#include "records/InfoClassRegistry.h"
#include "records/InfoObjectBase.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoTypeMgr.h"

#include <QScopeGuard>

#include <utility>

namespace
{

TInfoClassRegistry<TInfoViewDataSetClass>& DataSetClasses()
{
    // Built on the first call, so registrations made during static initialization do not depend on
    // the order of the source files.
    static TInfoClassRegistry<TInfoViewDataSetClass> registry;
    return registry;
}

TqrConnectionBase& ListConnection()
{
    return TKoDataGateway::GetConnection();
}

} // namespace

// With controls disabled and the set's events off, pending changes are applied or dropped silently
// and the cursor comes back to its row afterwards, also on failure.
class TInfoViewDataSet::TNavigationBracket
{
public:
    explicit TNavigationBracket(TInfoViewDataSet& dataSet)
        : dataSet_(dataSet)
        , disabled_(dataSet.DataSet())
    {
        // Pending changes are settled first, with the events still on. The bookmark is saved last,
        // so it marks the row where the cursor stands after that.
        dataSet_.ApplyOrCancelChanges();
        dataSet_.SetEventsEnabled(false);
        dataSet_.SaveBookmark();
    }
    ~TNavigationBracket()
    {
        // The destructor's body runs before its members are destroyed, so the cursor is back in
        // place with the events off and the controls still disabled.
        dataSet_.RestoreBookmark();
        dataSet_.SetEventsEnabled(true);
    }
    TNavigationBracket(const TNavigationBracket&) = delete;
    TNavigationBracket& operator=(const TNavigationBracket&) = delete;

private:
    TInfoViewDataSet& dataSet_;
    TDisabledControls disabled_;
};

// OpenSource runs before any member is set, so it works from the parameters alone. They must name
// a record class.
TInfoViewDataSet::TInfoViewDataSet(const TInfoViewDataSetParams& params)
    : TLiveDomainDataSet(OpenSource(params), *params.InfoClass, TDataEditorCheckRunner::Create(nullptr))
    , infoClass_(*params.InfoClass)
    , folderID_(params.FolderID)
    , includeSubFolders_(params.IncludeSubFolders)
    , subFolderIDs_(params.SubFolderIDs)
    , showAll_(params.ShowAll)
    , showDeleted_(params.ShowDeleted)
    , sortText_(params.SortText)
{
    ObserveGroupsAndBulkNotices(true);
}

// For a source opened elsewhere. Since the rows follow from no group, the accept function decides
// in Accepts which changed records belong to the list.
TInfoViewDataSet::TInfoViewDataSet(
    IDataSetSourcePtr source, const TInfoClass& infoClass, const QString& sortText, TAcceptFunc accept)
    : TLiveDomainDataSet(std::move(source), infoClass, TDataEditorCheckRunner::Create(nullptr))
    , infoClass_(infoClass)
    , sortText_(sortText)
    , accept_(std::move(accept))
{
    ObserveGroupsAndBulkNotices(true);
}

// The live data set stops observing the record class itself.
TInfoViewDataSet::~TInfoViewDataSet()
{
    // Withdraws what the constructor registered; a notice sent later would otherwise reach a
    // destroyed object.
    ObserveGroupsAndBulkNotices(false);
}

void TInfoViewDataSet::Opened(bool sortsInSQL)
{
    // The flag has to be set before ApplySort, which reads it. Rows sorted by the query are
    // already in order and need no sorting here.
    sortsInSQL_ = sortsInSQL;
    AfterCreate();
    if (!sortsInSQL_)
        ApplySort();
    SetReadOnly(showDeleted_);
}

QString TInfoViewDataSet::DefaultOrderBy(const TInfoClass& infoClass)
{
    // The result starts with a blank so that it can follow a condition; a class without an order
    // field gives an empty text.
    return infoClass.HasOrderField() ? QStringLiteral(" ORDER BY ") + infoClass.GetOrderFieldName()
                                     : QString();
}

IDataSetSourcePtr TInfoViewDataSet::OpenSource(const TInfoViewDataSetParams& params)
{
    QR_ASSERT(params.InfoClass != nullptr);
    const TInfoClass& infoClass = *params.InfoClass;
    // A sorting done in memory stays out of the query, which then uses the default order; Opened
    // sorts the rows afterwards.
    QString orderBy = params.SortsInSQL ? params.SortText : QString();
    if (orderBy.isEmpty())
        orderBy = DefaultOrderBy(infoClass);
    // The gateway's conditions end in a blank, after which the ORDER BY part goes.
    orderBy = orderBy.trimmed();
    const QString table = infoClass.GetTableName();
    const TQueryRead read(TQueryKind::Disconnected, params.FirstColumns);
    if (params.FolderID == NullInteger) {
        // Without a group, one of the two flags has to say which records are meant. If both are
        // set, ShowAll wins here as it does in Accepts.
        QR_ASSERT(params.ShowAll || params.ShowDeleted);
        return params.ShowAll ? TInfoObjectGateway::OpenUndeleted(table, read, orderBy)
                              : TInfoObjectGateway::OpenDeleted(table, read, orderBy);
    }
    const int infoTypeID = infoClass.GetInfoTypeID();
    if (params.IncludeSubFolders && !params.SubFolderIDs.isEmpty()) {
        // The default group with its subgroups stands for every undeleted record, so no group
        // condition is needed.
        if (TFolderUtils::IsDefaultFolder(infoTypeID, params.FolderID))
            return TInfoObjectGateway::OpenUndeleted(table, read, orderBy);
        // The group itself joins its subgroups: group 2 with subgroups 4 and 7 is read as 4, 7, 2.
        return TInfoObjectGateway::OpenInFolders(
            table, read, infoTypeID, params.SubFolderIDs + QList<int> {params.FolderID}, orderBy);
    }
    // This also serves a group whose subgroups are wanted but which has none.
    return TInfoObjectGateway::OpenInFolder(table, read, infoTypeID, params.FolderID, orderBy);
}

TInfoObject& TInfoViewDataSet::GetCurrentObject() const
{
    return CurrentAs<TInfoObject>();
}

// ---- sorting

void TInfoViewDataSet::ApplySort()
{
    // Unsorted in memory, the rows keep the query's default order, and a tree list then orders
    // siblings by their order column as records move, which a frozen client sort would not.
    const QString text = sortText_.isEmpty() && sortsInSQL_ ? DefaultOrderBy(infoClass_) : sortText_;
    // With an empty sort text and an order field, a query-sorted list gets the ORDER BY text of
    // that field, and a list sorted in memory gets an empty text.
    ListConnection().ApplySort(Source(), text, sortsInSQL_);
}

void TInfoViewDataSet::SetSortText(const QString& text)
{
    // The comparison ignores case, so the same sorting spelled differently neither sorts again nor
    // calls the handlers.
    if (text.compare(sortText_, Qt::CaseInsensitive) == 0)
        return;
    sortText_ = text;
    ApplySort();
    ListChanged();
}

void TInfoViewDataSet::AfterAppendRow()
{
    // A row added to a list sorted in memory has to be brought to its place. During a bulk change
    // that is noted and done once at the end, not once for each row.
    if (!sortText_.isEmpty() && !sortsInSQL_) {
        if (holdingListChanges_ > 0)
            sortHeld_ = true;
        else
            ApplySort();
    }
    ListChanged();
}

// ---- acceptance and following the notifications

bool TInfoViewDataSet::Accepts(TDomainObject& object)
{
    // Decides whether a changed record belongs to the list. The order of the tests mirrors
    // OpenSource: first the lists without a group, then the group and its subgroups.
    auto* record = dynamic_cast<TInfoObject*>(&object);
    QR_ASSERT(record != nullptr);
    if (folderID_ == NullInteger) {
        if (showAll_)
            return !record->GetDeletedFlag();
        if (showDeleted_)
            return record->GetDeletedFlag();
        if (record->GetDeletedFlag())
            return false;
        // With no rule to go by, a record belongs if it already has a row: updates keep it, but a
        // new record is not taken in.
        return accept_ ? accept_(*record) : TDomainDataSet::LocateByID(record->GetID());
    }
    if (record->GetDeletedFlag())
        return false;
    const TInfoFolders& folders = record->GetFolders();
    if (folders.ContainsID(folderID_))
        return true;
    // In a list of group 2 with subgroups 4 and 7, a record filed just in 7 belongs while
    // subgroups are included.
    return includeSubFolders_ && folders.ContainsAnyID(subFolderIDs_);
}

void TInfoViewDataSet::ObserveGroupsAndBulkNotices(bool active)
{
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    // The manager may not exist, for example when the destructor runs late; then there is nothing
    // to register with or withdraw from.
    if (!notifications)
        return;
    notifications->RegisterInsertObserver(this, TFolder::ClassType(), active);
    notifications->RegisterUpdateObserver(this, TFolder::ClassType(), active);
    notifications->RegisterDeleteObserver(this, TFolder::ClassType(), active);
    notifications->RegisterDeletedFlagObserver(this, DomainClass(), active);
    notifications->RegisterObjectsDeletedObserver(this, DomainClass(), active);
    notifications->RegisterUpdatesObserver(this, DomainClass(), active);
}

bool TInfoViewDataSet::IsOwnTypeFolder(TDomainObject& folder) const
{
    // The insert, update and delete notices bring records and groups alike, so the object's type
    // is tested before its record type.
    auto* typed = dynamic_cast<TFolder*>(&folder);
    return typed != nullptr && typed->GetInfoTypeID() == infoClass_.GetInfoTypeID();
}

// Keeps the list of subgroups current as groups are added, moved or deleted. The rows are not read
// again; the new IDs count from the next call of Accepts.
void TInfoViewDataSet::FollowFolder(TDomainObject& folder, bool deleted)
{
    if (!includeSubFolders_ || folderID_ == NullInteger || !IsOwnTypeFolder(folder))
        return;
    const int id = folder.GetID();
    const bool below = !deleted && TFolderUtils::IsSubFolderOf(infoClass_.GetInfoTypeID(), id, folderID_);
    // An ID is added once at most. A group moved elsewhere or deleted is no longer below and is
    // removed, which does nothing if it was not listed.
    if (below && !subFolderIDs_.contains(id))
        subFolderIDs_.append(id);
    else if (!below)
        subFolderIDs_.removeAll(id);
}

void TInfoViewDataSet::ObjectInserted(TDomainObject& object)
{
    // The base class handles the object first; FollowFolder then passes over everything that is
    // not a group of this record type.
    TLiveDomainDataSet::ObjectInserted(object);
    FollowFolder(object, false);
}

void TInfoViewDataSet::ObjectUpdated(TDomainObject& object)
{
    TLiveDomainDataSet::ObjectUpdated(object);
    FollowFolder(object, false);
}

void TInfoViewDataSet::ObjectDeleted(TDomainObject& object)
{
    TLiveDomainDataSet::ObjectDeleted(object);
    // Passing true skips the question of where the group lies and takes its ID out.
    FollowFolder(object, true);
}

void TInfoViewDataSet::DeletedFlagChanged(
    const TDomainClass& domainClass, const QList<int>& ids, bool deleted)
{
    // A list of undeleted records loses those that are deleted, and the recycle bin loses those
    // restored. Records that move the other way get no row here.
    if (&domainClass == &DomainClass() && deleted != showDeleted_)
        RemoveRows(ids);
}

void TInfoViewDataSet::ObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids)
{
    // Records purged for good leave both kinds of list, so the flag is not asked.
    if (&domainClass == &DomainClass())
        RemoveRows(ids);
}

void TInfoViewDataSet::ObjectsUpdated(const TDomainClass& domainClass, const TUpdatedRecords& records)
{
    if (&domainClass != &DomainClass())
        return;
    // Each record is treated like a single update, but 50 records cause one sorting and one call
    // of the handlers at most.
    HoldingListChanges(
        [this, &records] { records.ForEach([this](TDomainObject& record) { ObjectUpdated(record); }); });
}

void TInfoViewDataSet::HoldingListChanges(const std::function<void()>& change)
{
    // A counter, not a flag, because holds may be nested; just the outermost one sorts and tells
    // at its end.
    ++holdingListChanges_;
    const auto tell = qScopeGuard([this] {
        if (--holdingListChanges_ > 0)
            return;
        // Sorting comes before telling, so the handlers see the rows in order. Each flag is
        // cleared before its action runs, so a change raised by the action is not lost.
        if (std::exchange(sortHeld_, false))
            ApplySort();
        if (std::exchange(listChangeHeld_, false))
            ListChanged();
    });
    // Declared after the guard and so destroyed before it: the controls are enabled again by the
    // time the rows are sorted and the handlers run.
    const TDisabledControls disabled(DataSet());
    change();
}

void TInfoViewDataSet::RemoveRows(const QList<int>& ids)
{
    // Posting the edit into the list alone would show it saved when it is not.
    ApplyOrCancelChanges();
    TDataSet& dataSet = DataSet();
    TDisabledControls disabled(dataSet);
    SaveBookmark();
    const bool filtered = dataSet.Filtered();
    // Runs before the controls are enabled again, so they do not show the unfiltered rows. The
    // filter is put back first, then the cursor.
    const auto restore = qScopeGuard([&] {
        dataSet.SetFiltered(filtered);
        RestoreBookmark();
    });
    // Rows hidden by the filter have to go as well, and they are looked for with the filter off.
    dataSet.SetFiltered(false);
    for (const int id : ids) {
        // Notices may name records that this list does not hold; those are skipped.
        if (LocateByID(id))
            RemoveCurrentRow();
    }
}

// ---- list changes

void TInfoViewDataSet::ListChanged()
{
    if (holdingListChanges_ > 0) {
        // However many changes come during a hold, one flag remembers them, and HoldingListChanges
        // calls the handlers once.
        listChangeHeld_ = true;
        return;
    }
    listChangedHandlers_.Run(*this);
}

void TInfoViewDataSet::AfterFilterChange()
{
    TLiveDomainDataSet::AfterFilterChange();
    // Searching switches the filter off and on for its own purposes. The methods that raise
    // locating_ decide themselves whether the list has changed.
    if (locating_ == 0)
        ListChanged();
}

void TInfoViewDataSet::DoAfterPost(TDataSet& dataSet)
{
    TLiveDomainDataSet::DoAfterPost(dataSet);
    ListChanged();
}

void TInfoViewDataSet::DoAfterDelete(TDataSet& dataSet)
{
    TLiveDomainDataSet::DoAfterDelete(dataSet);
    ListChanged();
}

IInfoRecordNavigator::THandlerID TInfoViewDataSet::AddListChangedHandler(TListChangedHandler handler)
{
    // The returned ID is needed to remove the handler again, which must happen before whatever the
    // handler refers to is gone.
    return listChangedHandlers_.Add(std::move(handler));
}

void TInfoViewDataSet::RemoveListChangedHandler(THandlerID id)
{
    listChangedHandlers_.Remove(id);
}

// ---- locate and filter

QString TInfoViewDataSet::LocateCondition(const QString& text) const
{
    TqrConnectionBase& connection = ListConnection();
    // Bracketed, because the list's LIKE reads a doubled wildcard as two wildcards.
    const QString escaped = connection.EscapeLikePattern(text, TLikeEscapeStyle::Bracketed);
    const QString anyChars = connection.GetAnyCharsWildcard();
    // The name must begin with the text, while an abbreviation may follow any semicolon in its
    // field. With % as the wildcard, the text ab gives name LIKE 'ab%' OR abbreviation LIKE
    // '%;ab%'. The text is escaped before the wildcards are added, or they would be escaped too.
    QString condition = Format(QStringLiteral("%s LIKE %s"),
        {infoClass_.GetNameFieldName(), connection.StrToSQL(escaped + anyChars)});
    for (const QString& column : infoClass_.GetAbbrFieldNames()) {
        condition += Format(QStringLiteral(" OR %s LIKE %s"),
            {column, connection.StrToSQL(anyChars + QLatin1Char(';') + escaped + anyChars)});
    }
    return condition;
}

void TInfoViewDataSet::ApplyLocateOrFilter(TLocateOrFilterType kind, const QString& text)
{
    if (text.isEmpty()) {
        CancelLocateOrFilter();
        return;
    }
    const bool wasFiltered = GetFiltered();
    // Declared first and so run last, after the controls are enabled and locating_ is back. A
    // filter always tells the handlers; a search does so just when it has switched a filter off.
    const auto tell = qScopeGuard([&] {
        if (kind == loftFilter || (wasFiltered && !GetFiltered()))
            ListChanged();
    });
    ++locating_;
    const auto done = qScopeGuard([this] { --locating_; });
    TDisabledControls disabled(DataSet());
    LocateOrFilter(kind, LocateCondition(text));
}

// Both kinds keep their condition in the sub-filter: a filter shows the matching rows alone, a
// search leaves all rows and moves the cursor. What happens depends on whether the condition is
// new and whether a filter is on.
void TInfoViewDataSet::LocateOrFilter(TLocateOrFilterType kind, const QString& condition)
{
    const bool hasFilterBar = !Filter().isEmpty();
    const bool locate = kind == loftLocate;
    if (condition.compare(SubFilter(), Qt::CaseInsensitive) != 0) {
        SetSubFilter(condition);
        if (!locate)
            return;
        SetFiltered(false);
        FindFirstMatch();
    } else if (!locate) {
        // The same condition as before is simply switched on again.
        SetFiltered(true);
        return;
    } else if (GetFiltered()) {
        // The rows were filtered by this very condition, so the search shows all rows again and
        // starts at the first match.
        SetFiltered(false);
        FindFirstMatch();
    } else if (hasFilterBar || !FindNextMatch()) {
        FindFirstMatch();
    }
    // While the list has a filter of its own, the search condition does not stay behind as the
    // sub-filter.
    if (hasFilterBar)
        SetSubFilter(QString());
}

void TInfoViewDataSet::CancelLocateOrFilter()
{
    const bool wasFiltered = GetFiltered();
    ++locating_;
    {
        // The count goes back at the end of the inner block, also on failure. Meanwhile
        // AfterFilterChange stays quiet, so the handlers run once, and just if a filter was on.
        const auto done = qScopeGuard([this] { --locating_; });
        SetSubFilter(QString());
    }
    if (wasFiltered)
        ListChanged();
}

// ---- IInfoRecordNavigator

int TInfoViewDataSet::GetInfoTypeID() const
{
    return infoClass_.GetInfoTypeID();
}

bool TInfoViewDataSet::HasRowOtherThan(int id) const
{
    // The test for an empty set comes first, because the current object needs a row.
    return !DataSet().IsEmpty() && GetCurrentObject().GetID() != id;
}

bool TInfoViewDataSet::CanGoFirst(int id) const
{
    // The result is computed before the bracket closes, so it is about the first row, and the
    // cursor then returns to where it was.
    const TNavigationBracket bracket(Self());
    Self().First();
    return HasRowOtherThan(id);
}

bool TInfoViewDataSet::CanGoLast(int id) const
{
    const TNavigationBracket bracket(Self());
    Self().Last();
    return HasRowOtherThan(id);
}

bool TInfoViewDataSet::CanGoNext(int id) const
{
    {
        const TNavigationBracket bracket(Self());
        if (Self().LocateByID(id)) {
            Self().Next();
            // Stepping on from the last row sets Eof, which is read before the bracket puts the
            // cursor back.
            return !Eof();
        }
    }
    // The first bracket has closed by now, so CanGoFirst starts from the restored cursor. A record
    // not listed is treated as in GetNextID, which then goes to the first row.
    return CanGoFirst(id);
}

bool TInfoViewDataSet::CanGoPrior(int id) const
{
    {
        const TNavigationBracket bracket(Self());
        if (Self().LocateByID(id)) {
            Self().Prior();
            return !Bof();
        }
    }
    // The counterpart of GetPriorID, which goes to the last row for a record not listed.
    return CanGoLast(id);
}

int TInfoViewDataSet::GetFirstID(int /*id*/) const
{
    // Unlike the questions above, the move is meant to stay: no bracket is used, and the cursor
    // remains on the record whose ID is returned.
    Self().ApplyOrCancelChanges();
    Self().First();
    return GetCurrentObject().GetID();
}

int TInfoViewDataSet::GetLastID(int /*id*/) const
{
    Self().ApplyOrCancelChanges();
    Self().Last();
    return GetCurrentObject().GetID();
}

int TInfoViewDataSet::GetNextID(int id) const
{
    // Pending changes are settled before the cursor leaves the row they belong to.
    Self().ApplyOrCancelChanges();
    if (Self().LocateByID(id))
        Self().Next();
    else
        Self().First();
    return GetCurrentObject().GetID();
}

int TInfoViewDataSet::GetPriorID(int id) const
{
    Self().ApplyOrCancelChanges();
    // From the first row there is no prior one, so CanGoPrior is the way to tell a real step from
    // none.
    if (Self().LocateByID(id))
        Self().Prior();
    else
        Self().Last();
    return GetCurrentObject().GetID();
}

// ---- classes

std::unique_ptr<TInfoViewDataSet> TInfoViewDataSetClass::CreateFromCondition(
    const QString& condition, const TInfoClass& infoClass, const QString& sortText) const
{
    // The query gets the sorting just when the class sorts in SQL; the full sort text goes on to
    // the new data set in either case.
    const QString orderBy = SortsInSQL ? TDataSetSortInfo::StripOrderBy(sortText) : QString();
    IDataSetSourcePtr source = TKoDataGateway::OpenWhere(infoClass.GetTableName(),
        condition.isEmpty() ? QStringLiteral("1=1") : condition, TQueryKind::Disconnected,
        QStringLiteral("*"), orderBy);
    return CreateFromSource(std::move(source), infoClass, sortText, {});
}

void RegisterDataSetClass(const TInfoClass& infoClass, TInfoViewDataSetClass dataSetClass)
{
    DataSetClasses().Register(infoClass, std::move(dataSetClass));
}

TInfoViewDataSetClass FindDataSetClass(const TInfoClass& infoClass)
{
    // A record class without a registration of its own gets the plain data set of this file.
    return DataSetClasses().Find(infoClass, TInfoViewDataSetClass::Of<TInfoViewDataSet>());
}
