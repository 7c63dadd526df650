/*
 * Paints a caption between two pieces of a two-pixel rule and ties the widget's height to its
 * font. The setters store a value and repaint, while the height is computed at construction and
 * again when the font changes. Height and rule position are both measured on MeasuredText, which
 * is never empty, whereas ShownCaption is what gets drawn.
 */
#include "controls/qrGroupLine.h"

#include <QEvent>
#include <QPainter>

TqrGroupLine::TqrGroupLine(QWidget* parent)
    : QWidget(parent)
{
    resize(120, height());
    AdjustHeight();
}

void TqrGroupLine::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TqrGroupLine::SetLabelLeft(int left)
{
    labelLeft_ = left;
    update();
}

void TqrGroupLine::SetAddSpacesBeforeLabelCaption(int count)
{
    spacesBefore_ = count;
    update();
}

void TqrGroupLine::SetAddSpacesAfterLabelCaption(int count)
{
    spacesAfter_ = count;
    update();
}

QString TqrGroupLine::ShownCaption() const
{
    return QString(spacesBefore_, QLatin1Char(' ')) + caption_ + QString(spacesAfter_, QLatin1Char(' '));
}

QString TqrGroupLine::MeasuredText() const
{
    const QString shown = ShownCaption();
    // The bounding rectangle of an empty string has no height, which would leave the widget one
    // pixel high.
    return shown.isEmpty() ? QStringLiteral(" ") : shown;
}

void TqrGroupLine::AdjustHeight()
{
    setFixedHeight(fontMetrics().boundingRect(MeasuredText()).height() + 1);
}

void TqrGroupLine::changeEvent(QEvent* event)
{
    // A new font changes the height, but a new layout direction only moves the text within the
    // same rectangle.
    if (event->type() == QEvent::FontChange)
        AdjustHeight();
    else if (event->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(event);
}

void TqrGroupLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString shown = ShownCaption();
    const int captionWidth = fontMetrics().horizontalAdvance(MeasuredText());
    // The rule takes rows y and y + 1: a height of 17 gives rows 7 and 8.
    const int y = (height() - 2) / 2;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);

    painter.setPen(shadow);
    painter.drawLine(0, y, labelLeft_ - 2, y);
    painter.setPen(highlight);
    painter.drawLine(0, y + 1, labelLeft_, y + 1);
    // With the label at 16 and a caption 50 wide, the right piece starts at 69. It is left out
    // when the caption reaches the widget's edge.
    const int ruleLeft = labelLeft_ + captionWidth + 3;
    if (ruleLeft < width()) {
        painter.setPen(shadow);
        painter.drawLine(ruleLeft, y, width(), y);
        painter.setPen(highlight);
        painter.drawLine(ruleLeft, y + 1, width(), y + 1);
    }

    const Qt::Alignment alignment = Qt::AlignTop | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(
        QRect(labelLeft_, 0, width() - labelLeft_, height()), alignment | Qt::TextExpandTabs, shown);
}
