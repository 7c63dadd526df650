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
    pairsA_.Add(a);
    pairsB_.Add(b);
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

TFieldOnChangeInfos::TSuspension::TSuspension(TMethodList<>& suspended, THandlers handlers)
    : suspended_(suspended)
    , handlers_(std::move(handlers))
{
    for (const TFieldChangeHandler& handler : handlers_)
        suspended_.Add(handler);
}

TFieldOnChangeInfos::TSuspension::~TSuspension()
{
    for (const TFieldChangeHandler& handler : handlers_)
        suspended_.Remove(handler);
}

bool TFieldOnChangeInfos::IsSuspended(const TFieldChangeHandler& handler) const
{
    return suspended_.IndexOf(handler) >= 0;
}

TFieldOnChangeInfos::THandlers TFieldOnChangeInfos::PartnersOf(const TFieldChangeHandler& handler) const
{
    THandlers partners;
    for (int i = 0; i < pairsA_.GetCount(); ++i) {
        if (pairsA_.GetItem(i) == handler)
            partners.append(pairsB_.GetItem(i));
        if (pairsB_.GetItem(i) == handler)
            partners.append(pairsA_.GetItem(i));
    }
    return partners;
}
