/*
 * Carries out formatting, list, separator and table edits on a QTextEdit through its text cursor.
 * textCursor returns a copy, so a method that means to move the caret or the selection hands a
 * cursor back with setTextCursor. beginEditBlock and endEditBlock join the document changes of a
 * call into one undo step. Character changes go run by run and paragraph changes block by block,
 * so that each piece keeps the properties the callback leaves alone. Table commands first work out
 * the covered cell range and then act on it.
 */
#include "richtext/qrRichEditOps.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

namespace
{

// Cursors over each run of the selection, clipped to it.
template <typename Visit> void ForEachRun(QTextCursor& cursor, Visit visit)
{
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument* document = cursor.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment can stick out of the selection on either side. With a selection of 5 to
            // 12 and a fragment covering 10 to 20, only 10 to 12 is visited; a fragment wholly
            // outside gives from >= to and is skipped.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            QTextCursor run(document);
            run.setPosition(from);
            run.setPosition(to, QTextCursor::KeepAnchor);
            visit(run, fragment.charFormat());
        }
    }
}

// The rows and columns the cursor's cell selection covers, or its cell.
void SelectedCells(
    const QTextCursor& cursor, QTextTable* table, int& firstRow, int& rows, int& firstCol, int& cols)
{
    // A selection across several cells reports its own range. Otherwise the spans of the one cell
    // are used, so a merged cell of 2 x 3 counts as 2 rows and 3 columns.
    if (cursor.hasComplexSelection()) {
        cursor.selectedTableCells(&firstRow, &rows, &firstCol, &cols);
        return;
    }
    const QTextTableCell cell = table->cellAt(cursor);
    firstRow = cell.row();
    firstCol = cell.column();
    rows = cell.rowSpan();
    cols = cell.columnSpan();
}

// Each cell's format is read, changed and written back, so its other properties, such as a
// background, survive. A merged cell is met once for each position it covers and gets the same
// value again.
void SetCellAlignment(QTextTable* table, int firstRow, int rows, int firstCol, int cols,
    QTextCharFormat::VerticalAlignment alignment)
{
    for (int row = firstRow; row < firstRow + rows; ++row) {
        for (int col = firstCol; col < firstCol + cols; ++col) {
            QTextTableCell cell = table->cellAt(row, col);
            QTextCharFormat format = cell.format();
            format.setVerticalAlignment(alignment);
            cell.setFormat(format);
        }
    }
}

// Anchors at the start of the first cell and extends to the end of the last. Across different
// cells Qt treats this as a cell selection; with the same cell given twice it is a plain selection
// of the cell's contents.
void Select(QTextEdit& edit, QTextTable* table, int firstRow, int firstCol, int lastRow, int lastCol)
{
    QTextCursor cursor = table->cellAt(firstRow, firstCol).firstCursorPosition();
    cursor.setPosition(
        table->cellAt(lastRow, lastCol).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

} // namespace

void TqrRichEditOps::ChangeCharFormat(QTextEdit& edit, const std::function<void(QTextCharFormat&)>& change)
{
    QTextCursor cursor = edit.textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat format = edit.currentCharFormat();
        change(format);
        edit.setCurrentCharFormat(format);
        return;
    }
    cursor.beginEditBlock();
    // setCharFormat replaces a run's whole format, so the callback starts from the run's own copy:
    // making mixed text bold keeps the colour and font size of each run.
    ForEachRun(cursor, [&](QTextCursor& run, QTextCharFormat format) {
        change(format);
        run.setCharFormat(format);
    });
    cursor.endEditBlock();
}

void TqrRichEditOps::ChangeBlockFormat(QTextEdit& edit, const std::function<void(QTextBlockFormat&)>& change)
{
    QTextCursor cursor = edit.textCursor();
    const QTextDocument* document = cursor.document();
    cursor.beginEditBlock();
    // The <= is needed for a caret at the very start of a paragraph, where selection start,
    // selection end and block position are equal. It also takes in a paragraph whose first
    // position is where the selection ends.
    for (QTextBlock block = document->findBlock(cursor.selectionStart());
         block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        change(format);
        QTextCursor(block).setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void TqrRichEditOps::ToggleList(QTextEdit& edit, QTextListFormat::Style style)
{
    const QTextList* current = edit.textCursor().currentList();
    const bool hasStyle = current && current->format().style() == style;
    SetList(edit, hasStyle ? QTextListFormat::ListStyleUndefined : style);
}

void TqrRichEditOps::SetList(QTextEdit& edit, QTextListFormat::Style style)
{
    QTextCursor cursor = edit.textCursor();
    QTextList* current = cursor.currentList();
    cursor.beginEditBlock();
    if (style == QTextListFormat::ListStyleUndefined) {
        const QTextDocument* document = cursor.document();
        for (QTextBlock block = document->findBlock(cursor.selectionStart());
             block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next()) {
            if (QTextList* list = block.textList())
                list->remove(block);
            QTextCursor at(block);
            // Taking a block out of a list adds the list's indent to the block, hence the reset to
            // 0. The format has to be read after the removal: an earlier copy would still refer to
            // the list and put the block back into it.
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            at.setBlockFormat(format);
        }
    } else if (current) {
        // The style belongs to the list as a whole, so all its items change, even those outside
        // the selection. Starting from the current format keeps the list's other settings, such as
        // its indent.
        QTextListFormat format = current->format();
        format.setStyle(style);
        current->setFormat(format);
    } else {
        cursor.createList(style);
    }
    cursor.endEditBlock();
}

void TqrRichEditOps::ChangeIndent(QTextEdit& edit, int steps, int maxPixels)
{
    // The limit in whole steps, rounded down: 500 pixels at an indent width of 40 make 12.5, so 12
    // steps. The floor of 0 keeps the bounds in order for std::clamp, which is undefined when the
    // lower one exceeds the upper.
    const int maxSteps = std::max(0, int(maxPixels / edit.document()->indentWidth()));
    ChangeBlockFormat(edit, [steps, maxSteps](QTextBlockFormat& format) {
        format.setIndent(std::clamp(format.indent() + steps, 0, maxSteps));
    });
}

void TqrRichEditOps::InsertSeparator(QTextEdit& edit)
{
    QTextCursor cursor = edit.textCursor();
    cursor.beginEditBlock();
    QTextBlockFormat line;
    line.setProperty(
        QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    // The first insertion replaces any selection and starts the ruled paragraph; the second moves
    // what follows the caret into a plain one. With the caret in the middle of "abcd", the result
    // is "ab", an empty ruled paragraph and "cd" without a rule.
    cursor.insertBlock(line);
    cursor.insertBlock(QTextBlockFormat());
    cursor.endEditBlock();
    edit.setTextCursor(cursor);
}

void TqrRichEditOps::InsertTable(QTextEdit& edit, int rows, int cols, const QColor& borderColour)
{
    // A table without cells would have no cell (0, 0) to put the caret in at the end.
    if (rows <= 0 || cols <= 0)
        return;
    QTextTableFormat format;
    format.setBorder(1);
    // Qt draws the cells' borders in the opposite relief of an outset table border.
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Outset);
    format.setBorderBrush(borderColour);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor cursor = edit.textCursor();
    cursor.beginEditBlock();
    QTextTable* table = cursor.insertTable(rows, cols, format);
    cursor.endEditBlock();
    edit.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
}

bool TqrRichEditOps::RunTableCommand(QTextEdit& edit, TTableCommand command)
{
    QTextCursor cursor = edit.textCursor();
    QTextTable* table = cursor.currentTable();
    if (!table)
        return false;
    int firstRow = 0;
    int rows = 0;
    int firstCol = 0;
    int cols = 0;
    SelectedCells(cursor, table, firstRow, rows, firstCol, cols);
    // The last indexes are inclusive: first row 2 with 3 rows gives last row 4, so a row below
    // goes in at 5.
    const int lastRow = firstRow + rows - 1;
    const int lastCol = firstCol + cols - 1;
    cursor.beginEditBlock();
    // Each case leaves by break, not return, so that the edit block opened above is closed.
    switch (command) {
    case TTableCommand::InsertRowAbove:
        table->insertRows(firstRow, 1);
        break;
    case TTableCommand::InsertRowBelow:
        table->insertRows(lastRow + 1, 1);
        break;
    case TTableCommand::InsertColumnLeft:
        table->insertColumns(firstCol, 1);
        break;
    case TTableCommand::InsertColumnRight:
        table->insertColumns(lastCol + 1, 1);
        break;
    case TTableCommand::DeleteRows:
        // When the range covers every row, the table itself goes, so table must not be used after
        // this. The same holds for removing all columns.
        table->removeRows(firstRow, rows);
        break;
    case TTableCommand::DeleteColumns:
        table->removeColumns(firstCol, cols);
        break;
    case TTableCommand::MergeCells:
        // Works on a selection over several cells; with the caret in a single cell nothing
        // changes, yet the method still returns true.
        table->mergeCells(cursor);
        break;
    case TTableCommand::SplitCells:
        // Splitting to 1 x 1 undoes a merge; cells that span a single row and column stay as they
        // are.
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col)
                table->splitCell(row, col, 1, 1);
        break;
    case TTableCommand::SelectTable:
        Select(edit, table, 0, 0, table->rows() - 1, table->columns() - 1);
        break;
    case TTableCommand::SelectRows:
        Select(edit, table, firstRow, 0, lastRow, table->columns() - 1);
        break;
    case TTableCommand::SelectColumns:
        Select(edit, table, 0, firstCol, table->rows() - 1, lastCol);
        break;
    case TTableCommand::SelectCell:
        // From a selection of several cells, only the top-left one is kept.
        Select(edit, table, firstRow, firstCol, firstRow, firstCol);
        break;
    case TTableCommand::AlignTop:
        SetCellAlignment(table, firstRow, rows, firstCol, cols, QTextCharFormat::AlignTop);
        break;
    case TTableCommand::AlignMiddle:
        SetCellAlignment(table, firstRow, rows, firstCol, cols, QTextCharFormat::AlignMiddle);
        break;
    case TTableCommand::AlignBottom:
        SetCellAlignment(table, firstRow, rows, firstCol, cols, QTextCharFormat::AlignBottom);
        break;
    case TTableCommand::AlignDefault:
        SetCellAlignment(table, firstRow, rows, firstCol, cols, QTextCharFormat::AlignNormal);
        break;
    }
    cursor.endEditBlock();
    return true;
}
