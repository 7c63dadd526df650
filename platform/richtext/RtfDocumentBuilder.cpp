// Building the document from what the RTF reader has read: text runs, paragraphs, lists, tables and
// pictures.

#include "RichTextImages.h"
#include "RtfCodePages.h"
#include "RtfParser.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <utility>

namespace RtfReading
{

// Inserts the collected run with the current group's format, so it has to run before the format,
// the group or the destination changes. The text is cleared even when it is dropped, as in hidden
// or skipped groups; otherwise it would turn up in a later run.
void TRtfParser::FlushText()
{
    DecodePendingBytes();
    if (pendingText_.isEmpty())
        return;
    const QString text = pendingText_;
    pendingText_.clear();
    if (Group().Destination != TDestination::Body || Group().Char.Hidden)
        return;
    PlaceInTable();
    cursor_.insertText(text, CharFormat());
    paragraphHasContent_ = true;
    paragraphStarted_ = false;
}

QTextCharFormat TRtfParser::CharFormat() const
{
    const TCharState& state = groups_.back().Char;
    QTextCharFormat format;
    const int font = state.Font >= 0 ? state.Font : defaultFont_;
    if (fonts_.contains(font) && !fonts_[font].Name.isEmpty())
        format.setFontFamilies({fonts_[font].Name});
    // Sizes are kept in half points, so the default 24 gives 12 pt.
    format.setFontPointSize(state.HalfPoints / 2.0);
    format.setFontWeight(state.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.Italic);
    format.setFontUnderline(state.Underline);
    format.setFontStrikeOut(state.StrikeOut);
    format.setVerticalAlignment(state.Vertical);
    // Colours are indexes into the colour table. Index 0 keeps the default colour, and value()
    // returns an invalid one for an index outside the table, so both leave the property unset.
    const QColor colour = colours_.value(state.Colour);
    if (state.Colour > 0 && colour.isValid())
        format.setForeground(colour);
    const QColor background = colours_.value(state.Background);
    if (state.Background > 0 && background.isValid())
        format.setBackground(background);
    if (!state.Href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(state.Href);
    }
    return format;
}

QTextBlockFormat TRtfParser::BlockFormat() const
{
    const TParagraphState& state = groups_.back().Paragraph;
    QTextBlockFormat format;
    format.setAlignment(state.Alignment);
    // List items take their left indent from the list's format instead. For others 720 twips
    // become 48 pixels; margins are cut at 0, but the first-line indent may be negative for a
    // hanging indent.
    const bool listed = state.ListOverride > 0 || state.OldNumbering != TNumbering::None;
    if (!listed) {
        format.setLeftMargin(Pixels(std::max(state.Left, 0)));
        format.setTextIndent(Pixels(state.First));
    }
    format.setRightMargin(Pixels(std::max(state.Right, 0)));
    format.setTopMargin(Pixels(std::max(state.Before, 0)));
    format.setBottomMargin(Pixels(std::max(state.After, 0)));
    return format;
}

// A paragraph's format is applied when it ends, to the finished block, because the words setting
// it may come anywhere before the end mark. With startNext false no new block is opened, as at the
// end of a cell.
void TRtfParser::EndParagraph(bool startNext)
{
    FlushText();
    if (Group().Destination != TDestination::Body)
        return;
    // An empty cell has no text to flush, so this is where the cursor enters it.
    PlaceInTable();
    // List membership is part of a block's format, so replacing the format after PlaceInList would
    // take the block out of its list again.
    cursor_.setBlockFormat(BlockFormat());
    PlaceInList(cursor_.block());
    if (startNext)
        cursor_.insertBlock(QTextBlockFormat(), cursor_.charFormat());
    paragraphHasContent_ = false;
    paragraphStarted_ = startNext;
}

// Lists are found again by key: override 2 at level 1 gives "ls2.1", so each level has its own
// QTextList and goes on counting after paragraphs outside it.
void TRtfParser::PlaceInList(QTextBlock block)
{
    const TParagraphState& state = Group().Paragraph;
    TNumbering kind = TNumbering::None;
    QString key;
    if (state.ListOverride > 0) {
        kind = listKinds_.value(overrides_.value(state.ListOverride), TNumbering::Bullet);
        key = QStringLiteral("ls%1.%2").arg(state.ListOverride).arg(state.Level);
    } else if (state.OldNumbering != TNumbering::None) {
        kind = state.OldNumbering;
        key = QStringLiteral("pn%1").arg(int(kind));
    } else {
        // Older numbering restarts after a paragraph outside it.
        lists_.removeIf([](auto it) { return it.key().startsWith(QLatin1String("pn")); });
    }
    QTextList* current = block.textList();
    QTextList* wanted = key.isEmpty() ? nullptr : lists_.value(key);
    if (current && current != wanted)
        current->remove(block);
    if (key.isEmpty() || (wanted && current == wanted))
        return;
    if (wanted) {
        wanted->add(block);
        return;
    }
    static constexpr std::pair<TNumbering, QTextListFormat::Style> numberStyles[] = {
        {TNumbering::Decimal, QTextListFormat::ListDecimal},
        {TNumbering::UpperRoman, QTextListFormat::ListUpperRoman},
        {TNumbering::LowerRoman, QTextListFormat::ListLowerRoman},
        {TNumbering::UpperAlpha, QTextListFormat::ListUpperAlpha},
        {TNumbering::LowerAlpha, QTextListFormat::ListLowerAlpha},
    };
    QTextListFormat format;
    // This style stays for bullets and for numbering kinds without an entry in the table above.
    format.setStyle(state.Level % 2 ? QTextListFormat::ListCircle : QTextListFormat::ListDisc);
    for (const auto& [numbering, style] : numberStyles) {
        if (numbering == kind)
            format.setStyle(style);
    }
    format.setIndent(state.Level + 1);
    QTextCursor at(block);
    lists_.insert(key, at.createList(format));
}

void TRtfParser::OpenRow()
{
    // The last entry of cells_ is the definition still open after the latest \cellx, so it has no
    // edge yet.
    std::vector<int> rights;
    for (size_t i = 0; i + 1 < cells_.size(); ++i)
        rights.push_back(cells_[i].Right);
    for (const int right : rights) {
        const auto at = std::lower_bound(columnRights_.begin(), columnRights_.end(), right);
        if (at != columnRights_.end() && *at == right)
            continue;
        const int index = int(at - columnRights_.begin());
        columnRights_.insert(at, right);
        // Without a table only the edges are collected. Columns to the right of the grid are
        // appended by PlaceInTable once a cell needs them.
        if (!table_ || index >= table_->columns())
            continue;
        // A new edge inside the grid splits a column; the rows above keep their cell across both parts.
        table_->insertColumns(index, 1);
        // The marks are keyed by column number, so they move along with the columns: for index 1,
        // (0, 1) becomes (0, 2).
        auto shift = [index](std::set<std::pair<int, int>>& cells) {
            std::set<std::pair<int, int>> shifted;
            for (const auto& [row, column] : cells)
                shifted.insert({row, column >= index ? column + 1 : column});
            cells = shifted;
        };
        shift(mergedLeft_);
        shift(mergedUp_);
        for (int row = 0; row < row_; ++row)
            mergedLeft_.insert({row, index + 1});
    }
    rowCells_.clear();
    int next = 0;
    // With grid edges 1000 and 3000, a row whose only cell ends at 3000 gets last = 1: the cell
    // spans columns 0 to 1, and column 1 is marked as merged left. The max gives a cell its own
    // column even when edges repeat or run backwards.
    for (const int right : rights) {
        const int last = int(
            std::lower_bound(columnRights_.begin(), columnRights_.end(), right) - columnRights_.begin());
        rowCells_.push_back({next, std::max(next, last)});
        for (int column = next + 1; column <= last; ++column)
            mergedLeft_.insert({row_, column});
        next = std::max(next, last) + 1;
    }
}

int TRtfParser::GridColumn() const
{
    if (column_ < int(rowCells_.size()))
        return rowCells_[column_].first;
    // Cells beyond the row's definitions go to the columns after them: if two defined cells end at
    // grid column 2, the third (column_ 2) lands in 3 + 2 - 2 = 3.
    const int afterDefined = rowCells_.empty() ? 0 : rowCells_.back().second + 1;
    return afterDefined + column_ - int(rowCells_.size());
}

// A table grows by a share of its rows: every growth lays the grid out again, and rows left over at the
// end cost time to remove again.
static int RowsAhead(int rows)
{
    // A table of 1 row grows by 16, one of 320 rows by 20.
    return std::max(16, rows / 16);
}

// Brings the cursor to where the current paragraph belongs, opening, growing or leaving the table
// as needed. It has to come before each insertion, or content would land in the previous cell or
// stay inside a finished table.
void TRtfParser::PlaceInTable()
{
    const bool inTable = Group().Paragraph.InTable;
    if (!inTable) {
        LeaveTable();
        return;
    }
    if (!table_) {
        row_ = 0;
        rowsUsed_ = 0;
        column_ = 0;
        columnRights_.clear();
        mergedLeft_.clear();
        mergedUp_.clear();
        // Comes before the table is created, because the edges it collects give the number of
        // columns and their widths.
        OpenRow();
        QTextTableFormat format;
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellSpacing(0);
        format.setCellPadding(2);
        QList<QTextLength> widths;
        int left = 0;
        for (const int right : columnRights_) {
            // Edges count from the row's start, so a width is the difference of two: 1440 and 4320
            // give 96 and 192 pixels.
            widths.append(QTextLength(QTextLength::FixedLength, Pixels(std::max(right - left, 0))));
            left = right;
        }
        format.setColumnWidthConstraints(widths);
        table_ = cursor_.insertTable(1, std::max<int>(1, int(columnRights_.size())), format);
        rowOpen_ = true;
    }
    rowsUsed_ = std::max(rowsUsed_, row_ + 1);
    if (!rowOpen_) {
        // Row ends with no cell between them still count as rows.
        if (row_ >= table_->rows())
            table_->appendRows(std::max(row_ + 1 - table_->rows(), RowsAhead(table_->rows())));
        OpenRow();
        rowOpen_ = true;
    }
    const int column = GridColumn();
    if (column >= table_->columns())
        table_->appendColumns(column + 1 - table_->columns());
    // The definition is looked up by the cell's place in its row but marked at its grid column;
    // the two differ once a cell spans several columns.
    if (column_ < int(cells_.size())) {
        if (cells_[column_].MergedLeft && column > 0)
            mergedLeft_.insert({row_, column});
        if (cells_[column_].MergedUp && row_ > 0)
            mergedUp_.insert({row_, column});
    }
    const QTextTableCell cell = table_->cellAt(row_, column);
    // Inside the right cell the cursor stays put; going back to the cell's start would put later
    // paragraphs before earlier ones.
    if (cursor_.position() < cell.firstPosition() || cursor_.position() > cell.lastPosition())
        cursor_ = cell.firstCursorPosition();
}

void TRtfParser::LeaveTable()
{
    if (!table_)
        return;
    QTextTable* table = table_;
    table_ = nullptr;
    if (table->rows() > rowsUsed_)
        table->removeRows(rowsUsed_, table->rows() - rowsUsed_);
    // Merging moves the covered cells' content, so it waits until every cell is filled; a run of cells
    // merged to the left (or up) joins the cell where the run starts.
    for (const auto& [row, column] : mergedLeft_) {
        // With columns 1 and 2 of a row marked, both walk back to column 0, so the first merge
        // covers two columns and the second widens it to three.
        int first = column;
        while (first > 0 && mergedLeft_.contains({row, first}))
            --first;
        table->mergeCells(row, first, 1, column - first + 1);
    }
    for (const auto& [row, column] : mergedUp_) {
        int first = row;
        while (first > 0 && mergedUp_.contains({first, column}))
            --first;
        table->mergeCells(first, column, row - first + 1, 1);
    }
    cursor_ = table->lastCursorPosition();
    // Qt keeps a block after a table, and reading goes on there.
    cursor_.movePosition(QTextCursor::NextBlock);
}

void TRtfParser::InsertPicture()
{
    if (!picture_.Supported)
        return;
    // Raw \bin data is preferred to hex digits; fromHex skips line breaks and other characters
    // that are not hex.
    const QByteArray bytes = picture_.Binary.isEmpty() ? QByteArray::fromHex(picture_.Hex) : picture_.Binary;
    QSizeF size;
    // A goal width of 1440 twips at 50 percent gives 96 * 0.5 = 48 pixels. Unless both goals are
    // positive, the size stays invalid.
    if (picture_.GoalWidth > 0 && picture_.GoalHeight > 0)
        size = QSizeF(Pixels(picture_.GoalWidth) * std::clamp(picture_.ScaleX, 1, 1000) / 100.0,
            Pixels(picture_.GoalHeight) * std::clamp(picture_.ScaleY, 1, 1000) / 100.0);
    PlaceInTable();
    if (TRichTextImages::InsertImage(cursor_, bytes, size)) {
        paragraphHasContent_ = true;
        paragraphStarted_ = false;
    }
    picture_ = {};
}

// Word processors end the last paragraph with \par; at the end of the document that mark opens no new
// paragraph.
void TRtfParser::DropFinalEmptyParagraph()
{
    const QTextBlock block = cursor_.block();
    // The block goes only if a paragraph mark opened it, it is still empty and it is the last of
    // several, so text after the insertion point is left alone.
    if (!paragraphStarted_ || !block.text().isEmpty() || block.next().isValid()
        || !block.previous().isValid())
        return;
    // The block after a table stays, since a Qt document cannot end with the table itself.
    if (QTextCursor(block.previous()).currentTable())
        return;
    cursor_.deletePreviousChar();
}

} // namespace RtfReading
