#include "editors/PriorityItems.h"

#include "KoUtils.h"
#include "main/ImagesFrm.h"

#include <QComboBox>
#include <QSignalBlocker>

QIcon TPriorityItems::PriorityIcon(int priority)
{
    const TImagesForm* images = TImagesForm::GetInstance();
    return images != nullptr ? images->ilSmallMain().GetIcon(TPriorityUtils::GetPriorityImageIndex(priority))
                             : QIcon();
}

void TPriorityItems::FillPriorityItems(QComboBox& items)
{
    const QSignalBlocker quiet(items);
    items.clear();
    for (int priority = TPriorityUtils::Lowest; priority <= TPriorityUtils::Highest; ++priority)
        items.addItem(PriorityIcon(priority), TPriorityUtils::GetPriorityName(priority), priority);
}
