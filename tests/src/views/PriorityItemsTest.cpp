/*
 * Checks that filling a combo box replaces its old entries with five priorities whose item data
 * equals their position, 0 to 4.
 */
#include "editors/PriorityItems.h"

#include "main/ImagesFrm.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace
{

TEST(PriorityItems, ReplaceWhatTheComboHeldByTheFivePriorities)
{
    const TImagesForm images;
    QComboBox combo;
    combo.addItems({QStringLiteral("old"), QStringLiteral("items")});

    TPriorityItems::FillPriorityItems(combo);
    ASSERT_EQ(combo.count(), 5);
    const char* names[] = {"Lowest", "Low", "Normal", "High", "Highest"};
    for (int priority = 0; priority < 5; ++priority) {
        EXPECT_EQ(combo.itemText(priority), QLatin1String(names[priority]));
        EXPECT_EQ(combo.itemData(priority).toInt(), priority);
        // Only index 2, "Normal", must come without an icon; the four other priorities need one.
        EXPECT_EQ(combo.itemIcon(priority).isNull(), priority == 2) << names[priority];
    }
}

} // namespace
