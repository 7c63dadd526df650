#include "export/ReportTableFit.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QList>
#include <QRegularExpression>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace
{

// What a column needs: its widest line and its widest word, in the layout's pixels. Lines kept whole
// (the heading's) count as words where the page is too narrow for every line.
struct TColumnNeed {
    qreal Natural = 0;
    qreal Least = 0;
};

// The fonts are laid out at the screen's resolution until the document is printed.
qreal LayoutDotsPerPoint()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->logicalDotsPerInchX() : 96.0) / 72.0;
}

TColumnNeed CellNeed(const QTextTableCell& cell)
{
    // Lines kept whole hold no-break spaces in place of their spaces.
    static const QRegularExpression spaces(
        QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    TColumnNeed need;
    const int end = cell.lastCursorPosition().position();
    for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid() && block.position() <= end;
         block = block.next()) {
        const QFontMetricsF metrics(
            block.begin().atEnd() ? block.charFormat().font() : block.begin().fragment().charFormat().font());
        for (const QString& line : block.text().split(QChar::LineSeparator)) {
            need.Natural = std::max(need.Natural, metrics.horizontalAdvance(line));
            for (const QString& word : line.split(spaces, Qt::SkipEmptyParts))
                need.Least = std::max(need.Least, metrics.horizontalAdvance(word));
        }
    }
    return need;
}

QList<TColumnNeed> ColumnNeeds(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    // Both sides' padding and border, and a pixel against rounding.
    const qreal frame = 2 * (format.cellPadding() + format.border()) + 1;
    // Text laid out for the printer runs a little wider than on the screen it is measured on.
    constexpr qreal kPrinterTextSpread = 1.03;
    QList<TColumnNeed> needs(table.columns());
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.columnSpan() != 1)
                continue;
            const TColumnNeed need = CellNeed(cell);
            needs[column].Natural
                = std::max(needs[column].Natural, need.Natural * kPrinterTextSpread + frame);
            needs[column].Least = std::max(needs[column].Least, need.Least * kPrinterTextSpread + frame);
        }
    }
    return needs;
}

// The most any column may keep of its longest word when the words together are wider than the
// width: the narrower columns keep theirs whole and only the widest give way.
qreal LeastWidthCap(const QList<TColumnNeed>& needs, qreal width)
{
    QList<qreal> least;
    for (const TColumnNeed& need : needs)
        least.append(need.Least);
    std::sort(least.begin(), least.end());
    qreal taken = 0;
    for (qsizetype i = 0; i < least.size(); ++i) {
        const qreal cap = (width - taken) / qreal(least.size() - i);
        if (least[i] > cap)
            return cap;
        taken += least[i];
    }
    return width;
}

// Widths in pixels that fill the width.
QList<qreal> ColumnWidths(const QList<TColumnNeed>& needs, qreal width)
{
    qreal natural = 0;
    qreal least = 0;
    for (const TColumnNeed& need : needs) {
        natural += need.Natural;
        least += need.Least;
    }
    const qreal cap = least > width ? LeastWidthCap(needs, width) : width;
    QList<qreal> widths;
    for (const TColumnNeed& need : needs) {
        if (natural <= width)
            widths.append(need.Natural * width / natural);
        else if (least >= width)
            widths.append(std::min(need.Least, cap));
        else
            widths.append(need.Least + (width - least) * (need.Natural - need.Least) / (natural - least));
    }
    return widths;
}

// Lets every line of the table wrap between words: lines kept whole lose that and their no-break spaces.
void MakeBreakable(QTextTable& table)
{
    const int end = table.lastCursorPosition().position();
    for (QTextBlock block = table.firstCursorPosition().block(); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (!block.blockFormat().nonBreakableLines())
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat breakable = block.blockFormat();
        breakable.setNonBreakableLines(false);
        cursor.setBlockFormat(breakable);
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != QChar::Nbsp)
                continue;
            cursor.setPosition(block.position() + int(i));
            cursor.setPosition(block.position() + int(i) + 1, QTextCursor::KeepAnchor);
            cursor.insertText(QStringLiteral(" "));
        }
    }
}

void FitTable(QTextTable& table, qreal width)
{
    const QList<TColumnNeed> needs = ColumnNeeds(table);
    if (needs.isEmpty())
        return;
    QTextTableFormat format = table.format();
    const qreal inner = width - 2 * format.margin() - (needs.size() + 1) * format.border();
    qreal natural = 0;
    for (const TColumnNeed& need : needs)
        natural += need.Natural;
    if (natural > inner)
        MakeBreakable(table);
    const QList<qreal> widths = ColumnWidths(needs, inner);
    QList<QTextLength> constraints;
    for (const qreal columnWidth : widths)
        constraints.append(QTextLength(QTextLength::PercentageLength, 100 * columnWidth / inner));
    format.setColumnWidthConstraints(constraints);
    table.setFormat(format);
}

} // namespace

void TReportTableFit::FitColumns(QTextDocument& document, qreal pageTextWidth)
{
    const qreal width = pageTextWidth * LayoutDotsPerPoint();
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            FitTable(*table, width);
}
