/*
 * Joins the blocks' own text in document order, without laying the document out, and trims the
 * result once at the end.
 */
#include "RichTextPlainText.h"

#include <QTextBlock>
#include <QTextDocument>

QString TRichTextPlainText::Of(const QTextDocument& document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += QStringLiteral("\r\n");
        QString line = block.text();
        line.remove(QChar::ObjectReplacementCharacter);
        line.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        text += line;
    }
    return Trimmed(text);
}

QString TRichTextPlainText::Trimmed(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    // In a text of blanks only, first has already reached last, so this loop does not run and the
    // result is empty.
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}
