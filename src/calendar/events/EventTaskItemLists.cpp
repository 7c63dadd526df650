/*
 * Fills the combo boxes of event and task windows with a text to show and, for most lists, a
 * stored number as item data. Texts come from TEventTaskUtils, the language store, the calendar
 * manager or the label table. The fill methods replace what a box held, so they can be called
 * again, while UpdateLabelNames changes texts in place. GetCheckedDate stands apart and validates
 * a date edit.
 */
#include "events/EventTaskItemLists.h"

#include "KoDataGatewayBase.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "calendars/CalendarArithmetic.h"
#include "calendars/CalendarMgr.h"
#include "controls/qrDBColorImageComboBox.h"
#include "controls/qrDateEdit.h"
#include "events/EventTaskLabel.h"
#include "events/EventTaskUtils.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace
{

// Both ends are included, so the unit numbers from first to last must be consecutive. last must
// stay below 255, or the quint8 counter would wrap to 0 and the loop would not end.
void FillUnits(QComboBox& items, quint8 first, quint8 last, TLetterCase letterCase)
{
    items.clear();
    for (quint8 unit = first; unit <= last; ++unit)
        items.addItem(TEventTaskUtils::GetTimeUnitName(unit, TEventTaskUtils::tufCount, letterCase), unit);
}

// Label rows store Windows colours, blue byte first; the default colour shows as none.
QColor ItemListLabelColor(int color)
{
    if (color < 0 || color == kDefaultLabelColor)
        return {};
    // The lowest byte is red: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Appends without clearing, so that FillFestivalItems can chain several calendars into one list. A
// calendar without arithmetic adds nothing.
void AddFestivalsOf(const TCalendar& calendar, bool gregorianDated, QComboBox& items)
{
    const TCalendarArithmetic* arithmetic = calendar.GetArithmetic();
    if (arithmetic == nullptr)
        return;
    for (const int festivalID : arithmetic->GetFestivalIDs()) {
        if (arithmetic->IsGregorianDatedFestival(festivalID) != gregorianDated)
            continue;
        // The calendar's ID is packed with the festival's because one list may mix festivals of
        // several calendars.
        items.addItem(arithmetic->GetFestivalName(festivalID),
            TEventTaskUtils::FestivalToValue({festivalID, calendar.GetID()}));
    }
}

} // namespace

void TEventTaskItemLists::FillTimeUnits(QComboBox& items)
{
    FillUnits(items, TEventTaskUtils::tuMinutes, TEventTaskUtils::tuWeeks, TLetterCase::Lower);
}

void TEventTaskItemLists::FillCompletionUnits(QComboBox& items)
{
    FillUnits(items, TEventTaskUtils::tuDays, TEventTaskUtils::tuYears, TLetterCase::FirstUpper);
}

void TEventTaskItemLists::FillTaskStates(QComboBox& items)
{
    // Clearing a combo box and adding its first item change the current index. Blocking the
    // signals keeps connected slots from reacting to a half-filled list.
    const QSignalBlocker blocker(items);
    items.clear();
    for (quint8 state = 0; state < 5; ++state)
        items.addItem(TEventTaskUtils::GetTaskStateName(state), state);
}

void TEventTaskItemLists::FillRemindKinds(QComboBox& items)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    items.clear();
    items.addItem(texts.GetRemindBeforeStartTime(), 1);
    items.addItem(texts.GetRemindBeforeEndTime(), 2);
}

void TEventTaskItemLists::FillTexts(QComboBox& items, const QStringList& texts)
{
    // The text is saved first because clearing the list also loses it. Index -1 deselects whatever
    // addItems selected and empties the edit, so the text must be put back after it.
    const QString text = items.currentText();
    items.clear();
    items.addItems(texts);
    items.setCurrentIndex(-1);
    items.setEditText(text);
}

void TEventTaskItemLists::FillCalendarItems(QComboBox& items, bool festivalOnly)
{
    const QSignalBlocker blocker(items);
    items.clear();
    // Without a calendar manager the list stays empty.
    if (TCalendarMgr* calendars = TCalendarMgr::GetInstance(false)) {
        for (const TCalendar* calendar : calendars->GetAllCalendars(festivalOnly))
            items.addItem(calendar->GetName(), calendar->GetID());
    }
}

void TEventTaskItemLists::FillFestivalItems(const TCalendar& calendar, QComboBox& items, bool allCalendars)
{
    const QSignalBlocker blocker(items);
    items.clear();
    if (!calendar.IsMainCalendar()) {
        AddFestivalsOf(calendar, false, items);
        return;
    }
    AddFestivalsOf(calendar, true, items);
    const TOptions& options = *TOptions::GetInstance();
    TCalendarMgr* calendars = TCalendarMgr::GetInstance(false);
    // The main calendar's own festivals are already in the list here, so leaving early still gives
    // a usable choice.
    if (calendars == nullptr
        || !(allCalendars || (options.GetAllowUseAllCalendars() && options.HasSpareCalendar())))
        return;
    // Main calendars are skipped, since their festivals were added above and would appear twice.
    for (const TCalendar* other : calendars->GetCalendarsToShow(false)) {
        if (!other->IsMainCalendar())
            AddFestivalsOf(*other, true, items);
    }
}

namespace
{

// Calls action with ID, name and colour for each label row. Another value for action needs its
// column both in the query's field list and in the call.
template <class TRowAction> void ForEachLabelRow(const TDomainClass& labelClass, TRowAction action)
{
    const IDataSetSourcePtr rows = TKoDataGateway::OpenAll(labelClass.GetTableName(), TQueryKind::ReadOnly,
        QStringLiteral("C_ID,C_Name,C_Color"), QStringLiteral("C_ID"));
    for (rows->First(); !rows->Eof(); rows->Next())
        action(rows->FieldByName(QStringLiteral("C_ID")).AsInteger(),
            rows->FieldByName(QStringLiteral("C_Name")).AsString(),
            rows->FieldByName(QStringLiteral("C_Color")).AsInteger());
}

} // namespace

void TEventTaskItemLists::FillLabels(const TDomainClass& labelClass, TqrDBColorImageComboBox& items)
{
    const QSignalBlocker blocker(items);
    items.clear();
    ForEachLabelRow(labelClass, [&items](int id, const QString& name, int color) {
        items.AddColorItem(name, ItemListLabelColor(color), 0, id);
    });
}

// Position, selection and colour of the items stay as they are. A label added since the fill is
// not found and is passed over, and an item whose row is gone keeps its old name.
void TEventTaskItemLists::UpdateLabelNames(const TDomainClass& labelClass, TqrDBColorImageComboBox& items)
{
    const QSignalBlocker blocker(items);
    ForEachLabelRow(labelClass, [&items](int id, const QString& name, int) {
        const int index = items.findData(id);
        if (index >= 0)
            items.setItemText(index, name);
    });
}

void TEventTaskItemLists::FillCalendarNames(QComboBox& items, bool includeMain)
{
    const QSignalBlocker blocker(items);
    items.clear();
    if (TCalendarMgr* calendars = TCalendarMgr::GetInstance(false)) {
        for (const TCalendar* calendar : calendars->GetCalendarsToShow(false)) {
            if (includeMain || !calendar->IsMainCalendar())
                items.addItem(calendar->GetName(), calendar->GetID());
        }
    }
}

TDateTime TEventTaskItemLists::GetCheckedDate(const TqrDateEditBase& edit, bool allowEmpty,
    const std::function<void()>& raiser, bool strict, TDateTime defaultValue)
{
    // An allowed empty edit returns its own value, not defaultValue, so the caller can still tell
    // that it was empty.
    if (edit.IsDateEmpty() && allowEmpty)
        return edit.DateValue();
    if (!edit.IsDateEmpty() && edit.DateValue() >= edit.EffectiveMinDate()
        && edit.DateValue() <= edit.EffectiveMaxDate())
        return edit.DateValue();
    // Reached by an empty edit that must be filled and by a date out of range: with a maximum of
    // 31 March, 31 March passes and 1 April comes here. Without strict or without a raiser, the
    // default is returned.
    if (strict && raiser)
        raiser();
    return defaultValue;
}
