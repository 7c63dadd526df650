#pragma once

#include <QIcon>

class QComboBox;
struct TGridColumn;

// The priority choice of the editors.
class TPriorityItems
{
public:
    // The priority's picture from the shared image list; none for Normal, or while no image list exists.
    static QIcon PriorityIcon(int priority);
    // Replaces the combo box's items by the five priorities, Lowest first: each shows its name and
    // picture (Normal has none) and carries the priority as its data.
    static void FillPriorityItems(QComboBox& items);
    // A grid row or column of a priority field shows the priority's name and picture, in the language
    // current when it is drawn.
    static void ShowPriorities(TGridColumn& column);
};
