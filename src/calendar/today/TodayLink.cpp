/*
 * Sets up a flat tool button that reads as a link and underlines its text from the mouse's
 * entering until its leaving.
 */
#include "today/TodayLink.h"

TTodayLink::TTodayLink(const QString& text, QWidget* parent)
    : QToolButton(parent)
{
    setText(text);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; color: palette(window-text); }"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void TTodayLink::SetUnderlined(bool on)
{
    // Only the underline changes in this copy of the current font, so the bold set at construction
    // stays.
    QFont underlined = font();
    underlined.setUnderline(on);
    setFont(underlined);
}

void TTodayLink::enterEvent(QEnterEvent* event)
{
    SetUnderlined(true);
    QToolButton::enterEvent(event);
}

void TTodayLink::leaveEvent(QEvent* event)
{
    SetUnderlined(false);
    QToolButton::leaveEvent(event);
}
