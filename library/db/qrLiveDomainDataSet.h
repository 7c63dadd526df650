#pragma once

#include "qrDataCheckIntf.h"
#include "qrDomainDataSet.h"
#include "qrTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDataSource;

// The domain data set behind an editable record list. Posting a row validates the current object
// in front of the user and saves it through its mapper; deleting a row deletes the record; the rows
// follow what other windows insert, update and delete of the domain class. The rows themselves are
// disconnected: only the objects write to the database. Six events of the data set are taken over
// (the handlers in place before are still called); the list decides through Accepts which records
// belong in it.
class TLiveDomainDataSet : public TDomainDataSet, public IDomainObserver
{
public:
    // The taken-over events, in the order they are suspended and restored.
    enum class TEvent { BeforePost, BeforeDelete, BeforeScroll, AfterPost, AfterDelete, AfterScroll };
    using TAfterScrollHandler = TMethod<TDataSet&>;
    using TAppendedRowHandler = TMethod<TDataSet&, TDomainObject&>;

    // Starts observing the domain class. checker shows failures of the current object's checks.
    TLiveDomainDataSet(
        IDataSetSourcePtr source, const TDomainClass& domainClass, std::shared_ptr<IDataCheckRunner> checker);
    // Saves or cancels pending changes (when ApplyOnDestroy), stops observing and hands the data
    // set's events back.
    ~TLiveDomainDataSet() override;

    bool ApplyOnDestroy() const { return applyOnDestroy_; }
    void SetApplyOnDestroy(bool value) { applyOnDestroy_ = value; }
    bool ReadOnly() const { return readOnly_; }
    // Sets the read-only flag of every field.
    void SetReadOnly(bool value);

    // ---- the current object
    // Validates in front of the user; a failure raises EAbort (the message was shown).
    void ValidateCurrent();
    // Saves the current object; its own notice is not taken for another window's change.
    void SaveCurrent();
    // Posts a row being edited or inserted, without the save of BeforePost.
    void PostQuietly();
    // Posts a row being edited or inserted as the user would.
    void PostPendingRow();
    // True when no row is being edited or inserted, or the current object passes its checks;
    // else false with the failure's text.
    bool IsCurrentValid(QString& message);
    // Commits the focused control's edit, then validates (in front of the user: a failure raises
    // EAbort), saves and posts a modified current object.
    void ApplyChanges();
    // The same silently; invalid or failing changes are cancelled. Never raises.
    void ApplyOrCancelChanges();

    // ---- handlers, each added once
    // After every move of the cursor; moves made while the controls are disabled are told once, when
    // they are enabled again.
    void AddAfterScrollHandler(const TAfterScrollHandler& handler);
    void AddAppendedRowHandler(const TAppendedRowHandler& handler);
    // False suspends the event (the handler in place is kept), true restores the last suspended.
    void EnableEvent(TEvent event, bool enable);

    // ---- IDomainObserver: another window saved or deleted a record of the domain class
    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;

protected:
    void SetEventsEnabled(bool enabled) override;
    void BeforeFilterChange() override { ApplyOrCancelChanges(); }

    // Removes the cursor row from the list; the record stays.
    virtual void RemoveCurrentRow();
    virtual void BeforeRemoveRow() { }
    virtual void AfterAppendRow() { }
    virtual void AfterRefreshRow() { }
    virtual void AfterRemoveRow() { }
    // Registers (or unregisters) the data set as observer of its domain class.
    virtual void SetObserving(bool active);
    virtual void DoBeforePost(TDataSet& dataSet);
    virtual void DoAfterPost(TDataSet& dataSet) { (void)dataSet; }
    virtual void DoAfterDelete(TDataSet& dataSet) { (void)dataSet; }
    // Whether the record belongs in this list.
    virtual bool Accepts(TDomainObject& object)
    {
        (void)object;
        return true;
    }
    // Runs after a row was appended or refreshed from an object.
    virtual void RowCopied() { }
    // Writes the current object to the database for SaveCurrent. A list whose rows show other
    // values than the records hold (an occurrence of a series) writes its own way.
    virtual void SaveCurrentObject();
    // Runs the check in front of the user; a failure raises EAbort (the message was shown).
    void CheckInFrontOfUser(const std::function<void()>& check);

private:
    class TSuspension;
    static constexpr size_t EventCount = 6;

    TDataSetNotifyEvent& EventSlot(TEvent event) const;
    void Fire(TEvent event, TDataSet& dataSet) const;
    void HandleBeforeDelete(TDataSet& dataSet);
    void HandleBeforeScroll(TDataSet& dataSet);
    void HandleAfterScroll(TDataSet& dataSet);
    void RunAfterScrollHandlers();
    bool Editing() const;
    void AppendRow(TDomainObject& object);
    void RefreshRow(TDomainObject& object);
    // True for the notice of the current object's own save or delete while that call runs.
    bool IsOwnNotice(bool ownCallRunning, const TDomainObject& object) const;
    bool IsOwnClass(const TDomainObject& object) const;
    // Runs change with filtering off and the controls disabled; the cursor goes back to its row
    // unless it was on the record and its row was removed.
    template <class F> void FollowingForeignChange(TDomainObject& object, F change);

    std::shared_ptr<IDataCheckRunner> checker_;
    std::array<TDataSetNotifyEvent, EventCount> chained_;
    std::array<std::vector<TDataSetNotifyEvent>, EventCount> suspended_;
    std::vector<TAfterScrollHandler> afterScrollHandlers_;
    // Hears the data set's controls being enabled again (their one data change), made with the first
    // after-scroll handler.
    std::unique_ptr<TDataSource> controlsLink_;
    bool scrolledWhileDisabled_ = false;
    std::vector<TAppendedRowHandler> appendedRowHandlers_;
    // The current object's own save or delete is running.
    bool savingOwn_ = false;
    bool deletingOwn_ = false;
    bool readOnly_ = false;
    bool applyOnDestroy_ = true;
    bool rowRemoved_ = false;
};
