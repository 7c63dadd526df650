#pragma once

#include <QDialog>

class QSpinBox;

// The "New Table" window: the number of rows and of columns of a table to insert, each 1 to 100.
class TqrTableSizeForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MinCount = 1;
    static constexpr int MaxCount = 100;
    static constexpr int DefaultCount = 3;

    explicit TqrTableSizeForm(QWidget* owner);

    int RowCount() const;
    int ColCount() const;

private:
    QSpinBox* edtRowCount;
    QSpinBox* edtColCount;
};
