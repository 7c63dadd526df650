/*
 * Compares, pixel by pixel, what TGridItemDelegate paints with what Qt's QStyledItemDelegate
 * paints for the same cell. Each TCellCase describes one cell; the fixture turns it into a model
 * item and a style option, and paints it onto a fresh image. The test does this once per delegate
 * and expects equal images, so no reference pictures are stored and the result does not hang on
 * the fonts of the machine.
 */
#include "GridItemDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

#include <ostream>

namespace
{

// One cell as a view would ask it painted: its text and look, and the state the view gives it.
struct TCellCase {
    // Becomes the last part of the test name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QStyle::State state = QStyle::State_Enabled | QStyle::State_Active;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // An invalid variant means the item gets no colour of its own, and the palette decides.
    QVariant foreground = {};
    QVariant background = {};
    bool bold = false;
    bool alternate = false;
    int width = 120;
    Qt::TextElideMode elide = Qt::ElideRight;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TCellCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const TCellCase& cell, std::ostream* out)
{
    *out << cell.name;
}

class GridItemDelegateTest : public testing::TestWithParam<TCellCase>
{
protected:
    // The cell painted by the given delegate onto a white image.
    QImage Painted(const QAbstractItemDelegate& delegate)
    {
        const TCellCase& cell = GetParam();
        // The model takes ownership of the item in setItem. The second call of a test replaces the
        // first item, which the model then deletes.
        QStandardItem* item = new QStandardItem(cell.text);
        item->setTextAlignment(cell.alignment);
        if (cell.foreground.isValid())
            item->setData(cell.foreground, Qt::ForegroundRole);
        if (cell.background.isValid())
            item->setData(cell.background, Qt::BackgroundRole);
        if (cell.bold) {
            QFont font = view.font();
            font.setBold(true);
            item->setData(font, Qt::FontRole);
        }
        model.setItem(0, 0, item);
        view.setModel(&model);
        view.setLayoutDirection(cell.direction);

        QStyleOptionViewItem option;
        // initFrom fills in state, direction, rectangle, font and palette from the widget, so the
        // values of the case have to be set after it or they would be overwritten.
        option.initFrom(&view);
        option.widget = &view;
        option.showDecorationSelected = true;
        option.rect = QRect(3, 2, cell.width, 22);
        option.state = cell.state;
        option.direction = cell.direction;
        option.features.setFlag(QStyleOptionViewItem::Alternate, cell.alternate);
        option.textElideMode = cell.elide;

        // The cell starts at (3, 2) and is 22 high, which leaves a border of 3 at the sides and 2
        // above and below. Painting that strays just outside the cell therefore shows up in the
        // comparison too. A default cell gives an image of 126 x 26.
        QImage image(cell.width + 6, 26, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so without the fill two images could differ where
        // nothing was painted.
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
        return image;
    }

    QStandardItemModel model;
    QTableView view;
};

// The grid draws a cell of plain text itself where the style would lay the text out three times:
// what it draws must not differ by a pixel from what the style draws, for every cell it takes on and
// every cell it leaves to the style.
TEST_P(GridItemDelegateTest, PaintsTheCellAsTheStyleDoes)
{
    // The comparison is meant for the Fusion style; under another one the test stops here instead
    // of reporting differing pixels.
    ASSERT_STREQ(QApplication::style()->metaObject()->className(), "QFusionStyle");
    const QStyledItemDelegate styles;
    const TGridItemDelegate grids;
    // Comparing two QImages compares their contents, so a single differing pixel fails the case.
    EXPECT_EQ(Painted(grids), Painted(styles));
}

// Same value as the default state of TCellCase, named because the cases are filled in by position:
// one that sets a later field must also spell out those before it.
const QStyle::State kEnabled = QStyle::State_Enabled | QStyle::State_Active;

// The cases vary one trait at a time for the most part: alignment, state, direction, colours, font
// and eliding. Leaving out State_Active gives the look of a selection in an inactive window, and
// State_None that of a disabled cell. Text with a line break and empty text are included as well,
// since the images must match whichever way the delegate paints them.
INSTANTIATE_TEST_SUITE_P(Cells, GridItemDelegateTest,
    testing::Values(TCellCase {"LeftFitting", QStringLiteral("Oslo")},
        TCellCase {"Right", QStringLiteral("1,234.50"), Qt::AlignRight | Qt::AlignVCenter},
        TCellCase {"Centred", QStringLiteral("Yes"), Qt::AlignCenter},
        TCellCase {"Top", QStringLiteral("Top"), Qt::AlignLeft | Qt::AlignTop},
        TCellCase {"Bottom", QStringLiteral("Bottom"), Qt::AlignRight | Qt::AlignBottom},
        TCellCase {"Selected", QStringLiteral("Chosen"), Qt::AlignLeft | Qt::AlignVCenter,
            kEnabled | QStyle::State_Selected},
        TCellCase {"SelectedInactive", QStringLiteral("Chosen"), Qt::AlignLeft | Qt::AlignVCenter,
            QStyle::State_Enabled | QStyle::State_Selected},
        TCellCase {
            "Disabled", QStringLiteral("Greyed"), Qt::AlignLeft | Qt::AlignVCenter, QStyle::State_None},
        TCellCase {"Focused", QStringLiteral("Current"), Qt::AlignLeft | Qt::AlignVCenter,
            kEnabled | QStyle::State_HasFocus},
        TCellCase {"RightToLeft", QStringLiteral("مرحبا"), Qt::AlignLeft | Qt::AlignVCenter, kEnabled,
            Qt::RightToLeft},
        TCellCase {"Coloured", QStringLiteral("Due"), Qt::AlignLeft | Qt::AlignVCenter, kEnabled,
            Qt::LeftToRight, QColor(Qt::red), QColor(Qt::yellow)},
        TCellCase {"Bold", QStringLiteral("Heading"), Qt::AlignLeft | Qt::AlignVCenter, kEnabled,
            Qt::LeftToRight, {}, {}, true},
        TCellCase {"Alternate", QStringLiteral("Second"), Qt::AlignLeft | Qt::AlignVCenter, kEnabled,
            Qt::LeftToRight, {}, {}, false, true},
        TCellCase {"Unicode", QStringLiteral("日本語 Ünïcödé")},
        TCellCase {"TooLong", QStringLiteral("A text far wider than the cell that shows it")},
        TCellCase {"TooLongElidedInTheMiddle", QStringLiteral("A text far wider than the cell that shows it"),
            Qt::AlignLeft | Qt::AlignVCenter, kEnabled, Qt::LeftToRight, {}, {}, false, false, 120,
            Qt::ElideMiddle},
        TCellCase {"TooLongNotElided", QStringLiteral("A text far wider than the cell that shows it"),
            Qt::AlignRight | Qt::AlignVCenter, kEnabled, Qt::LeftToRight, {}, {}, false, false, 120,
            Qt::ElideNone},
        TCellCase {"TooLongRightToLeft", QStringLiteral("مرحبا بالعالم من جدول طويل جدا جدا"),
            Qt::AlignLeft | Qt::AlignVCenter, kEnabled | QStyle::State_Selected, Qt::RightToLeft},
        TCellCase {"LengthVariants",
            QStringLiteral("A long variant of the text") + QChar(0x9c) + QStringLiteral("Short")},
        TCellCase {"JustFits", QStringLiteral("WWWW"), Qt::AlignLeft | Qt::AlignVCenter, kEnabled,
            Qt::LeftToRight, {}, {}, false, false, 40},
        TCellCase {"TwoLines", QStringLiteral("First\nSecond")}, TCellCase {"Empty", QString()}),
    [](const testing::TestParamInfo<TCellCase>& info) { return std::string(info.param.name); });

} // namespace
