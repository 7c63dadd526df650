/*
 * Runs one domain object over the cursor of a shared row source and adds a two-part filter and
 * saved positions to that cursor. Both text setters go through ApplyFilter, which joins the parts,
 * hands the result to the data set and keeps the cursor on its row. PushState and PopState save
 * and put back the same parts together with the position. AppendRowOf lets subclasses add a row
 * while the attached object's field-change handlers are held.
 */
#include "qrDomainDataSet.h"

#include "Exception.h"
#include "qrUtils.h"

#include <QScopeGuard>

// PushState fills this by position in braces, so a new member order must be repeated there: Filter
// and SubFilter are both strings, and a swap would still compile.
struct TDomainDataSet::TState {
    TBookmark Bookmark;
    QString Filter;
    QString SubFilter;
    bool Filtered = false;
    TFilterOptions FilterOptions;
};

TDomainDataSet::TDomainDataSet(IDataSetSourcePtr source, const TDomainClass& domainClass)
    : source_(std::move(source))
    , domainClass_(domainClass)
{
    QR_ASSERT(source_ != nullptr);
    current_ = domainClass_.CreateOnSource(source_, false, false, true);
}

// Defined where TState is complete, as destroying the vector of states requires.
TDomainDataSet::~TDomainDataSet() = default;

bool TDomainDataSet::IsCurrentID(int id) const
{
    return !Bof() && !Eof() && current_->GetID() == id;
}

bool TDomainDataSet::LocateByID(int id)
{
    return IsCurrentID(id) || DataSet().Locate(domainClass_.GetIDFieldName(), id);
}

QString TDomainDataSet::CombineFilters(const QString& filter, const QString& subFilter)
{
    // With one part empty the sum is the other part, without parentheses; with both empty it is
    // empty. "A=1" and "B=2" give "(A=1) AND (B=2)".
    if (filter.isEmpty() || subFilter.isEmpty())
        return filter + subFilter;
    return QStringLiteral("(%1) AND (%2)").arg(filter, subFilter);
}

template <class F> void TDomainDataSet::KeepingPosition(F change)
{
    TDataSet& dataSet = DataSet();
    TDisabledControls disabled(dataSet);
    const TBookmark bookmark = dataSet.GetBookmark();
    // Also runs when change raises. Locals go in reverse order, so the cursor is put back before
    // the controls are enabled again.
    const auto restore = qScopeGuard([&] { TDBUtils::RestoreBookmark(dataSet, bookmark); });
    change(dataSet);
}

void TDomainDataSet::SetFilter(const QString& text)
{
    ApplyFilter(text.trimmed(), QString());
}

void TDomainDataSet::SetSubFilter(const QString& text)
{
    ApplyFilter(filter_, text.trimmed());
}

void TDomainDataSet::ApplyFilter(QString filter, QString subFilter)
{
    BeforeFilterChange();
    const QString combined = CombineFilters(filter, subFilter);
    KeepingPosition([&combined](TDataSet& dataSet) {
        dataSet.SetFilter(combined);
        dataSet.SetFiltered(!combined.trimmed().isEmpty());
    });
    // Kept only once the data set took them, so a refused text leaves the parts it filters by.
    filter_ = std::move(filter);
    subFilter_ = std::move(subFilter);
    AfterFilterChange();
}

void TDomainDataSet::SetFiltered(bool value)
{
    if (DataSet().Filtered() == value)
        return;
    BeforeFilterChange();
    KeepingPosition([value](TDataSet& dataSet) { dataSet.SetFiltered(value); });
    AfterFilterChange();
}

void TDomainDataSet::SetFilterOptions(TFilterOptions options)
{
    BeforeFilterChange();
    DataSet().SetFilterOptions(options);
    AfterFilterChange();
}

void TDomainDataSet::SaveBookmark()
{
    bookmarks_.Push(DataSet().GetBookmark());
}

void TDomainDataSet::RestoreBookmark()
{
    TDBUtils::RestoreBookmark(DataSet(), bookmarks_.Pop());
}

void TDomainDataSet::PushState()
{
    const TDataSet& dataSet = DataSet();
    states_.push_back(
        {dataSet.GetBookmark(), filter_, subFilter_, dataSet.Filtered(), dataSet.FilterOptions()});
}

void TDomainDataSet::PopState()
{
    QR_ASSERT(!states_.empty());
    const TState state = std::move(states_.back());
    states_.pop_back();
    TDataSet& dataSet = DataSet();
    TDisabledControls disabled(dataSet);
    filter_ = state.Filter;
    subFilter_ = state.SubFilter;
    dataSet.SetFilter(CombineFilters(filter_, subFilter_));
    SetFilterOptions(state.FilterOptions);
    SetFiltered(state.Filtered);
    // Comes last, since the filter changes above can move the cursor.
    TDBUtils::RestoreBookmark(dataSet, state.Bookmark);
}

bool TDomainDataSet::FindFirstMatch()
{
    return FindMatch(&TDataSet::FindFirst);
}

bool TDomainDataSet::FindLastMatch()
{
    return FindMatch(&TDataSet::FindLast);
}

bool TDomainDataSet::FindNextMatch()
{
    return FindMatch(&TDataSet::FindNext);
}

bool TDomainDataSet::FindPriorMatch()
{
    return FindMatch(&TDataSet::FindPrior);
}

bool TDomainDataSet::FindMatch(bool (TDataSet::*find)())
{
    try {
        // Bof is asked first, so an empty cursor, at both ends at once, takes First.
        if (Bof())
            First();
        else if (Eof())
            Last();
        return (DataSet().*find)();
    } catch (const Exception&) {
        return false;
    }
}

void TDomainDataSet::AppendRowOf(const TDomainObject& object, const std::function<void()>& afterPost)
{
    TDataSet& dataSet = DataSet();
    const TBookmark bookmark = dataSet.GetBookmark();
    const auto restore = qScopeGuard([&] {
        // After a successful Post the state is no longer dsInsert, so an exception from afterPost
        // leaves the posted row in place and only the cursor goes back.
        if (dataSet.State() == dsInsert)
            dataSet.Cancel();
        TDBUtils::RestoreBookmark(dataSet, bookmark);
    });
    THeldFieldChangeHandlers held(*current_);
    dataSet.Append();
    TDataSetUtils::CopyFieldValues(object.DataSet(), dataSet);
    dataSet.Post();
    if (afterPost)
        afterPost();
}
