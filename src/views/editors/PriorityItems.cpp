#include "editors/PriorityItems.h"

#include "KoUtils.h"
#include "main/ImagesFrm.h"

#include <QComboBox>
#include <QSignalBlocker>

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
