#include "GridTableView.h"

#include "DataSetModel.h"
#include "Field.h"
#include "GridColumn.h"
#include "GridHeader.h"

#include <QApplication>
#include <QKeyEvent>

TGridTableView::TGridTableView(QWidget* parent)
    : QTableView(parent)
    , header_(new TGridHeader(this))
{
    setHorizontalHeader(header_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSortingEnabled(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Every row has the same height, so the view never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void TGridTableView::SetDataSetModel(TDataSetModel* model)
{
    model_ = model;
    setModel(model);
}

int TGridTableView::LocateColumn() const
{
    // Typed text is looked for in text columns only.
    const int column = currentIndex().isValid() ? currentIndex().column() : header_->logicalIndex(0);
    const TField* field = model_ ? model_->FieldOf(column) : nullptr;
    return field && IsTextType(field->DataType()) ? column : -1;
}

void TGridTableView::keyboardSearch(const QString& search)
{
    const int column = LocateColumn();
    if (column < 0 || search.isEmpty())
        return;
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval())
        locateText_.clear();
    sinceTyped_.start();
    const QString wanted = locateText_ + search;
    // The current row may already match the longer text; else the first row that does.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.data(Qt::EditRole).toString().startsWith(wanted, Qt::CaseInsensitive)) {
        locateText_ = wanted;
        return;
    }
    if (model_->LocatePrefix(column, wanted))
        locateText_ = wanted;
    else
        QApplication::beep();
}

void TGridTableView::keyPressEvent(QKeyEvent* event)
{
    const bool plain = event->modifiers() == Qt::NoModifier;
    if (state() != QAbstractItemView::EditingState && model_) {
        if (event->key() == Qt::Key_Space && plain && ToggleCheck(*model(), currentIndex()))
            return;
        // A space within a typed name goes on locating.
        if (event->key() == Qt::Key_Space && plain && !locateText_.isEmpty()
            && sinceTyped_.elapsed() <= QApplication::keyboardInputInterval()) {
            keyboardSearch(event->text());
            return;
        }
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        // Rows are what this view moves among: Home and End go to the first and the last row.
        if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) && model_->rowCount() > 0
            && !(event->modifiers() & Qt::ShiftModifier)) {
            const int row = event->key() == Qt::Key_Home ? 0 : model_->rowCount() - 1;
            setCurrentIndex(model_->index(row, column));
            return;
        }
        if (event->key() == Qt::Key_Backspace && !locateText_.isEmpty()) {
            locateText_.chop(1);
            sinceTyped_.start();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}
