#include "qrFieldOnChangeInfos.h"

void TFieldOnChangeInfos::AddHandler(TField& field, const TFieldChangeHandler& handler)
{
    Add(new TFieldOnChangeInfo {&field, handler});
}

bool TFieldOnChangeInfos::RemoveHandler(const TField& field, const TFieldChangeHandler& handler)
{
    for (int i = 0; i < Count(); ++i) {
        const TFieldOnChangeInfo* info = GetItem(i);
        if (info->Field == &field && info->Handler == handler) {
            Delete(i);
            return true;
        }
    }
    return false;
}

void TFieldOnChangeInfos::PairHandlers(const TFieldChangeHandler& a, const TFieldChangeHandler& b)
{
    pairs_.append({a, b});
}

void TFieldOnChangeInfos::Dispatch(const TField& field)
{
    // A handler may subscribe or unsubscribe others while it runs: walk the subscriptions as they
    // were when the change happened.
    THandlers handlers;
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->Field == &field)
            handlers.append(GetItem(i)->Handler);
    }
    for (const TFieldChangeHandler& handler : handlers) {
        if (IsSuspended(handler))
            continue;
        const TSuspension partnersSuspended(suspended_, PartnersOf(handler));
        handler();
    }
}

TFieldOnChangeInfos::TSuspension::TSuspension(THandlers& suspended, THandlers handlers)
    : suspended_(suspended)
    , handlers_(std::move(handlers))
{
    for (const TFieldChangeHandler& handler : handlers_)
        suspended_.append(handler);
}

TFieldOnChangeInfos::TSuspension::~TSuspension()
{
    for (const TFieldChangeHandler& handler : handlers_)
        suspended_.remove(suspended_.indexOf(handler));
}

bool TFieldOnChangeInfos::IsSuspended(const TFieldChangeHandler& handler) const
{
    return suspended_.contains(handler);
}

TFieldOnChangeInfos::THandlers TFieldOnChangeInfos::PartnersOf(const TFieldChangeHandler& handler) const
{
    THandlers partners;
    for (const auto& [a, b] : pairs_) {
        if (a == handler)
            partners.append(b);
        if (b == handler)
            partners.append(a);
    }
    return partners;
}
