#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

class QMenu;
class QToolButton;

// A grid of colour cells for a menu: a click on a cell makes its colour the chosen one and reports it.
// Setting the colour from code reports nothing, so a window can show a record's colour without taking it
// for the user's choice.
class TqrColorPalette : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Columns = 8;

    explicit TqrColorPalette(QWidget* parent = nullptr);

    // A palette as the content of the menu; a pick closes the menu and the menus it opened from.
    static TqrColorPalette* AddToMenu(QMenu* menu);
    // The colours offered, row by row.
    static const std::vector<QColor>& Colors();
    QColor GetColor() const { return color_; }
    // Marks the cell of the colour, when there is one; no signal.
    void SetColor(const QColor& color);
    // The cell of the index into Colors(), named "Color<index>".
    QToolButton* Cell(int index) const;

signals:
    void ColorChanged(const QColor& color);

private:
    void Pick(int index);
    void UpdateChecks();

    QColor color_;
    std::vector<QToolButton*> cells_;
};
