/*
 * Converts a text document to RTF in one walk over its frames, tables, blocks and fragments. The
 * walk appends to the body and, on the way, collects the fonts and colours it meets, each known in
 * the body by its index. Only then can Build write the font and colour tables, which RTF wants
 * ahead of the text, and join the body to them. WriteFrame drives the walk and calls itself for
 * nested frames and, through WriteTable, for table cells.
 */
#include "RtfWriter.h"

#include "RichTextImages.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cmath>

namespace
{

// Screen pixels (96 per inch) to twips (1440 per inch).
int Twips(double pixels)
{
    // Halves round away from zero: 10.5 pixels are 157.5 twips and become 158.
    return int(std::lround(pixels * 15.0));
}

// Width of a table written without column widths, in twips (a text column of a letter page).
constexpr int DefaultTableWidth = 9000;

// Serves one Build call, because the body and both tables grow and are not cleared. The document
// is held by reference and must outlive the builder.
class TRtfBuilder
{
public:
    explicit TRtfBuilder(const QTextDocument& document)
        : document_(document)
    {
    }

    QByteArray Build()
    {
        WriteFrame(document_.rootFrame()->begin(), false);
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < fonts_.size(); ++i)
            rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + Escaped(fonts_[i]) + ";}";
        // The semicolon straight after \colortbl is the empty entry 0, so the first collected
        // colour is entry 1, as ColourIndex counts.
        rtf += "}\n{\\colortbl;";
        for (const QColor& colour : colours_)
            rtf += "\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green())
                + "\\blue" + QByteArray::number(colour.blue()) + ";";
        rtf += "}\n";
        rtf += body_;
        rtf += "}\n";
        return rtf;
    }

private:
    int FontIndex(const QString& family)
    {
        // Indexes follow the order of first use and entries are not moved afterwards, so numbers
        // already written into the body stay right.
        qsizetype index = fonts_.indexOf(family);
        if (index < 0) {
            fonts_.append(family);
            index = fonts_.size() - 1;
        }
        return int(index);
    }

    // Colour table index; 0 is the automatic colour.
    int ColourIndex(const QColor& colour)
    {
        // Colours are compared in one colour model, so the same colour given as HSV and as RGB can
        // share an entry.
        const QColor opaque = colour.toRgb();
        qsizetype index = colours_.indexOf(opaque);
        if (index < 0) {
            colours_.append(opaque);
            index = colours_.size() - 1;
        }
        return int(index) + 1;
    }

    static QByteArray Escaped(const QString& text)
    {
        QByteArray out;
        for (const QChar ch : text) {
            const char16_t code = ch.unicode();
            if (code == '\\' || code == '{' || code == '}')
                out += '\\' + QByteArray(1, char(code));
            else if (code == '\t')
                out += "\\tab ";
            else if (code == QChar::LineSeparator || code == '\n')
                out += "\\line ";
            else if (code == QChar::ObjectReplacementCharacter || code == '\r')
                continue;
            else if (code < 0x80)
                out += char(code);
            else
                out += "\\u" + QByteArray::number(qint16(code)) + "?";
        }
        return out;
    }

    // Paragraphs are separated, not ended, by \par so that reading gives back the same paragraphs; the
    // paragraph before a table is the one a reader stands in when the table starts.
    // A quote would end the field's target early; in a web address it is written percent-encoded.
    static QString LinkTarget(QString href) { return href.replace(QLatin1Char('"'), QLatin1String("%22")); }

    void WriteFrame(QTextFrame::iterator it, bool inTable)
    {
        // Three blocks in a row get two \par marks. In a cell the last paragraph is ended by \cell
        // instead, so a \par there would add an empty one.
        bool afterParagraph = false;
        for (; !it.atEnd(); ++it) {
            // A table is a frame too, so this test has to come before the one for other frames.
            if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
                WriteTable(table);
                // \row has already closed the table, so the next paragraph needs no \par in front.
                afterParagraph = false;
            } else if (it.currentFrame()) {
                WriteFrame(it.currentFrame()->begin(), inTable);
            } else {
                if (afterParagraph)
                    body_ += "\\par\n";
                WriteBlock(it.currentBlock(), inTable);
                afterParagraph = true;
            }
        }
    }

    void WriteTable(const QTextTable* table)
    {
        const QTextTableFormat format = table->format();
        const int columns = table->columns();
        // \cellx wants the right edge of a cell, not its width, so the widths are summed: three
        // columns of default width end at 3000, 6000 and 9000. A fixed width of 100 pixels adds
        // 1500; percentage and variable widths fall back to the even share.
        QList<int> rights;
        int right = 0;
        const auto constraints = format.columnWidthConstraints();
        for (int column = 0; column < columns; ++column) {
            int width = DefaultTableWidth / columns;
            if (column < constraints.size() && constraints[column].type() == QTextLength::FixedLength)
                width = Twips(constraints[column].rawValue());
            right += width;
            rights.append(right);
        }
        for (int row = 0; row < table->rows(); ++row) {
            body_ += "\\trowd\\trgaph" + QByteArray::number(Twips(format.cellPadding()));
            // RTF wants the definitions of the whole row before its contents, hence two passes
            // over the columns. \cellx closes a definition, so merge and border words have to
            // precede it.
            for (int column = 0; column < columns; ++column) {
                // For a merged cell cellAt returns the same cell at every position it covers, with
                // the row and column of its top left corner. A 2 by 2 cell at the origin is
                // therefore written as \clmgf\clvmgf and \clmrg\clvmgf in the first row, and as
                // \clmgf\clvmrg and \clmrg\clvmrg in the second.
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.column() != column)
                    body_ += "\\clmrg";
                else if (cell.columnSpan() > 1)
                    body_ += "\\clmgf";
                if (cell.row() != row)
                    body_ += "\\clvmrg";
                else if (cell.rowSpan() > 1)
                    body_ += "\\clvmgf";
                if (format.border() > 0)
                    body_ += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                             "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
                body_ += "\\cellx" + QByteArray::number(rights[column]);
            }
            body_ += "\n";
            for (int column = 0; column < columns; ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // Contents are written once, at the top left corner. Covered positions still get
                // an empty \cell, because a row needs as many \cell marks as \cellx definitions.
                if (cell.row() == row && cell.column() == column)
                    WriteFrame(cell.begin(), true);
                else
                    body_ += "\\pard\\intbl";
                body_ += "\\cell\n";
            }
            body_ += "\\row\n";
        }
    }

    void WriteBlock(const QTextBlock& block, bool inTable)
    {
        const QTextBlockFormat format = block.blockFormat();
        // \pard drops the settings of the previous paragraph, which is why zero margins and
        // indents below need not be written.
        body_ += "\\pard";
        if (inTable)
            body_ += "\\intbl";
        switch (format.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignRight:
            body_ += "\\qr";
            break;
        case Qt::AlignHCenter:
            body_ += "\\qc";
            break;
        case Qt::AlignJustify:
            body_ += "\\qj";
            break;
        default:
            body_ += "\\ql";
        }
        // Indent levels become pixels before conversion: with an indent width of 40, one level is
        // 600 twips. In a list the levels of the list are added to those of the block.
        double left = format.leftMargin() + format.indent() * document_.indentWidth();
        if (const QTextList* list = block.textList()) {
            left += list->format().indent() * document_.indentWidth();
            // The marker brings its own \fi-360. A text indent of the block is written later and
            // so takes precedence.
            WriteListMarker(block, *list);
        }
        if (left > 0)
            body_ += "\\li" + QByteArray::number(Twips(left));
        if (format.rightMargin() > 0)
            body_ += "\\ri" + QByteArray::number(Twips(format.rightMargin()));
        if (format.textIndent() != 0)
            body_ += "\\fi" + QByteArray::number(Twips(format.textIndent()));
        if (format.topMargin() > 0)
            body_ += "\\sb" + QByteArray::number(Twips(format.topMargin()));
        if (format.bottomMargin() > 0)
            body_ += "\\sa" + QByteArray::number(Twips(format.bottomMargin()));
        // A horizontal rule is written as a bottom border of its paragraph.
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            body_ += "\\brdrb\\brdrs\\brdrw10\\brsp20";
        // Ends the last control word, whichever it was; readers do not show this space.
        body_ += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it)
            WriteFragment(it.fragment());
    }

    void WriteListMarker(const QTextBlock& block, const QTextList& list)
    {
        // Qt's list styles are negative numbers, with ListUpperRoman the lowest and ListDecimal
        // the highest of the numbered ones. Letters and roman numerals also fall in this range and
        // are written as \pndec.
        const bool numbered = list.format().style() <= QTextListFormat::ListDecimal
            && list.format().style() >= QTextListFormat::ListUpperRoman;
        body_ += numbered ? QByteArray("{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}")
                          : QByteArray("{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb \\u8226?}}");
        // \pntext carries the marker as plain text for readers that do not know \pn; the others
        // skip it. The negative first line indent hangs the marker a quarter inch to the left of
        // the text.
        body_ += "{\\pntext " + Escaped(list.itemText(block)) + "\\tab}\\fi-360";
    }

    void WriteFragment(const QTextFragment& fragment)
    {
        const QTextCharFormat format = fragment.charFormat();
        // The text of a picture fragment is just a placeholder character, which Escaped drops, so
        // pictures must branch off here.
        if (format.isImageFormat()) {
            WritePicture(format.toImageFormat());
            return;
        }
        // Each run has its own group, so its formatting ends at the closing brace and nothing has
        // to be switched off for the next run.
        QByteArray run = "{";
        const QString family
            = format.fontFamilies().toStringList().value(0, document_.defaultFont().family());
        run += "\\f" + QByteArray::number(FontIndex(family));
        const double points
            = format.fontPointSize() > 0 ? format.fontPointSize() : document_.defaultFont().pointSizeF();
        // \fs counts half points: 10.5 points are written as 21.
        run += "\\fs" + QByteArray::number(int(std::lround(points * 2)));
        if (format.fontWeight() >= QFont::Bold)
            run += "\\b";
        if (format.fontItalic())
            run += "\\i";
        if (format.fontUnderline())
            run += "\\ul";
        if (format.fontStrikeOut())
            run += "\\strike";
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            run += "\\super";
        else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            run += "\\sub";
        // Without a brush of its own the run gets no \cf and keeps the automatic colour.
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            run += "\\cf" + QByteArray::number(ColourIndex(format.foreground().color()));
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
            run += "\\chcbpat" + QByteArray::number(ColourIndex(format.background().color()));
        run += ' ';
        run += Escaped(fragment.text());
        run += '}';
        // The run becomes the field's result, which is what a reader displays. Quotes in the
        // target are replaced before escaping.
        if (format.isAnchor() && !format.anchorHref().isEmpty())
            body_ += "{\\field{\\*\\fldinst{HYPERLINK \"" + Escaped(LinkTarget(format.anchorHref()))
                + "\"}}{\\fldrslt" + run + "}}";
        else
            body_ += run;
    }

    void WritePicture(const QTextImageFormat& format)
    {
        QByteArray bytes = TRichTextImages::ImageBytes(document_, format.name());
        // A picture without data, or one Qt cannot decode, is left out and the text goes on
        // without it.
        if (bytes.isEmpty())
            return;
        const bool jpeg = bytes.startsWith("\xFF\xD8");
        const QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return;
        // RTF has no picture type for other formats such as BMP or GIF, so these are encoded again
        // as PNG in memory.
        if (!jpeg && !bytes.startsWith("\x89PNG")) {
            bytes.clear();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        // \picw and \pich give the size of the image itself, the goal values the size on the page:
        // a picture shown 200 pixels wide gets \picwgoal3000.
        const double width = format.width() > 0 ? format.width() : image.width();
        const double height = format.height() > 0 ? format.height() : image.height();
        body_ += QByteArray("{\\pict") + (jpeg ? "\\jpegblip" : "\\pngblip");
        body_ += "\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height());
        body_ += "\\picwgoal" + QByteArray::number(Twips(width)) + "\\pichgoal"
            + QByteArray::number(Twips(height));
        // Without this break the first hex digits would be read as part of the \pichgoal number.
        body_ += '\n';
        const QByteArray hex = bytes.toHex();
        // 64 bytes per line: 100 bytes make one line of 128 digits and one of 72. Readers skip the
        // breaks.
        for (qsizetype at = 0; at < hex.size(); at += 128)
            body_ += hex.mid(at, 128) + '\n';
        body_ += '}';
    }

    const QTextDocument& document_;
    QStringList fonts_;
    QList<QColor> colours_;
    QByteArray body_;
};

} // namespace

QByteArray TRtfWriter::Write(const QTextDocument& document)
{
    return TRtfBuilder(document).Build();
}
