/*
 * Routes a field's change to the handlers subscribed to it. Dispatch reads the subscriptions and
 * pairs, and lists a running handler's partners as suspended for the length of its call. A handler
 * that writes another field starts a nested Dispatch, which sees that same list and passes the
 * partners over.
 */
#include "qrFieldOnChangeInfos.h"

#include "Field.h"

void TFieldOnChangeInfos::AddHandler(TField& field, const TFieldChangeHandler& handler)
{
    subscriptions_.append({&field, handler});
}

bool TFieldOnChangeInfos::RemoveHandler(const TField& field, const TFieldChangeHandler& handler)
{
    for (qsizetype i = 0; i < subscriptions_.size(); ++i) {
        if (subscriptions_[i].Field == &field && subscriptions_[i].Handler == handler) {
            subscriptions_.remove(i);
            return true;
        }
    }
    return false;
}

void TFieldOnChangeInfos::PairHandlers(const TFieldChangeHandler& a, const TFieldChangeHandler& b)
{
    pairs_.append({a, b});
}

// The subscriptions stay listed, so every subscribed field must still exist when this runs.
void TFieldOnChangeInfos::ReleaseFields()
{
    for (const TFieldOnChangeInfo& subscription : subscriptions_)
        subscription.Field->SetOnChange({});
}

void TFieldOnChangeInfos::Dispatch(const TField& field)
{
    // A handler may subscribe or unsubscribe others while it runs: walk the subscriptions as they
    // were when the change happened.
    THandlers handlers;
    for (const TFieldOnChangeInfo& subscription : subscriptions_) {
        if (subscription.Field == &field)
            handlers.append(subscription.Handler);
    }
    for (const TFieldChangeHandler& handler : handlers) {
        // With A and B paired, A writing B's field comes back here while B is listed, and B is
        // skipped.
        if (IsSuspended(handler))
            continue;
        const TSuspension partnersSuspended(*this, handler);
        handler();
    }
}

TFieldOnChangeInfos::TSuspension::TSuspension(TFieldOnChangeInfos& infos, const TFieldChangeHandler& handler)
    : suspended_(infos.suspended_)
{
    const qsizetype before = suspended_.size();
    for (const auto& [a, b] : infos.pairs_) {
        if (a == handler)
            suspended_.append(b);
        if (b == handler)
            suspended_.append(a);
    }
    listed_ = suspended_.size() - before;
}

TFieldOnChangeInfos::TSuspension::~TSuspension()
{
    // Cuts by count, not by value: an equal handler listed by an outer suspension must stay
    // listed.
    suspended_.resize(suspended_.size() - listed_);
}

bool TFieldOnChangeInfos::IsSuspended(const TFieldChangeHandler& handler) const
{
    return suspended_.contains(handler);
}
