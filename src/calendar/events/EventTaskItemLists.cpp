#include "events/EventTaskItemLists.h"

#include "KoMultiLang.h"
#include "events/EventTaskUtils.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace
{

void FillUnits(QComboBox& items, quint8 first, quint8 last, TLetterCase letterCase)
{
    items.clear();
    for (quint8 unit = first; unit <= last; ++unit)
        items.addItem(TEventTaskUtils::GetTimeUnitName(unit, TEventTaskUtils::tufCount, letterCase), unit);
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
    const QString text = items.currentText();
    items.clear();
    items.addItems(texts);
    items.setCurrentIndex(-1);
    items.setEditText(text);
}
