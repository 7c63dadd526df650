/*
 * Paints headers, event boxes and the mark for further events, and holds the colour and text rules
 * they share. DrawDayHeader picks a caption by width and passes it to DrawHeader. DrawEvent works
 * from the outside in: fill, frame, strip and pictures, each of the last two narrowing the room
 * left for the text. FitsWhole and TimeText keep their results in function statics between calls.
 * DrawHeader and DrawEvent leave the painter's pen changed, while DrawMoreButton restores the
 * painter.
 */
#include "SchedulerPainter.h"

#include "SchedulerEvent.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTime>

namespace SchedulerPainter
{

namespace
{

QColor Mix(const QColor& a, const QColor& b, qreal weightOfB)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * weightOfB,
        a.greenF() + (b.greenF() - a.greenF()) * weightOfB, a.blueF() + (b.blueF() - a.blueF()) * weightOfB);
}

QColor StateColor(SchedulerEventState state, const QPalette& palette)
{
    switch (state) {
    case SchedulerEventState::Free:
        return palette.color(QPalette::Base);
    case SchedulerEventState::Tentative:
        return Mix(palette.color(QPalette::Base), palette.color(QPalette::Highlight), 0.45);
    case SchedulerEventState::Busy:
        return palette.color(QPalette::Highlight);
    case SchedulerEventState::OutOfOffice:
        return QColor(128, 0, 128);
    }
    // Reached only by a value outside the four named states, which is then shown as busy.
    return palette.color(QPalette::Highlight);
}

// Whether the text is drawn whole in the width, as the eliding measures it. Every paint measures the same
// event texts again: their widths in the painter's font are kept (painting runs on the user-interface
// thread only).
bool FitsWhole(const QPainter& painter, const QString& text, int width)
{
    static QFont measuredFont;
    static int measuredDpi = 0;
    static QHash<QString, qreal> widths;
    constexpr qsizetype MostKept = 8192;
    const int dpi = painter.device()->logicalDpiY();
    // A width holds for one font at one resolution, so a change of either drops them all. Emptying
    // the table at 8192 texts also bounds its memory.
    if (painter.font() != measuredFont || dpi != measuredDpi || widths.size() >= MostKept) {
        measuredFont = painter.font();
        measuredDpi = dpi;
        widths.clear();
    }
    auto found = widths.constFind(text);
    if (found == widths.constEnd())
        found = widths.insert(text, QFontMetricsF(painter.font()).horizontalAdvance(text));
    // The width is kept as a fraction: a text of 50.4 does not fit in 50.
    return *found <= width;
}

// The one-pixel frame inside the rectangle. Where the painter maps pixels one to one and draws plainly,
// its four sides are filled, which covers the pixels the pen covers at a fraction of its cost.
void DrawFrame(QPainter& painter, const QRect& rect, const QColor& color)
{
    // Under scaling, rotation or antialiasing the filled sides would not match the pen's pixels,
    // and with a brush set drawRect would also fill the inside.
    const bool plainPixels = painter.deviceTransform().type() <= QTransform::TxTranslate
        && !painter.testRenderHint(QPainter::Antialiasing) && painter.brush().style() == Qt::NoBrush;
    // In a rectangle this thin opposite sides coincide, and a height of 1 would give the upright
    // sides a height of -1.
    if (!plainPixels || rect.width() < 2 || rect.height() < 2) {
        painter.setPen(color);
        // A one-pixel pen draws one pixel beyond the width and height it is given, hence one less
        // of each.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    // The upright sides leave out the corners already filled, so a translucent colour is not laid
    // twice there.
    painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), color);
    painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), color);
}

} // namespace

QColor WorkTimeColor(const QPalette& palette)
{
    return palette.color(QPalette::Base);
}

// Takes less of Mid than LineColor does, 0.18 against 0.55, so lines over free time stay distinct
// as long as Base and Mid differ.
QColor FreeTimeColor(const QPalette& palette)
{
    return Mix(palette.color(QPalette::Base), palette.color(QPalette::Mid), 0.18);
}

QColor LineColor(const QPalette& palette)
{
    return Mix(palette.color(QPalette::Base), palette.color(QPalette::Mid), 0.55);
}

QColor HeaderColor(const QPalette& palette)
{
    return palette.color(QPalette::Button);
}

// Blends a fixed orange into the header's own colour, so today's header still follows a light or
// dark palette in part.
QColor TodayColor(const QPalette& palette)
{
    return Mix(palette.color(QPalette::Button), QColor(255, 170, 40), 0.55);
}

QColor SelectionColor(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

QString TimeText(const QLocale& locale, int minuteOfDay)
{
    // Painting asks for many times per frame: the text of each minute is worked out once per locale
    // (painting runs on the user-interface thread only).
    static QLocale textsLocale;
    static QHash<int, QString> texts;
    // The table is keyed by minute alone, so texts of another locale must go before the lookup.
    if (locale != textsLocale) {
        textsLocale = locale;
        texts.clear();
    }
    auto found = texts.constFind(minuteOfDay);
    if (found == texts.constEnd()) {
        static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
        // The seconds go together with the separator before them: "HH:mm:ss" becomes "HH:mm", and
        // "h:mm:ss AP" becomes "h:mm AP". Trimming removes a space left at either end.
        const QString withoutSeconds = locale.timeFormat(QLocale::ShortFormat).remove(seconds).trimmed();
        found = texts.insert(minuteOfDay,
            locale.toString(QTime::fromMSecsSinceStartOfDay(minuteOfDay * 60000), withoutSeconds));
    }
    return *found;
}

QString NarrowDayName(const QLocale& locale, int day)
{
    const QString narrow = locale.dayName(day, QLocale::NarrowFormat);
    // The test for empty must come first, as front() needs a character.
    if (!narrow.isEmpty() && !narrow.front().isDigit())
        return narrow;
    return locale.dayName(day, QLocale::ShortFormat).left(2);
}

QStringList NarrowDayNameForms(const QLocale& locale, int day)
{
    const QString name = NarrowDayName(locale, day);
    return {name, name.left(1)};
}

// The patterns fix the order of the parts for every locale; only the day and month names follow
// the locale.
QStringList DayHeaderForms(const QDate& date, const QLocale& locale)
{
    return {locale.toString(date, QStringLiteral("dddd, MMMM d")),
        locale.toString(date, QStringLiteral("ddd, MMM d")), locale.toString(date, QStringLiteral("ddd d")),
        locale.toString(date, QStringLiteral("d"))};
}

QString FittingText(const QFontMetrics& metrics, int width, const QStringList& forms)
{
    // Measured as the drawing elides, so that a form taken here is drawn whole.
    for (const QString& form : forms) {
        // Eliding returns a text unchanged when it fits, so equality is the test.
        if (metrics.elidedText(form, Qt::ElideRight, width) == form)
            return form;
    }
    // The last form may still be too wide; DrawHeader elides what it draws beside or with the
    // extra text, but not a right-aligned caption that has extra text.
    return forms.isEmpty() ? QString() : forms.last();
}

void DrawHeader(QPainter& painter, const QRect& rect, const QString& caption, const QString& extra,
    bool today, bool selected, Qt::Alignment alignment, const QPalette& palette)
{
    painter.fillRect(rect, today ? TodayColor(palette) : HeaderColor(palette));
    const QRect textRect = rect.adjusted(4, 0, -4, 0);
    const int captionWidth = painter.fontMetrics().horizontalAdvance(caption);
    QColor captionColor = palette.color(QPalette::ButtonText);
    if (selected) {
        QRect fill = rect;
        // Elsewhere the selection covers the whole header; here the rest keeps today's colour, so
        // both marks show.
        if (today) {
            // On today's header the selection lies behind the caption only.
            const bool oneText = !extra.isEmpty() && !(alignment & Qt::AlignRight);
            // Measures the text where the alignment will put it. Extra text joined to the caption
            // is covered too; with a right-aligned caption it stands apart on the left and stays
            // outside the fill.
            const QRect drawn = painter.fontMetrics().boundingRect(
                textRect, alignment | Qt::AlignVCenter, oneText ? caption + ' ' + extra : caption);
            // Four pixels are added on each side. The text is measured before eliding and may be
            // wider than the header, so the fill is cut to the header.
            fill = QRect(drawn.left() - 4, rect.top(), drawn.width() + 8, rect.height()).intersected(rect);
        }
        painter.fillRect(fill, SelectionColor(palette));
        captionColor = palette.color(QPalette::HighlightedText);
    }
    // The border lines come after the selection fill, which would otherwise cover them.
    painter.setPen(LineColor(palette));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    if (!extra.isEmpty() && (alignment & Qt::AlignRight)) {
        // On a selected today header the extra text lies on today's colour, not on the selection,
        // so it keeps the normal text colour.
        painter.setPen(selected && !today ? palette.color(QPalette::HighlightedText)
                                          : palette.color(QPalette::ButtonText));
        // The extra text gives way to the caption: in a header 200 wide with a caption of 60, it
        // gets 192 - 60 - 6 = 126.
        const QString fitted
            = painter.fontMetrics().elidedText(extra, Qt::ElideRight, textRect.width() - captionWidth - 6);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, fitted);
        painter.setPen(captionColor);
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, caption);
        return;
    }
    painter.setPen(captionColor);
    const QString text = extra.isEmpty() ? caption : caption + ' ' + extra;
    painter.drawText(textRect, alignment | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

void DrawDayHeader(QPainter& painter, const QRect& rect, const QDate& date, const QString& extra, bool today,
    bool selected, Qt::Alignment alignment, const QPalette& palette)
{
    const QFontMetrics& metrics = painter.fontMetrics();
    // The 8 is DrawHeader's two side margins and the 6 its gap before the caption, so these
    // numbers must change together. A header 200 wide with extra text of 40 leaves 146 for the
    // caption.
    const int room = rect.width() - 8 - (extra.isEmpty() ? 0 : metrics.horizontalAdvance(extra) + 6);
    const QString caption = FittingText(metrics, room, DayHeaderForms(date, QLocale()));
    DrawHeader(painter, rect, caption, extra, today, selected, alignment, palette);
}

void DrawEvent(QPainter& painter, const QRect& rect, const ShownEvent& shown, bool selected, bool compact,
    const SchedulerHooks& hooks, const QPalette& palette, const QString& timeText)
{
    const SchedulerEvent& event = *shown.event;
    const QColor label = event.LabelColor().isValid() ? event.LabelColor() : palette.color(QPalette::Base);
    const QColor fill = selected ? palette.color(QPalette::Highlight) : label;
    painter.fillRect(rect, fill);
    DrawFrame(
        painter, rect, selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Dark));
    QRect content = rect.adjusted(2, 1, -2, -1);
    if (!compact) {
        // The strip lies inside the frame. For a box starting at 0 it covers pixels 1 to 4, and
        // the content then starts at 7.
        const QRect strip(rect.left() + 1, rect.top() + 1, 4, rect.height() - 2);
        painter.fillRect(strip, StateColor(event.State(), palette));
        content.setLeft(strip.right() + 3);
    }
    if (hooks.eventImages) {
        for (const QPixmap& image : hooks.eventImages(event)) {
            // The size in logical units: a picture of 32 pixels at ratio 2 counts as 16.
            const QSizeF size = image.deviceIndependentSize();
            // A picture must leave at least 8 pixels for text, so one 16 wide needs 24. The first
            // that does not fit ends the row, even if a later one is narrower.
            if (content.width() < size.width() + 8)
                break;
            // Centres the picture on the first text line, or on the content when that is lower.
            // With a font height of 20 the line counts as 22, and a picture 16 high goes 3 down; a
            // taller picture than the line stays at the top.
            const int top = content.top()
                + std::max(0,
                    (std::min(content.height(), painter.fontMetrics().height() + 2)
                        - static_cast<int>(size.height()))
                        / 2);
            painter.drawPixmap(QPoint(content.left(), top), image);
            content.setLeft(content.left() + static_cast<int>(size.width()) + 1);
        }
    }
    // The label decides between white and black text. An event without a label is judged by the
    // Base colour, so it gets white text on a dark palette.
    const QColor textColor = selected ? palette.color(QPalette::HighlightedText)
                                      : (label.lightnessF() < 0.45 ? QColor(Qt::white) : QColor(Qt::black));
    painter.setPen(textColor);
    QString title = event.Caption();
    if (!event.Location().isEmpty())
        title += QStringLiteral(" (%1)").arg(event.Location());
    QString text = timeText.isEmpty() ? title : timeText + ' ' + title;
    const QFontMetrics& metrics = painter.fontMetrics();
    // Wrapping needs room for two lines: at a font height of 15, content under 30 high is drawn as
    // one line even when the event is not compact.
    if (compact || content.height() < metrics.height() * 2) {
        // In a line too short for both, the title comes first: "Kendo 10:00", not "10:00 Ke...". The
        // eliding's measure tells whether the text fits, as it is drawn.
        const int width = content.width();
        QString drawn = text;
        // Eliding is done only for a text that does not fit, and the order changes only then: the
        // time moves to the end, where it is cut first.
        if (!FitsWhole(painter, text, width)) {
            drawn = timeText.isEmpty() ? metrics.elidedText(text, Qt::ElideRight, width)
                                       : metrics.elidedText(title + ' ' + timeText, Qt::ElideRight, width);
        }
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, drawn);
        return;
    }
    painter.drawText(content, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

QRect MoreButtonRect(const QRect& cell, int size)
{
    // right() and bottom() are the last pixels inside the cell. In a cell 100 wide from 0, a size
    // of 10 covers 88 to 97 and leaves two pixels free at the edge.
    return QRect(cell.right() - size - 1, cell.bottom() - size - 1, size, size);
}

void DrawMoreButton(QPainter& painter, const QRect& button, const QPalette& palette)
{
    // Without the restore, the antialiasing and brush set here would stay on the painter and send
    // later frames down DrawFrame's slower pen path.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Dark));
    // The floating-point centre keeps half pixels, which an integer centre would round away.
    const QPointF c = QRectF(button).center();
    const qreal h = button.height() / 2.0;
    // A triangle pointing down: at size 10 its top edge is 10 wide and 2.5 above the centre, and
    // its tip about 3.8 below.
    painter.drawPolygon(QPolygonF({QPointF(c.x() - h, c.y() - h / 2), QPointF(c.x() + h, c.y() - h / 2),
        QPointF(c.x(), c.y() + h / 1.3)}));
    painter.restore();
}

} // namespace SchedulerPainter
