#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace morvallin::test
{

struct TPaintedText {
    QString text;
    QRect bounds; // where it was drawn, in the widget's pixels
};

// The texts a widget draws when it paints, in drawing order: what its user reads, where painted
// captions and cells cannot be asked for their text.
QList<TPaintedText> PaintedTexts(QWidget& widget);

} // namespace morvallin::test
