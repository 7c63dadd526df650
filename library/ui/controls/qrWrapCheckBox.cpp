/*
 * Lays out, paints and hit-tests a check box whose caption wraps, with one set of geometry
 * helpers. CaptionIndent and the style's metrics give the caption's left edge, CaptionRect its
 * room, and CaptionTextRect the part the wrapped text fills. heightForWidth, paintEvent and
 * hitButton all read these rectangles, so a change to one helper moves layout, drawing and clicks
 * together. Rectangles are computed left to right and then mirrored for right-to-left layouts.
 */
#include "controls/qrWrapCheckBox.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace
{

// Room for the focus frame around the caption.
constexpr int kMargin = 2;
// Tall enough for any caption's lines.
constexpr int kUnboundedHeight = QWIDGETSIZE_MAX / 2;

} // namespace

TqrWrapCheckBox::TqrWrapCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    // The CheckBox control type lets the style choose the spacing to neighbours in a layout.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::CheckBox);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TqrWrapCheckBox::TextFlags() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    int flags = Qt::TextWordWrap | Qt::TextShowMnemonic
        | QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignTop);
    // Where the style hides shortcut underlines, the ampersand is still taken out of the text but
    // no line is drawn.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    return flags;
}

QRect TqrWrapCheckBox::IndicatorRect(int width) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicatorWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int indicatorHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    // Beside the first line of the caption.
    const int firstLine = fontMetrics().height() + 2 * kMargin;
    // Centred on the first line: with a font height of 16 the line is 20, so an indicator 13 high
    // starts at 3. An indicator taller than the line starts at 0.
    const QRect logical(0, std::max(0, (firstLine - indicatorHeight) / 2), indicatorWidth, indicatorHeight);
    return QStyle::visualRect(layoutDirection(), QRect(0, 0, width, kUnboundedHeight), logical);
}

int TqrWrapCheckBox::CaptionIndent() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
}

QRect TqrWrapCheckBox::CaptionRect(int width) const
{
    const int left = CaptionIndent();
    // The width stays at least 1 when the box is narrower than the indent.
    const QRect logical(left, kMargin, std::max(1, width - left - kMargin), kUnboundedHeight);
    return QStyle::visualRect(layoutDirection(), QRect(0, 0, width, kUnboundedHeight), logical);
}

QRect TqrWrapCheckBox::CaptionTextRect(int width) const
{
    return fontMetrics().boundingRect(CaptionRect(width), TextFlags(), text());
}

int TqrWrapCheckBox::heightForWidth(int width) const
{
    const int caption = text().isEmpty() ? 0 : CaptionTextRect(width).height() + 2 * kMargin;
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added to get a height.
    return std::max(IndicatorRect(width).bottom() + 1, caption);
}

QSize TqrWrapCheckBox::sizeHint() const
{
    const int width = CaptionIndent() + fontMetrics().size(Qt::TextShowMnemonic, text()).width() + kMargin;
    return {width, heightForWidth(width)};
}

QSize TqrWrapCheckBox::minimumSizeHint() const
{
    // As narrow as the longest word; as low as one line, the layout asking heightForWidth for more.
    QString caption = text();
    // Drops the mnemonic mark but keeps an escaped ampersand: "&Save" is measured as "Save", "A &&
    // B" as "A & B".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int longestWord = 0;
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, fontMetrics().horizontalAdvance(word));
    const int oneLine = sizeHint().height();
    return {CaptionIndent() + longestWord + kMargin, oneLine};
}

void TqrWrapCheckBox::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the indicator into the option's rectangle, which initStyleOption set to the
    // whole widget.
    option.rect = IndicatorRect(width());
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    style()->drawItemText(
        &painter, CaptionRect(width()), TextFlags(), palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = CaptionTextRect(width()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool TqrWrapCheckBox::hitButton(const QPoint& pos) const
{
    // Blank space to the right of a short caption line's text does not toggle the box.
    return IndicatorRect(width()).contains(pos)
        || CaptionTextRect(width()).adjusted(-kMargin, -kMargin, kMargin, kMargin).contains(pos);
}
