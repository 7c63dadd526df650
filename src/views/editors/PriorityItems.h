#pragma once

class QComboBox;

// The priority choice of the editors.
class TPriorityItems
{
public:
    // Replaces the combo box's items by the five priorities, Lowest first: each shows its name and
    // picture (Normal has none) and carries the priority as its data.
    static void FillPriorityItems(QComboBox& items);
};
