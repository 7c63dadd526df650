/*
 * Offers the priorities from TPriorityUtils::Lowest to Highest in a combo box, with the number as
 * item data, and gives a grid column the functions that show a priority's name and icon. Column
 * values pass IsPriority first, so anything else shows as blank.
 */
#include "editors/PriorityItems.h"

#include "GridColumn.h"
#include "KoUtils.h"
#include "main/ImagesFrm.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace
{

bool IsPriority(const QVariant& value)
{
    bool ok = false;
    const int priority = value.toInt(&ok);
    return ok && priority >= TPriorityUtils::Lowest && priority <= TPriorityUtils::Highest;
}

} // namespace

QIcon TPriorityItems::PriorityIcon(int priority)
{
    const TImagesForm* images = TImagesForm::GetInstance();
    return images != nullptr ? images->ilSmallMain().GetIcon(TPriorityUtils::GetPriorityImageIndex(priority))
                             : QIcon();
}

void TPriorityItems::FillPriorityItems(QComboBox& items)
{
    // Refilling would otherwise signal index changes to listeners as if the user had picked a
    // priority.
    const QSignalBlocker quiet(items);
    items.clear();
    for (int priority = TPriorityUtils::Lowest; priority <= TPriorityUtils::Highest; ++priority)
        items.addItem(PriorityIcon(priority), TPriorityUtils::GetPriorityName(priority), priority);
}

void TPriorityItems::ShowPriorities(TGridColumn& column)
{
    column.DisplayText = [](const QVariant& value) {
        return IsPriority(value) ? TPriorityUtils::GetPriorityName(value.toInt()) : QString();
    };
    column.Decoration
        = [](const QVariant& value) { return IsPriority(value) ? PriorityIcon(value.toInt()) : QIcon(); };
}
