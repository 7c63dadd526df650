/*
 * Builds a grid of checkable colour buttons and can put it into a menu. The order of Colors() ties
 * everything together: the same index stands for a colour, its cell and that cell's object name. A
 * click runs Pick, which stores the colour, renews the check marks and emits the signal; in a menu
 * that signal also closes the open menus. SetColor stores and marks in the same way but emits
 * nothing.
 */
#include "controls/qrColorPalette.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

namespace
{

constexpr int paletteCellSide = 18;

QIcon PaletteSwatch(const QColor& color)
{
    QPixmap swatch(paletteCellSide - 4, paletteCellSide - 4);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(Qt::darkGray);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

} // namespace

TqrColorPalette* TqrColorPalette::AddToMenu(QMenu* menu)
{
    auto* palette = new TqrColorPalette(menu);
    auto* action = new QWidgetAction(menu);
    // The action takes ownership of the palette and the menu owns the action, so both go with the
    // menu.
    action->setDefaultWidget(palette);
    menu->addAction(action);
    connect(palette, &TqrColorPalette::ColorChanged, menu, [menu] {
        // A widget in a menu does not close it as an item does.
        for (QWidget* open = menu; qobject_cast<QMenu*>(open) != nullptr; open = open->parentWidget())
            open->close();
    });
    return palette;
}

const std::vector<QColor>& TqrColorPalette::Colors()
{
    // The office palette's five rows: dark tones, strong colours, brighter ones, pastels and greys.
    static const std::vector<QColor> colors = [] {
        std::vector<QColor> list;
        for (const QRgb rgb :
            {0x000000u, 0x993300u, 0x333300u, 0x003300u, 0x003366u, 0x000080u, 0x333399u, 0x333333u,
                0x800000u, 0xFF6600u, 0x808000u, 0x008000u, 0x008080u, 0x0000FFu, 0x666699u, 0x808080u,
                0xFF0000u, 0xFF9900u, 0x99CC00u, 0x339966u, 0x33CCCCu, 0x3366FFu, 0x800080u, 0x969696u,
                0xFF00FFu, 0xFFCC00u, 0xFFFF00u, 0x00FF00u, 0x00FFFFu, 0x00CCFFu, 0x993366u, 0xC0C0C0u,
                0xFF99CCu, 0xFFCC99u, 0xFFFF99u, 0xCCFFCCu, 0xCCFFFFu, 0x99CCFFu, 0xCC99FFu, 0xFFFFFFu})
            list.emplace_back(QColor::fromRgb(rgb));
        return list;
    }();
    return colors;
}

TqrColorPalette::TqrColorPalette(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    const std::vector<QColor>& colors = Colors();
    for (int index = 0; index < static_cast<int>(colors.size()); ++index) {
        auto* cell = new QToolButton(this);
        cell->setObjectName(QStringLiteral("Color%1").arg(index));
        cell->setCheckable(true);
        cell->setAutoRaise(true);
        cell->setFixedSize(paletteCellSide + 4, paletteCellSide + 4);
        cell->setIconSize(QSize(paletteCellSide - 4, paletteCellSide - 4));
        cell->setIcon(PaletteSwatch(colors[index]));
        connect(cell, &QToolButton::clicked, this, [this, index] { Pick(index); });
        // With eight columns, index 10 lands in row 10 / 8 = 1 and column 10 % 8 = 2.
        layout->addWidget(cell, index / Columns, index % Columns);
        cells_.push_back(cell);
    }
}

void TqrColorPalette::SetColor(const QColor& color)
{
    color_ = color;
    UpdateChecks();
}

QToolButton* TqrColorPalette::Cell(int index) const
{
    return cells_.at(index);
}

void TqrColorPalette::Pick(int index)
{
    color_ = Colors()[index];
    // A checkable button flips its own mark when clicked, so a click on the cell already chosen
    // would leave it unmarked. Setting the marks again from color_ puts that right before the
    // signal goes out.
    UpdateChecks();
    emit ColorChanged(color_);
}

// Compares by rgb(), which leaves alpha out, so a half-transparent red still marks the cell of
// 0xFF0000. setChecked does not emit clicked, so renewing the marks cannot run Pick again.
void TqrColorPalette::UpdateChecks()
{
    const std::vector<QColor>& colors = Colors();
    for (std::size_t index = 0; index < cells_.size(); ++index)
        cells_[index]->setChecked(colors[index].rgb() == color_.rgb());
}
