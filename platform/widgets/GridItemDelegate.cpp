#include "GridItemDelegate.h"

#include "GridCellStyle.h"
#include "GridColumn.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>

namespace
{

// Lays the text out as the style does an item's: a line at each manual break, as wide as the cell.
// Returns whether it took one line.
bool LaysOutInOneLine(QTextLayout& layout, int width)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    return oneLine;
}

// The Fusion style lays an item's text out three times (to size it, to elide it, to draw it), four
// when it elides: most of a scrolling grid's time. A cell of one line of text alone is drawn here from
// one layout, two when elided, to the same pixels: the same panel, clip, pen, margins, elision and
// position. Anything else (another style, a check box, a picture, wrapping, more lines, a focus frame,
// length variants) is left to the style. Returns whether the cell was drawn.
bool PaintTextLine(QPainter& painter, const QStyleOptionViewItem& item, const QStyle& style)
{
    constexpr QStyleOptionViewItem::ViewItemFeatures kStyleDrawn = QStyleOptionViewItem::WrapText
        | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    const bool sideDecoration = item.decorationPosition == QStyleOptionViewItem::Left
        || item.decorationPosition == QStyleOptionViewItem::Right;
    if (qstrcmp(style.metaObject()->className(), "QFusionStyle") != 0 || (item.features & kStyleDrawn)
        || item.state & (QStyle::State_HasFocus | QStyle::State_Editing) || !item.showDecorationSelected
        || !sideDecoration || item.text.isEmpty())
        return false;

    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const QRect textRect = item.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(item.direction);
    textOption.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
    QTextLayout layout(item.text, item.font);
    layout.setTextOption(textOption);
    if (!LaysOutInOneLine(layout, textRect.width()))
        return false;
    // The style places the line by the whole text's height, elided or not.
    const QRect textBox = QStyle::alignedRect(
        Qt::LayoutDirectionAuto, item.displayAlignment, layout.boundingRect().size().toSize(), textRect);
    if (layout.lineAt(0).naturalTextWidth() > textRect.width()) {
        // Font metrics choose among length variants where the style elides the text as it stands.
        if (item.text.contains(QChar(0x9c)))
            return false;
        layout.setText(QFontMetrics(item.font).elidedText(item.text, item.textElideMode, textRect.width()));
        LaysOutInOneLine(layout, textRect.width());
    }

    QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole textRole
        = item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;

    painter.save();
    painter.setClipRegion(painter.hasClipping() ? painter.clipRegion() & item.rect : QRegion(item.rect));
    style.drawPrimitive(QStyle::PE_PanelItemViewItem, &item, &painter, item.widget);
    painter.setPen(item.palette.color(group, textRole));
    layout.draw(&painter, QPointF(textRect.x(), textBox.top()));
    painter.restore();
    return true;
}

// A selected cell takes the selection's text colour, unless it answers one of its own for the selection, or
// for the selection of a view without the focus. The view is asked itself: the colour groups may not tell
// the two selections apart.
void ApplySelectionTextColor(QStyleOptionViewItem& item, const QModelIndex& index)
{
    if (!(item.state & QStyle::State_Selected))
        return;
    QVariant color;
    if (!item.widget || !item.widget->hasFocus())
        color = index.data(UnfocusedSelectionForegroundRole);
    if (!color.isValid())
        color = index.data(SelectionForegroundRole);
    if (color.isValid())
        item.palette.setColor(QPalette::HighlightedText, color.value<QColor>());
}

} // namespace

void TGridItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    ApplySelectionTextColor(item, index);
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    if (!PaintTextLine(*painter, item, *style))
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
}

QWidget* TGridItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QVariant maxLength = index.data(EditorMaxLengthRole);
    if (auto* text = qobject_cast<QLineEdit*>(editor); text && maxLength.isValid())
        text->setMaxLength(maxLength.toInt());
    return editor;
}
