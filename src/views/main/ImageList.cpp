#include "main/ImageList.h"

#include <QColor>
#include <QPainter>

#include <utility>

TImageList::TImageList(QSize size, std::span<const char* const> iconNames)
    : size_(size)
{
    icons_.reserve(iconNames.size());
    for (const char* name : iconNames) {
        const QString themeName = QString::fromLatin1(name);
        const bool inTheme = name != nullptr && QIcon::hasThemeIcon(themeName);
        icons_.push_back(inTheme ? QIcon::fromTheme(themeName) : DrawStandIn(int(icons_.size())));
    }
}

QIcon TImageList::GetIcon(int index) const
{
    return index >= 0 && index < GetCount() ? icons_[size_t(index)] : QIcon();
}

QIcon TImageList::GetIcon(int index, int selectedIndex) const
{
    if (selectedIndex == index)
        return GetIcon(index);
    QIcon icon;
    for (const auto& [picture, mode] :
        {std::pair(index, QIcon::Normal), std::pair(selectedIndex, QIcon::Selected)})
        if (const QPixmap pixmap = GetPixmap(picture); !pixmap.isNull())
            icon.addPixmap(pixmap, mode);
    return icon;
}

QPixmap TImageList::GetPixmap(int index) const
{
    const QIcon icon = GetIcon(index);
    return icon.isNull() ? QPixmap() : icon.pixmap(size_);
}

QIcon TImageList::DrawStandIn(int index) const
{
    // A rounded tile whose colour follows the number, so neighbouring stand-ins differ.
    QPixmap pixmap(size_);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = QColor::fromHsv((index * 47) % 360, 110, 220);
    painter.setPen(fill.darker(150));
    painter.setBrush(fill);
    const QRectF tile = QRectF(pixmap.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.drawRoundedRect(tile, size_.width() / 5.0, size_.height() / 5.0);
    painter.end();
    return QIcon(pixmap);
}
