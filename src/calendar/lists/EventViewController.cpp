/*
 * Routes opening and deleting in the event list, so that a recurring event can be handled as one
 * occurrence or as a series. Edit and Delete look for a focused series, ask which is meant, and
 * leave the series case and plain events to the base class. The occurrence case loads the stored
 * event by its ID and searches from the list's reference date, as the data set does when it dates
 * the row, so both arrive at the same occurrence.
 */
#include "lists/EventViewController.h"

#include "KoMultiLang.h"
#include "dialogs/QueryEventKindFrm.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "forms/qrUIUtils.h"
#include "lists/EventListOccurrence.h"
#include "lists/EventViewDataSet.h"

#include <QApplication>

namespace
{

QWidget* OccurrenceQuestionOwner()
{
    // There may be no active window in the application; the main form then owns the question.
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : TUIUtils::MainForm();
}

} // namespace

TEventViewController::TEventViewController(TInfoViewDataSet* dataSet)
    : TInfoViewController(dataSet)
{
}

TEventViewDataSet& TEventViewController::EventDataSet() const
{
    auto* dataSet = dynamic_cast<TEventViewDataSet*>(GetDataSet());
    // Edit and Delete check GetDataSet() first, as the controller may have no data set yet and the
    // assertion would fail.
    QR_ASSERT(dataSet != nullptr);
    return *dataSet;
}

TEvent* TEventViewController::FocusedSeries() const
{
    if (!HasSelection())
        return nullptr;
    auto* event = dynamic_cast<TEvent*>(&EventDataSet().GetCurrentObject());
    return event != nullptr && event->IsRecurring() ? event : nullptr;
}

void TEventViewController::Edit(int folderID)
{
    const TEvent* series = GetDataSet() != nullptr ? FocusedSeries() : nullptr;
    if (series == nullptr) {
        TInfoViewController::Edit(folderID);
        return;
    }
    bool onlyThisOccurrence = false;
    if (!TQueryEditEventKindForm::Execute(
            series->GetDisplayName(), onlyThisOccurrence, OccurrenceQuestionOwner()))
        return;
    if (onlyThisOccurrence)
        OpenOccurrence(series->GetID(), EventDataSet().GetReferenceDate());
    else
        TInfoViewController::Edit(folderID);
}

void TEventViewController::OpenOccurrence(int eventID, TDateTime reference)
{
    // Works on the stored event, because the one in the list has its start moved to an occurrence.
    const auto stored = TDomainObject::Create<TEvent>(eventID, false);
    const TDateTime occurrence
        = stored->IsRecurring() ? TEventListOccurrence::Find(*stored, reference) : NullDate;
    // An event that does not recur, or has no occurrence to offer, opens as a whole record.
    if (TDateUtils::IsNullDate(occurrence))
        TEditInfoBaseForm::EditRecord(TUIUtils::MainForm(), TEvent::ClassType(), eventID, NullInteger);
    else
        TEditInfoBaseForm::EditOccurrence(
            TUIUtils::MainForm(), TEvent::ClassType(), eventID, QVariant(occurrence), NullInteger);
}

void TEventViewController::Delete()
{
    if (GetDataSet() == nullptr || EventDataSet().GetShowDeleted()) {
        TInfoViewController::Delete();
        return;
    }
    const TEvent* series = FocusedSeries();
    if (series == nullptr) {
        TInfoViewController::Delete();
        return;
    }
    bool onlyThisOccurrence = false;
    if (!TQueryDeleteEventKindForm::Execute(
            series->GetDisplayName(), onlyThisOccurrence, OccurrenceQuestionOwner()))
        return;
    if (onlyThisOccurrence)
        DeleteOccurrence(series->GetID());
    else
        TInfoViewController::Delete();
}

void TEventViewController::DeleteOccurrence(int eventID)
{
    // Pending row edits are settled before the event is loaded, so that the copy saved below does
    // not start from older values.
    EventDataSet().ApplyOrCancelChanges();
    const auto stored = TDomainObject::Create<TEvent>(eventID, true);
    const TDateTime occurrence = TEventListOccurrence::Find(*stored, EventDataSet().GetReferenceDate());
    if (TDateUtils::IsNullDate(occurrence)) {
        TqrPrompter::Ask({TqrPromptKind::Information, TKoRSStore::GetInstance()->GetNoOccurrenceToDelete()});
        return;
    }
    // The series stays and only this date is marked. Find passes over deleted occurrences, so the
    // next search settles on another one.
    stored->AddDeletedOccurrence(occurrence);
    stored->Save();
}

bool TEventViewController::ConfirmDelete(const QList<int>& ids, bool inRecycleBin)
{
    // In the recycle bin Delete asks no occurrence question, so there the base class still
    // decides.
    if (!inRecycleBin && FocusedSeries() != nullptr)
        return true;
    return TInfoViewController::ConfirmDelete(ids, inRecycleBin);
}

void RegisterEventViewController()
{
    RegisterControllerClass(TEvent::ClassType(),
        [](TInfoViewDataSet* dataSet) { return std::make_unique<TEventViewController>(dataSet); });
}
