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

void TPriorityItems::FillPriorityItems(QComboBox& items)
{
    const TImagesForm* images = TImagesForm::GetInstance();
    const QSignalBlocker quiet(items);
    items.clear();
    for (int priority = TPriorityUtils::Lowest; priority <= TPriorityUtils::Highest; ++priority) {
        const QIcon icon = images != nullptr
            ? images->ilSmallMain().GetIcon(TPriorityUtils::GetPriorityImageIndex(priority))
            : QIcon();
        items.addItem(icon, TPriorityUtils::GetPriorityName(priority), priority);
    }
}

void TPriorityItems::ShowPriorities(TGridColumn& column)
{
    column.DisplayText = [](const QVariant& value) {
        return IsPriority(value) ? TPriorityUtils::GetPriorityName(value.toInt()) : QString();
    };
    column.Decoration = [](const QVariant& value) {
        const TImagesForm* images = TImagesForm::GetInstance();
        if (images == nullptr || !IsPriority(value))
            return QIcon();
        return images->ilSmallMain().GetIcon(TPriorityUtils::GetPriorityImageIndex(value.toInt()));
    };
}
