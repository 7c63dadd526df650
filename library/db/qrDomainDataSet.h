#pragma once

#include "DataSet.h"
#include "Exception.h"
#include "qrClasses.h"
#include "qrContnrs.h"
#include "qrDB.h"
#include "qrDomainBase.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// A cursor over rows of one domain class with an object attached to it: the object shows the
// current row and changes with every move. The client filter is made of two parts, Filter and
// SubFilter, combined with AND; whole cursor states (position, both filter parts, the filtered
// flag and the filter options) can be pushed and popped. The rows live as long as the source, which
// the domain data set shares.
class TDomainDataSet : public TNoRefInterfacedObject
{
public:
    TDomainDataSet(IDataSetSourcePtr source, const TDomainClass& domainClass);
    ~TDomainDataSet() override;
    TDomainDataSet(const TDomainDataSet&) = delete;
    TDomainDataSet& operator=(const TDomainDataSet&) = delete;

    IDataSetSource& Source() const { return *source_; }
    const IDataSetSourcePtr& SourcePtr() const { return source_; }
    TDataSet& DataSet() const { return source_->GetDataSet(); }
    const TDomainClass& DomainClass() const { return domainClass_; }
    // The object on the current row; valid as long as the domain data set.
    TDomainObject& Current() const { return *current_; }
    // The current object as its class T; another class is an assertion failure.
    template <class T> T& CurrentAs() const
    {
        T* typed = dynamic_cast<T*>(current_.get());
        QR_ASSERT(typed != nullptr);
        return *typed;
    }

    // ---- the data set's cursor and editing
    void First() { DataSet().First(); }
    void Last() { DataSet().Last(); }
    void Next() { DataSet().Next(); }
    void Prior() { DataSet().Prior(); }
    bool Bof() const { return DataSet().Bof(); }
    bool Eof() const { return DataSet().Eof(); }
    void Edit() { DataSet().Edit(); }
    void Post() { DataSet().Post(); }
    void Delete() { DataSet().Delete(); }

    // True when the cursor is at neither end and the current row has this ID.
    bool IsCurrentID(int id) const;
    // Moves to the row with this ID; false, staying, when the data set has none.
    bool LocateByID(int id);
    bool LocateObject(const TDomainObject& object) { return LocateByID(object.GetID()); }

    // ---- filter: the data set filters by "(Filter) AND (SubFilter)", or by the one part that is
    // not empty; filtering is on exactly when that text is not blank. The cursor stays on its row
    // when the row passes the new filter.
    const QString& Filter() const { return filter_; }
    const QString& SubFilter() const { return subFilter_; }
    // Sets Filter (trimmed) and empties SubFilter. A malformed text raises EDatabaseError; both parts and
    // the data set's filtering stay as before.
    void SetFilter(const QString& text);
    void SetSubFilter(const QString& text);
    bool GetFiltered() const { return DataSet().Filtered(); }
    void SetFiltered(bool value);
    TFilterOptions GetFilterOptions() const { return DataSet().FilterOptions(); }
    void SetFilterOptions(TFilterOptions options);
    // The filter text of the two parts.
    static QString CombineFilters(const QString& filter, const QString& subFilter);

    // ---- saved positions and states
    void SaveBookmark();
    // Pops the last saved position and goes back to it when the row is still there; an assertion
    // failure without a saved position.
    void RestoreBookmark();
    // Saves the position, both filter parts, the filtered flag and the filter options.
    void PushState();
    // Puts back the last pushed state (the row only when it is still there); an assertion failure
    // without one.
    void PopState();

    // From the beginning (or the end) of the cursor, moves to the first (or last) row that meets
    // the data set's filter, whether or not filtering is on; false on no match or any error.
    bool FindFirstMatch();
    bool FindLastMatch();
    // The same from the row after (or before) the current one, the current row excluded; false,
    // staying, when no further row meets the filter. At the beginning the search starts after the
    // first row, at the end before the last.
    bool FindNextMatch();
    bool FindPriorMatch();

protected:
    // Appends a row with the object's values (by column name), posts it and runs afterPost; the
    // current object's field-change handlers do not run meanwhile and the cursor goes back to its
    // row. A failure cancels the new row.
    void AppendRowOf(const TDomainObject& object, const std::function<void()>& afterPost = {});

    // Subclasses suspend their data-set events here (false) and restore them (true).
    virtual void SetEventsEnabled(bool enabled) { (void)enabled; }
    // Run before and after every change of the filter, the filtered flag or the filter options.
    virtual void BeforeFilterChange() { }
    virtual void AfterFilterChange() { }

private:
    struct TState;

    void ApplyFilter(QString filter, QString subFilter);
    bool FindMatch(bool (TDataSet::*find)());
    // Runs change with the controls disabled and the cursor kept on its row when it is still there.
    template <class F> void KeepingPosition(F change);

    IDataSetSourcePtr source_;
    const TDomainClass& domainClass_;
    TDomainPtr<> current_;
    QString filter_;
    QString subFilter_;
    std::vector<TState> states_;
    TStringStack bookmarks_;
};

// While it lives, the object's field-change handlers do not run.
class THeldFieldChangeHandlers
{
public:
    explicit THeldFieldChangeHandlers(TDomainObject& object)
        : object_(object)
    {
        object_.DisableFieldChangeHandlers();
    }
    ~THeldFieldChangeHandlers() { object_.EnableFieldChangeHandlers(); }
    THeldFieldChangeHandlers(const THeldFieldChangeHandlers&) = delete;
    THeldFieldChangeHandlers& operator=(const THeldFieldChangeHandlers&) = delete;

private:
    TDomainObject& object_;
};

// RAII pair of DisableControls and EnableControls.
class TDisabledControls
{
public:
    explicit TDisabledControls(TDataSet& dataSet)
        : dataSet_(dataSet)
    {
        dataSet_.DisableControls();
    }
    ~TDisabledControls() { dataSet_.EnableControls(); }
    TDisabledControls(const TDisabledControls&) = delete;
    TDisabledControls& operator=(const TDisabledControls&) = delete;

private:
    TDataSet& dataSet_;
};
