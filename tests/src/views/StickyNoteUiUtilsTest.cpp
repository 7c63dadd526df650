/*
 * Checks that the transparency menu and combo box offer the same ten steps, 0 to 90 percent, with
 * the percent stored as each entry's data. Both start with old entries, which the filling has to
 * replace.
 */
#include "notes/StickyNoteUiUtils.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{

// The position gives the value: entry i stands for i * 10 percent, so entry 3 is 30. Both tests
// rely on this order.
const QStringList menuTexts {"Opaque", "10% Transparent", "20% Transparent", "30% Transparent",
    "40% Transparent", "50% Transparent", "60% Transparent", "70% Transparent", "80% Transparent",
    "90% Transparent"};

TEST(StickyNoteUiUtils, TheMenuOffersTenStepsAndReportsTheClickedOneOnce)
{
    QMenu menu;
    menu.addAction(QStringLiteral("stale"));
    QList<int> clicked;
    // Filled twice, as a window does each time the menu opens: the steps are not doubled.
    for (int fill = 0; fill < 2; ++fill)
        TStickyNoteUiUtils::FillTransparencyMenu(&menu, [&clicked](int percent) { clicked.append(percent); });
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 10);
    for (int i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->text(), menuTexts[i]);
        EXPECT_EQ(actions[i]->data(), QVariant(i * 10));
        EXPECT_TRUE(actions[i]->icon().isNull());
    }
    actions[3]->trigger();
    actions[0]->trigger();
    // A handler surviving from the first fill would report 30 or 0 twice.
    EXPECT_EQ(clicked, QList<int>({30, 0}));
}

TEST(StickyNoteUiUtils, TheListShowsTheStepsInLowerCaseWithoutChangeSignals)
{
    QComboBox list;
    list.addItems({QStringLiteral("old"), QStringLiteral("items")});
    // The spy starts after the old items are added, since filling an empty combo box already
    // changes its index.
    QSignalSpy changes(&list, &QComboBox::currentIndexChanged);
    TStickyNoteUiUtils::FillTransparencyList(&list);
    ASSERT_EQ(list.count(), 10);
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list.itemText(i), menuTexts[i].toLower());
        EXPECT_EQ(list.itemData(i), QVariant(i * 10));
    }
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
