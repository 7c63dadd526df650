#pragma once

#include "VerticalGridModel.h"

#include <QTreeView>

// The fields of one record in rows grouped under categories: row captions on the left, values on
// the right, edited in place (F2, or a click on the selected value) where a row allows it. Rows
// and categories can be hidden one by one; the caption column's width is the row-header width.
class TVerticalGrid : public QTreeView
{
    Q_OBJECT

public:
    explicit TVerticalGrid(QWidget* parent = nullptr);
    ~TVerticalGrid() override;

    TVerticalGridModel* Model() const { return model_; }
    void SetDataSource(TDataSource* source);
    void SetCategories(std::vector<TVerticalGridCategory> categories);

    // Rows and categories by name; unknown names are ignored and answer false.
    void SetRowVisible(const QString& name, bool visible);
    bool IsRowVisible(const QString& name) const;
    void SetCategoryVisible(const QString& name, bool visible);
    bool IsCategoryVisible(const QString& name) const;

    int RowHeaderWidth() const;
    void SetRowHeaderWidth(int pixels);
    int MinimumRowHeaderWidth() const;

    // Native style draws category rows in the desktop style's button colour; without it they take the
    // gradient of the colours given here (the program's colour scheme). Either repaints the grid.
    bool NativeStyle() const { return nativeStyle_; }
    void SetNativeStyle(bool native);
    void SetCategoryGradient(const QColor& start, const QColor& stop);

signals:
    void EditFailed(const QString& message);

protected:
    void drawRow(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TVerticalGridModel* model_;
    bool nativeStyle_ = true;
    QColor categoryStart_;
    QColor categoryStop_;
};
