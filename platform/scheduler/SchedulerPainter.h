#pragma once

#include "SchedulerView.h"

#include <QColor>
#include <QLocale>
#include <QPalette>
#include <QStringList>

class QPainter;

// Drawing shared by the views; every colour comes from the widget's palette so that the desktop's
// palette and the program's colour schemes apply.
namespace SchedulerPainter
{

QColor WorkTimeColor(const QPalette& palette);
QColor FreeTimeColor(const QPalette& palette);
QColor LineColor(const QPalette& palette);
QColor HeaderColor(const QPalette& palette);
// The highlighted look of today's header and caption strip.
QColor TodayColor(const QPalette& palette);
QColor SelectionColor(const QPalette& palette);

// A time of day in the locale's short form, without seconds.
QString TimeText(const QLocale& locale, int minuteOfDay);
// The narrow name of a weekday (1 Monday .. 7 Sunday), or its short name's start where the locale has
// only numbers.
QString NarrowDayName(const QLocale& locale, int day);
// The narrow name, then its first letter alone, for headers too narrow for the name.
QStringList NarrowDayNameForms(const QLocale& locale, int day);

// The four captions of a day header, longest first.
QStringList DayHeaderForms(const QDate& date, const QLocale& locale);

// The first of the forms, longest first, that fits width; the last form when none does.
QString FittingText(const QFontMetrics& metrics, int width, const QStringList& forms);

// A day header: today in the highlighted look; a selected today header has its selection fill only
// behind its caption. With extra text and a right-aligned caption the extra text goes on the left.
void DrawHeader(QPainter& painter, const QRect& rect, const QString& caption, const QString& extra,
    bool today, bool selected, Qt::Alignment alignment, const QPalette& palette);

// A day header with the longest of its captions that fits beside the extra text.
void DrawDayHeader(QPainter& painter, const QRect& rect, const QDate& date, const QString& extra, bool today,
    bool selected, Qt::Alignment alignment, const QPalette& palette);

// An event box: label colour, state strip, pictures, caption and location. Compact events take one line.
void DrawEvent(QPainter& painter, const QRect& rect, const ShownEvent& shown, bool selected, bool compact,
    const SchedulerHooks& hooks, const QPalette& palette, const QString& timeText = QString());

// The mark of a day with more events than fit, in the bottom-right corner of rect; answers its area.
QRect MoreButtonRect(const QRect& cell, int size);
void DrawMoreButton(QPainter& painter, const QRect& button, const QPalette& palette);

} // namespace SchedulerPainter
