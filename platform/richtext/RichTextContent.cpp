/*
 * Tries the forms in turn, stored first, then RTF, and takes whatever is left as UTF-8 text, so
 * that last form cannot fail.
 */
#include "RichTextContent.h"

#include "RichTextPlainText.h"
#include "RichTextStore.h"
#include "RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>

bool TRichTextContent::Load(const QByteArray& value, QTextDocument& document)
{
    if (TRichTextStore::IsStoredRichText(value))
        return TRichTextStore::Load(value, document);
    // The RTF goes in at a cursor, so earlier content would otherwise stay beside it.
    document.clear();
    if (TRtfReader::IsRtf(value)) {
        QTextCursor cursor(&document);
        return TRtfReader::Insert(value, cursor);
    }
    document.setPlainText(QString::fromUtf8(value));
    return true;
}

QString TRichTextContent::PlainText(const QByteArray& value)
{
    // The stored form carries its plain text, so lists need not lay out the content.
    if (TRichTextStore::IsStoredRichText(value)) {
        QString text;
        // The result can be ignored: text is left empty when reading fails.
        TRichTextStore::PlainText(value, text);
        return text;
    }
    if (value.isEmpty())
        return {};
    QTextDocument document;
    return Load(value, document) ? TRichTextPlainText::Of(document) : QString();
}
