/*
 * Draws two small event pictures in code and keeps them in Qt's pixmap cache. Each public method
 * hands Cached a key and a drawing function, which runs only when the cache holds nothing under
 * that key. The cache may drop entries, so a picture can be drawn again later.
 */
#include "SchedulerImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <functional>

namespace
{

constexpr int ImageSize = 16;
constexpr qreal Resolution = 2; // drawn at twice the size so that high-density screens stay sharp

// The picture drawn once and then taken from the pixmap cache: every event a view paints asks for it.
QPixmap Cached(const QString& key, const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(static_cast<int>(ImageSize * Resolution), static_cast<int>(ImageSize * Resolution));
    // Set before painting, so the drawing functions work in 16 by 16 units on 32 by 32 pixels.
    pixmap.setDevicePixelRatio(Resolution);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is shared with the cache.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

QPixmap SchedulerImages::Recurrence()
{
    return Cached(QStringLiteral("SchedulerImages::Recurrence"), [](QPainter& painter) {
        painter.setPen(QPen(QColor(0, 96, 160), 1.6));
        // Angles are sixteenths of a degree, counter-clockwise from three o'clock: the arcs span
        // 30 to 180 and 210 to 360, and the arrowheads sit at the gaps.
        painter.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 150 * 16);
        painter.drawArc(QRectF(3, 3, 10, 10), 210 * 16, 150 * 16);
        painter.setBrush(QColor(0, 96, 160));
        painter.drawPolygon(QPolygonF({QPointF(12.5, 2), QPointF(14.5, 6.5), QPointF(10, 6)}));
        painter.drawPolygon(QPolygonF({QPointF(3.5, 14), QPointF(1.5, 9.5), QPointF(6, 10)}));
    });
}

QPixmap SchedulerImages::Reminder()
{
    return Cached(QStringLiteral("SchedulerImages::Reminder"), [](QPainter& painter) {
        QPainterPath bell;
        bell.moveTo(3, 12);
        bell.cubicTo(4.5, 10.5, 4, 8, 4.5, 6.5);
        bell.cubicTo(5, 3.5, 11, 3.5, 11.5, 6.5);
        bell.cubicTo(12, 8, 11.5, 10.5, 13, 12);
        bell.closeSubpath();
        painter.setPen(QPen(QColor(120, 80, 0), 1));
        painter.setBrush(QColor(240, 190, 40));
        painter.drawPath(bell);
        painter.drawEllipse(QPointF(8, 13.3), 1.4, 1.4);
    });
}
