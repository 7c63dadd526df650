/*
 * Paints small round faces and offers them in a grid of buttons. An index counts row by row:
 * divided by Columns it gives the expression, and the remainder gives the fill colour. Face paints
 * the disc first and then the eyes and mouth over it, and both the palette's icons and the PNG
 * bytes come from that one method. The palette itself only reports which cell was clicked.
 */
#include "richtext/qrFacePalette.h"

#include "Exception.h"

#include <QBuffer>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace
{

// The order is the order of the rows, because Face casts index / Columns to this type. Moving a
// value changes the face that an index stands for, and there must be as many values as Rows.
enum class TExpression { Smile, Laugh, Wink, Tongue, Cool, Surprised, Neutral, Sad, Crying, Angry };

// One colour per column, as red, green and blue. QColor::fromRgb ignores the alpha byte, so
// leaving it out does not make the faces transparent.
const QRgb FaceColours[TqrFaceImages::Columns]
    = {0xFFD93B, 0xFFA53B, 0xFF9EC4, 0x9BE07A, 0x8FD3FF, 0xC9A9FF, 0xFF6B5B, 0xC8C8C8, 0xE8C39E};

// Coordinates are pixels of the 20 x 20 image, with the eyes placed evenly about x = 10.
// Expressions without a case of their own share the plain ovals at the end.
void DrawEyes(QPainter& painter, TExpression expression)
{
    const QColor ink(0x3A, 0x2A, 0x1A);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    switch (expression) {
    case TExpression::Cool:
        painter.drawRoundedRect(QRectF(4, 6.5, 5.5, 3.5), 1.2, 1.2);
        painter.drawRoundedRect(QRectF(10.5, 6.5, 5.5, 3.5), 1.2, 1.2);
        // The bridge runs from x = 9 to 11 and so overlaps both lenses, which end at 9.5 and begin
        // at 10.5.
        painter.drawRect(QRectF(9, 7, 2, 1));
        return;
    case TExpression::Wink:
        painter.drawEllipse(QPointF(7, 8), 1.3, 1.8);
        // The pen was switched off for the filled shapes; a line needs it back to be visible.
        painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(11.5, 8.2), QPointF(14.5, 8.2));
        return;
    case TExpression::Laugh:
        painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // 0 to 180 degrees is the upper half: an eye closed by laughing.
        painter.drawArc(QRectF(5.5, 7, 3, 3), 0, 180 * 16);
        painter.drawArc(QRectF(11.5, 7, 3, 3), 0, 180 * 16);
        return;
    case TExpression::Surprised:
        painter.drawEllipse(QPointF(7, 8), 1.6, 2.2);
        painter.drawEllipse(QPointF(13, 8), 1.6, 2.2);
        return;
    case TExpression::Angry:
        painter.drawEllipse(QPointF(7, 8.5), 1.3, 1.5);
        painter.drawEllipse(QPointF(13, 8.5), 1.3, 1.5);
        painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap));
        // The brows fall from y = 5.5 outside to 7 towards the middle, which makes the frown.
        painter.drawLine(QPointF(5, 5.5), QPointF(8.5, 7));
        painter.drawLine(QPointF(15, 5.5), QPointF(11.5, 7));
        return;
    default:
        painter.drawEllipse(QPointF(7, 8), 1.3, 1.8);
        painter.drawEllipse(QPointF(13, 8), 1.3, 1.8);
        return;
    }
}

void DrawMouth(QPainter& painter, TExpression expression)
{
    const QColor ink(0x3A, 0x2A, 0x1A);
    painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    switch (expression) {
    case TExpression::Laugh: {
        QPainterPath mouth(QPointF(5.5, 11.5));
        // The control points lie at y = 17.5 but the curve only reaches 16 (a quarter of 11.5 plus
        // three quarters of 17.5), inside the disc. Closing the path draws the straight upper lip.
        mouth.cubicTo(QPointF(6.5, 17.5), QPointF(13.5, 17.5), QPointF(14.5, 11.5));
        mouth.closeSubpath();
        painter.setBrush(QColor(0x8B, 0x1A, 0x1A));
        painter.drawPath(mouth);
        return;
    }
    case TExpression::Tongue:
        painter.drawLine(QPointF(6.5, 12.5), QPointF(13.5, 12.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE0, 0x40, 0x60));
        // The half circle from 180 degrees on is the lower one. Its flat side lies at y = 13,
        // against the mouth line.
        painter.drawChord(QRectF(8.5, 10.5, 4, 5), 180 * 16, 180 * 16);
        return;
    case TExpression::Surprised:
        painter.drawEllipse(QPointF(10, 13.5), 1.8, 2.2);
        return;
    case TExpression::Neutral:
        painter.drawLine(QPointF(6.5, 13), QPointF(13.5, 13));
        return;
    case TExpression::Sad:
    case TExpression::Crying:
    case TExpression::Angry:
        // From 20 to 160 degrees is the top of the ellipse, so the corners of the mouth point
        // down.
        painter.drawArc(QRectF(6, 12.5, 8, 5), 20 * 16, 140 * 16);
        if (expression == TExpression::Crying) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x40, 0x90, 0xF0));
            painter.drawEllipse(QPointF(14.5, 11.5), 1.2, 1.8);
        }
        return;
    default:
        // From 200 to 340 degrees is the bottom of the ellipse, a smile; Smile, Wink and Cool
        // share it.
        painter.drawArc(QRectF(5.5, 8, 9, 7), 200 * 16, 140 * 16);
        return;
    }
}

} // namespace

QImage TqrFaceImages::Face(int index)
{
    // The index selects both a table entry and an enum value, so it must be in range before either
    // is used.
    QR_ASSERT(index >= 0 && index < Count);
    QImage image(Size, Size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; the fill also keeps the corners around the disc
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Index 39, for example, has remainder 3, the fourth colour, and quotient 4, the expression
    // Cool.
    const QColor fill = QColor::fromRgb(FaceColours[index % Columns]);
    painter.setPen(QPen(fill.darker(160), 1));
    painter.setBrush(fill);
    // The inset of 1 leaves room for the outline, which would otherwise be cut at the image's
    // edge.
    painter.drawEllipse(QRectF(1, 1, Size - 2, Size - 2));
    const auto expression = static_cast<TExpression>(index / Columns);
    DrawEyes(painter, expression);
    DrawMouth(painter, expression);
    return image;
}

QByteArray TqrFaceImages::FacePng(int index)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Face(index).save(&buffer, "PNG");
    return bytes;
}

TqrFacePalette::TqrFacePalette(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FacePalette"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(3, 3, 3, 3);
    for (int row = 0; row < TqrFaceImages::Rows; ++row) {
        for (int column = 0; column < TqrFaceImages::Columns; ++column) {
            auto* cell = new QToolButton(this);
            cell->setObjectName(QStringLiteral("Face%1_%2").arg(column).arg(row));
            cell->setAutoRaise(true);
            cell->setIconSize(QSize(TqrFaceImages::Size, TqrFaceImages::Size));
            cell->setIcon(QPixmap::fromImage(TqrFaceImages::Face(row * TqrFaceImages::Columns + column)));
            // Column and row are captured by value, since the loop variables are gone when the
            // click comes.
            connect(
                cell, &QToolButton::clicked, this, [this, column, row] { emit CellClicked(column, row); });
            grid->addWidget(cell, row, column);
        }
    }
}

QToolButton* TqrFacePalette::Cell(int column, int row) const
{
    // The name must match the one given in the constructor. A cell outside the grid yields null.
    return findChild<QToolButton*>(QStringLiteral("Face%1_%2").arg(column).arg(row));
}
