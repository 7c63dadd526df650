/*
 * Checks the static fillers of TEventTaskItemLists on plain combo boxes. Each choice list must
 * show its texts in a fixed order with the stored number as item data, and the text list must
 * leave the edit field alone.
 */
#include "events/EventTaskItemLists.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// "text=value" of every item.
QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i) + QLatin1Char('=') + box.itemData(i).toString());
    return items;
}

TEST(EventTaskItemListsTest, ChoiceListsCarryTheirStoredNumbers)
{
    struct Case {
        const char* Name;
        std::function<void(QComboBox&)> Fill;
        QStringList Expected;
    };
    const Case cases[] = {
        {"time units", &TEventTaskItemLists::FillTimeUnits,
            {"minute(s)=0", "hour(s)=1", "day(s)=2", "week(s)=3"}},
        {"completion units", &TEventTaskItemLists::FillCompletionUnits,
            {"Day(s)=2", "Week(s)=3", "Month(s)=4", "Year(s)=5"}},
        {"task states", &TEventTaskItemLists::FillTaskStates,
            {"Not Started=0", "In Progress=1", "Completed=2", "Awaiting=3", "Postponed=4"}},
        {"remind kinds", &TEventTaskItemLists::FillRemindKinds, {"before start date=1", "before due date=2"}},
    };
    for (const Case& c : cases) {
        QComboBox box;
        // An item from before shows that filling replaces the content: were it kept, the result
        // would begin with "left over=" and match no list.
        box.addItem(QStringLiteral("left over"));
        c.Fill(box);
        EXPECT_EQ(Items(box), c.Expected) << c.Name;
    }
}

TEST(EventTaskItemListsTest, FillingTextsKeepsWhatIsTyped)
{
    QComboBox box;
    box.setEditable(true);
    // 7 is in neither new item, so a fill that chose the first one would show 5 here.
    box.setEditText(QStringLiteral("7"));
    TEventTaskItemLists::FillTexts(box, {QStringLiteral("5"), QStringLiteral("10")});
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentText(), QStringLiteral("7"));
}

} // namespace
