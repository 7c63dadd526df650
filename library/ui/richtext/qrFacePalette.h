#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

class QToolButton;

// The faces (emoticons) the rich-text frame inserts: 10 expressions, one per row, each in 9 colours, one
// per column. They are drawn here rather than loaded, so every face is the same on every machine.
class TqrFaceImages
{
public:
    static constexpr int Columns = 9;
    static constexpr int Rows = 10;
    static constexpr int Count = Columns * Rows;
    static constexpr int Size = 20;

    // Face index (row x 9 + column, 0 to 89); an index out of range is an assertion failure.
    static QImage Face(int index);
    // The face as PNG bytes, as it is inserted into rich text.
    static QByteArray FacePng(int index);
};

// The menu of the "Emotions" button: a grid of 9 columns x 10 rows of faces. A click on a cell reports its
// column and row.
class TqrFacePalette : public QWidget
{
    Q_OBJECT

public:
    explicit TqrFacePalette(QWidget* parent = nullptr);

    // The button of a cell, named "Face<column>_<row>".
    QToolButton* Cell(int column, int row) const;

signals:
    void CellClicked(int column, int row);
};
