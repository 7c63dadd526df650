/*
 * Looks up the list page anew for each call, so an answer comes from the page shown at that
 * moment. The CanGo questions answer false when there is no such page, while the ID steps assert
 * that there is one, so a step may be asked for only while a list page is shown. Handlers
 * registered here are told of list changes by FireListChanged.
 */
#include "Exception.h"
#include "KoUtils.h"
#include "main/MainFrm.h"
#include "main/WorkPageBaseFrm.h"
#include "qrUtils.h"

// The main window as every record editor's record navigator: it forwards to the list page shown.

IInfoRecordNavigator* TMainForm::ListPage() const
{
    // The cast gives null for a page that does not implement the interface, so callers need one
    // null test for all these cases.
    return currentPage_ && currentPage_->IsInfoViewPage()
        ? dynamic_cast<IInfoRecordNavigator*>(currentPage_.data())
        : nullptr;
}

int TMainForm::GetInfoTypeID() const
{
    const IInfoRecordNavigator* list = ListPage();
    return list ? list->GetInfoTypeID() : NullInteger;
}

bool TMainForm::CanGo(int id, bool (IInfoRecordNavigator::*canGo)(int) const) const
{
    const IInfoRecordNavigator* list = ListPage();
    return list && !TKoUtils::IsLockedWhileMinimized() && (list->*canGo)(id);
}

int TMainForm::StepID(int id, int (IInfoRecordNavigator::*step)(int) const) const
{
    const IInfoRecordNavigator* list = ListPage();
    QR_ASSERT(list != nullptr);
    return (list->*step)(id);
}

bool TMainForm::CanGoFirst(int id) const
{
    return CanGo(id, &IInfoRecordNavigator::CanGoFirst);
}

bool TMainForm::CanGoPrior(int id) const
{
    return CanGo(id, &IInfoRecordNavigator::CanGoPrior);
}

bool TMainForm::CanGoNext(int id) const
{
    return CanGo(id, &IInfoRecordNavigator::CanGoNext);
}

bool TMainForm::CanGoLast(int id) const
{
    return CanGo(id, &IInfoRecordNavigator::CanGoLast);
}

int TMainForm::GetFirstID(int id) const
{
    return StepID(id, &IInfoRecordNavigator::GetFirstID);
}

int TMainForm::GetPriorID(int id) const
{
    return StepID(id, &IInfoRecordNavigator::GetPriorID);
}

int TMainForm::GetNextID(int id) const
{
    return StepID(id, &IInfoRecordNavigator::GetNextID);
}

int TMainForm::GetLastID(int id) const
{
    return StepID(id, &IInfoRecordNavigator::GetLastID);
}

IInfoRecordNavigator::THandlerID TMainForm::AddListChangedHandler(TListChangedHandler handler)
{
    // IDs only count up here, so a late removal cannot hit a newer handler.
    const THandlerID id = nextHandlerID_++;
    listChangedHandlers_.emplace(id, std::move(handler));
    return id;
}

void TMainForm::RemoveListChangedHandler(THandlerID id)
{
    listChangedHandlers_.erase(id);
}

void TMainForm::FireListChanged()
{
    // A handler may remove itself or others while told.
    const std::map<THandlerID, TListChangedHandler> handlers = listChangedHandlers_;
    // The loop walks the copy but checks the live map, so a handler removed during the round is
    // skipped and one added waits for the next round.
    for (const auto& [id, handler] : handlers) {
        if (listChangedHandlers_.count(id) != 0)
            handler(*this);
    }
    UpdateStatusBar();
}
