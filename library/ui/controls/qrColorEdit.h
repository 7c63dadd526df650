#pragma once

#include <QColor>
#include <QToolButton>

class TqrColorPalette;

// A colour chooser: a button showing the colour, whose menu offers the palette of colours.
// Choosing a colour reports it; setting it from code reports nothing.
class TqrColorEdit : public QToolButton
{
    Q_OBJECT

public:
    explicit TqrColorEdit(QWidget* parent = nullptr);

    QColor GetColor() const { return color_; }
    void SetColor(const QColor& color);
    TqrColorPalette* Palette() const { return palette_; }

signals:
    void ColorChanged(const QColor& color);

private:
    void ShowColor();

    QColor color_;
    TqrColorPalette* palette_;
};
