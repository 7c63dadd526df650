#pragma once

#include <QElapsedTimer>
#include <QTableView>

class TDataSetModel;
class TGridHeader;

// The table view of a grid: rows of a data set under a sorting, banding header, whole rows
// selected (several with Shift and Ctrl), cells edited in place with F2 where a column allows it,
// Space toggling a check-box cell, and typing locating the first row whose focused column starts
// with the text typed so far.
class TGridTableView : public QTableView
{
    Q_OBJECT

public:
    explicit TGridTableView(QWidget* parent = nullptr);

    TGridHeader* Header() const { return header_; }
    void SetDataSetModel(TDataSetModel* model);
    // The text typed since the last pause, as the locate used it.
    const QString& LocateText() const { return locateText_; }

    void keyboardSearch(const QString& search) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int LocateColumn() const;

    TGridHeader* header_;
    TDataSetModel* model_ = nullptr;
    QString locateText_;
    QElapsedTimer sinceTyped_;
};
