#pragma once

#include <QTextListFormat>

#include <functional>

class QColor;
class QTextBlockFormat;
class QTextCharFormat;
class QTextEdit;

// The editing operations behind the rich-text frame's commands, on any QTextEdit. Each is one undo step.
class TqrRichEditOps
{
public:
    // Runs the change on the format of every run in the selection; without a selection, on the format
    // of what is typed next.
    static void ChangeCharFormat(QTextEdit& edit, const std::function<void(QTextCharFormat&)>& change);
    // Runs the change on the format of every selected paragraph (the caret's without a selection).
    static void ChangeBlockFormat(QTextEdit& edit, const std::function<void(QTextBlockFormat&)>& change);
    // Bullets or numbering of the selected paragraphs: removed when the caret's paragraph already has the
    // style, else set.
    static void ToggleList(QTextEdit& edit, QTextListFormat::Style style);
    // The selected paragraphs become a list of the style (the caret's list changes its style when there is
    // one); ListStyleUndefined takes them out of any list.
    static void SetList(QTextEdit& edit, QTextListFormat::Style style);
    // Moves the selected paragraphs by steps of the document's indent width, from 0 to maxPixels.
    static void ChangeIndent(QTextEdit& edit, int steps, int maxPixels);
    // A horizontal line 1 pixel wide in the text colour, on a paragraph of its own.
    static void InsertSeparator(QTextEdit& edit);
    // A table as wide as the page with a raised outer border and lowered cell borders, 1 pixel wide in the
    // given colour, no spacing; nothing when rows or cols is not positive.
    static void InsertTable(QTextEdit& edit, int rows, int cols, const QColor& borderColour);

    // Table commands at the caret (or on the selected cells); false when the caret is not in a table.
    enum class TTableCommand {
        InsertRowAbove,
        InsertRowBelow,
        InsertColumnLeft,
        InsertColumnRight,
        DeleteRows,
        DeleteColumns,
        MergeCells,
        SplitCells,
        SelectTable,
        SelectRows,
        SelectColumns,
        SelectCell,
        AlignTop,
        AlignMiddle,
        AlignBottom,
        AlignDefault
    };
    static bool RunTableCommand(QTextEdit& edit, TTableCommand command);
};
