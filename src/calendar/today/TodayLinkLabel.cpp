/*
 * A label that acts as a link: its text goes through SetLinkText, hovering switches the underline,
 * and a left release inside it emits Clicked.
 */
#include "today/TodayLinkLabel.h"

#include <QMouseEvent>
#include <QRegularExpression>

TTodayLinkLabel::TTodayLinkLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setForegroundRole(QPalette::WindowText);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    SetLinkText(text);
}

void TTodayLinkLabel::SetLinkText(const QString& text)
{
    QString shown = text;
    // Removes an ampersand that no other follows: "&New" becomes "New", and "A && B" becomes "A &
    // B".
    shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    setText(shown);
}

void TTodayLinkLabel::SetUnderlined(bool on)
{
    QFont underlined = font();
    underlined.setUnderline(on);
    setFont(underlined);
}

void TTodayLinkLabel::enterEvent(QEnterEvent* event)
{
    SetUnderlined(true);
    QLabel::enterEvent(event);
}

void TTodayLinkLabel::leaveEvent(QEvent* event)
{
    SetUnderlined(false);
    QLabel::leaveEvent(event);
}

void TTodayLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing the button after dragging off the label does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    QLabel::mouseReleaseEvent(event);
}
