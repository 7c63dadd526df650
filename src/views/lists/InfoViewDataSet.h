#pragma once

#include "lists/ListChangedHandlers.h"
#include "main/InfoRecordNavigator.h"
#include "qrLiveDomainDataSet.h"
#include "qrUtils.h"
#include "records/KoTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TInfoClass;
class TInfoObject;

// Which records a list data set opens. Without a group exactly one of ShowAll and ShowDeleted is set.
struct TInfoViewDataSetParams {
    const TInfoClass* InfoClass = nullptr;
    int FolderID = NullInteger;
    bool ShowAll = false;
    bool ShowDeleted = false;
    // " ORDER BY ..." or empty.
    QString SortText;
    bool IncludeSubFolders = false;
    // The groups below FolderID, without FolderID itself.
    QList<int> SubFolderIDs;
    // Set by the class entry from its data-set class.
    bool SortsInSQL = false;
    // The columns read for every row as the set opens; the others of a row are read when asked for.
    // Empty: every column at once.
    QStringList FirstColumns;
};

// The live record set behind a record list: the records of one group (with or without those of its
// subgroups), of all groups, of the recycle bin, or of a ready source such as a search result. It keeps
// its rows in step with the change notifications of its record class, follows the group tree when
// subgroup records are listed, locates and filters by the text the user types, and tells its
// listeners when the list changed.
class TInfoViewDataSet : public TLiveDomainDataSet,
                         public IDomainDataSetObserver,
                         public IDomainUpdatesObserver,
                         public IInfoRecordNavigator
{
public:
    using TAcceptFunc = std::function<bool(TInfoObject&)>;

    // Opens the records of a group or of the whole type (the recycle bin when ShowDeleted); a
    // group-less set without ShowAll or ShowDeleted is an assertion failure. Fields of a recycle-bin
    // set are read-only.
    explicit TInfoViewDataSet(const TInfoViewDataSetParams& params);
    // Over a ready source: without accept, the set keeps and refreshes its rows but never gains new ones.
    TInfoViewDataSet(IDataSetSourcePtr source, const TInfoClass& infoClass, const QString& sortText,
        TAcceptFunc accept = {});
    ~TInfoViewDataSet() override;

    // Whether the sort goes into the query (requerying on every change) instead of sorting in memory.
    static bool SortsInSQL() { return false; }

    const TInfoClass& GetInfoClass() const { return infoClass_; }
    TInfoObject& GetCurrentObject() const;
    int GetFolderID() const { return folderID_; }
    bool GetShowAll() const { return showAll_; }
    bool GetShowDeleted() const { return showDeleted_; }
    bool GetIncludeSubFolders() const { return includeSubFolders_; }
    const QList<int>& GetSubFolderIDs() const { return subFolderIDs_; }
    const QString& GetSortText() const { return sortText_; }

    // The same text in any letter case does nothing.
    void SetSortText(const QString& text);
    // An empty text cancels. Locating walks the matches on repeated calls; filtering hides the others.
    // What the user types matches literally: wildcards in the text are no wildcards.
    void ApplyLocateOrFilter(TLocateOrFilterType kind, const QString& text);
    void CancelLocateOrFilter();
    // Removes the records' rows from the list only; the records stay. A pending edit of the current
    // row is saved first when it is valid and dropped when not, never posted into the list alone.
    void RemoveRows(const QList<int>& ids);
    // The condition that a locate or filter text gives.
    QString LocateCondition(const QString& text) const;

    // ---- IDomainDataSetObserver
    void DeletedFlagChanged(const TDomainClass& domainClass, const QList<int>& ids, bool deleted) override;
    void ObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids) override;

    // ---- IDomainUpdatesObserver: each record as ObjectUpdated takes it, the list's controls told once, and
    // its sort and listeners once at the end.
    void ObjectsUpdated(const TDomainClass& domainClass, const TUpdatedRecords& records) override;

    // ---- IDomainObserver: groups are followed as well as the records
    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;

    // ---- IInfoRecordNavigator over the rows of the set; the Get operations move the cursor.
    int GetInfoTypeID() const override;
    bool CanGoFirst(int id) const override;
    bool CanGoPrior(int id) const override;
    bool CanGoNext(int id) const override;
    bool CanGoLast(int id) const override;
    int GetFirstID(int id) const override;
    int GetPriorID(int id) const override;
    int GetNextID(int id) const override;
    int GetLastID(int id) const override;
    THandlerID AddListChangedHandler(TListChangedHandler handler) override;
    void RemoveListChangedHandler(THandlerID id) override;

    // Runs the list-changed handlers.
    void ListChanged();

    // The data set finishes opening: AfterCreate, the sort, the read-only state. Run by the class
    // entry that made it, once the object is complete.
    void Opened(bool sortsInSQL);

protected:
    // Runs once the rows are open, before they are sorted.
    virtual void AfterCreate() { }
    // Runs the change with the controls disabled, and the sort and the list's listeners held until its end.
    void HoldingListChanges(const std::function<void()>& change);

    bool Accepts(TDomainObject& object) override;
    void AfterFilterChange() override;
    // A record saved elsewhere takes its sorted place.
    void AfterAppendRow() override;
    void AfterRefreshRow() override { ListChanged(); }
    void AfterRemoveRow() override { ListChanged(); }
    void DoAfterPost(TDataSet& dataSet) override;
    void DoAfterDelete(TDataSet& dataSet) override;

private:
    class TNavigationBracket;

    // The live data set observes the record class; the groups and the bulk notices are observed here.
    void ObserveGroupsAndBulkNotices(bool active);
    static IDataSetSourcePtr OpenSource(const TInfoViewDataSetParams& params);
    static QString DefaultOrderBy(const TInfoClass& infoClass);
    void ApplySort();
    void FollowFolder(TDomainObject& folder, bool deleted);
    bool IsOwnTypeFolder(TDomainObject& folder) const;
    void LocateOrFilter(TLocateOrFilterType kind, const QString& condition);
    // The navigator answers move the cursor of a set that the interface hands out as const.
    TInfoViewDataSet& Self() const { return const_cast<TInfoViewDataSet&>(*this); }
    bool HasRowOtherThan(int id) const;

    const TInfoClass& infoClass_;
    int folderID_ = NullInteger;
    bool includeSubFolders_ = false;
    QList<int> subFolderIDs_;
    bool showAll_ = false;
    bool showDeleted_ = false;
    QString sortText_;
    bool sortsInSQL_ = false;
    TAcceptFunc accept_;
    TListChangedHandlers listChangedHandlers_;
    // A locate or filter is running; it tells the listeners itself.
    int locating_ = 0;
    // While many updated records are taken in, the list is sorted and its listeners told once at the end.
    int holdingListChanges_ = 0;
    bool listChangeHeld_ = false;
    bool sortHeld_ = false;
};

// What makes the list data sets of a record class: by group, over a source, or over a condition.
struct TInfoViewDataSetClass {
    std::function<std::unique_ptr<TInfoViewDataSet>(TInfoViewDataSetParams)> Create;
    std::function<std::unique_ptr<TInfoViewDataSet>(IDataSetSourcePtr source, const TInfoClass& infoClass,
        const QString& sortText, TInfoViewDataSet::TAcceptFunc accept)>
        CreateFromSource;
    bool SortsInSQL = false;

    template <class T> static TInfoViewDataSetClass Of()
    {
        return {[](TInfoViewDataSetParams params) {
                    params.SortsInSQL = T::SortsInSQL();
                    auto dataSet = std::make_unique<T>(params);
                    dataSet->Opened(T::SortsInSQL());
                    return std::unique_ptr<TInfoViewDataSet>(std::move(dataSet));
                },
            [](IDataSetSourcePtr source, const TInfoClass& infoClass, const QString& sortText,
                TInfoViewDataSet::TAcceptFunc accept) {
                auto dataSet = std::make_unique<T>(std::move(source), infoClass, sortText, std::move(accept));
                dataSet->Opened(T::SortsInSQL());
                return std::unique_ptr<TInfoViewDataSet>(std::move(dataSet));
            },
            T::SortsInSQL()};
    }

    // The records of the class's table where condition holds ("1=1" when empty), as a search result:
    // rows are refreshed but never gained.
    std::unique_ptr<TInfoViewDataSet> CreateFromCondition(
        const QString& condition, const TInfoClass& infoClass, const QString& sortText) const;
};

// The data-set classes of the record classes, by class name.
void RegisterDataSetClass(const TInfoClass& infoClass, TInfoViewDataSetClass dataSetClass);
// The registered class, else TInfoViewDataSet's.
TInfoViewDataSetClass FindDataSetClass(const TInfoClass& infoClass);
