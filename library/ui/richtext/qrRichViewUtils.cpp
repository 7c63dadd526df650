/*
 * Moves rich text between documents, files and data set columns. The file name's suffix decides
 * between RTF and plain text, and for plain text being read the bytes decide the encoding. Column
 * work goes through a temporary QTextDocument: ReadField or LoadFromFile fills it, and
 * WriteRichField stores it together with its companions. Changed rows are left in edit or insert
 * state for the caller to post.
 */
#include "richtext/qrRichViewUtils.h"

#include "DataSet.h"
#include "Field.h"
#include "RichTextContent.h"
#include "RichTextPlainText.h"
#include "RichTextStore.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "WholeFile.h"
#include "qrTextCut.h"
#include "qrUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

namespace
{

bool IsRtfName(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

// UTF-16 as the editor has always told it: an even, non-zero size and a byte-order mark, or a zero byte
// among the bytes that follow the first two.
bool LooksLikeUtf16(const QByteArray& bytes)
{
    // UTF-16 code units take two bytes each, so an odd size rules it out.
    if (bytes.isEmpty() || bytes.size() % 2 != 0)
        return false;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    // Latin letters in UTF-16 have a zero high byte: "AB" without a mark is 41 00 42 00, and the
    // zero in the fourth byte is found here.
    return bytes.mid(2, 500).contains('\0');
}

QString DecodeText(const QByteArray& bytes)
{
    if (LooksLikeUtf16(bytes)) {
        if (bytes.startsWith("\xFE\xFF"))
            return QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2));
        // Without a mark the bytes are taken as little-endian.
        const QByteArray body = bytes.startsWith("\xFF\xFE") ? bytes.mid(2) : bytes;
        return QStringDecoder(QStringConverter::Utf16LE).decode(body);
    }
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    return QString::fromUtf8(body);
}

} // namespace

TqrRichEditControlPanel& TqrRichEditControlPanel::GetInstance()
{
    // Created at the first call and kept until the program ends, so every frame gets the same
    // panel.
    static TqrRichEditControlPanel panel;
    return panel;
}

QString TRichViewUtils::GetPlainText(const QTextDocument& document)
{
    return TRichTextPlainText::Of(document);
}

QString TRichViewUtils::GetFirstLineText(const QTextDocument& document)
{
    return TStrUtils::FirstLine(GetPlainText(document));
}

QString TRichViewUtils::GetPlainTextFromStream(const QByteArray& stored)
{
    return TRichTextContent::PlainText(stored);
}

QString TRichViewUtils::GetFirstLineFromStream(const QByteArray& stored)
{
    return TStrUtils::FirstLine(GetPlainTextFromStream(stored));
}

bool TRichViewUtils::SaveToFile(const QTextDocument& document, const QString& fileName)
{
    // The whole content is built in memory before the file is written.
    const QByteArray bytes
        = IsRtfName(fileName) ? TRtfWriter::Write(document) : GetPlainText(document).toUtf8();
    return TWholeFile::Save(fileName, bytes);
}

bool TRichViewUtils::LoadFromFile(const QString& fileName, QTextDocument& document)
{
    // Clearing comes first, so a file that cannot be opened leaves the document empty rather than
    // with its former content.
    document.clear();
    QTextCursor cursor(&document);
    return InsertFile(fileName, cursor);
}

bool TRichViewUtils::InsertFile(const QString& fileName, QTextCursor& cursor)
{
    QFile file(fileName);
    // Nothing has been inserted yet, so the cursor's document is unchanged on this failure.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (IsRtfName(fileName))
        return TRtfReader::Insert(bytes, cursor);
    cursor.insertText(DecodeText(bytes));
    return true;
}

void TRichViewUtils::ReadField(const TDataSet& dataSet, const QString& fieldName, QTextDocument& document)
{
    TRichTextContent::Load(dataSet.FieldByName(fieldName)->AsBytes(), document);
}

bool TRichViewUtils::SaveFieldToFile(
    const TDataSet& dataSet, const QString& fieldName, const QString& fileName)
{
    QTextDocument document;
    ReadField(dataSet, fieldName, document);
    return SaveToFile(document, fileName);
}

bool TRichViewUtils::ImportFileToField(const QString& fileName, TDataSet& dataSet,
    const QString& richFieldName, const QString& briefFieldName, const QString& plainTextFieldName)
{
    QTextDocument document;
    // On failure the row and the data set's state stay untouched.
    if (!LoadFromFile(fileName, document))
        return false;
    WriteRichField(document, dataSet, richFieldName, briefFieldName, plainTextFieldName);
    return true;
}

void TRichViewUtils::SetTextToField(const QString& text, TDataSet& dataSet, const QString& richFieldName,
    const QString& briefFieldName, const QString& plainTextFieldName)
{
    QTextDocument document;
    // The stored content is loaded first because WriteRichField replaces the whole column.
    ReadField(dataSet, richFieldName, document);
    // A new cursor stands at position 0, which puts the text before the existing content.
    QTextCursor(&document).insertText(text);
    WriteRichField(document, dataSet, richFieldName, briefFieldName, plainTextFieldName);
}

void TRichViewUtils::WriteRichField(const QTextDocument& document, TDataSet& dataSet,
    const QString& richFieldName, const QString& briefFieldName, const QString& plainTextFieldName)
{
    // All fields are looked up before Edit, so an unknown name raises while the row is still
    // unchanged.
    TField* rich = dataSet.FieldByName(richFieldName);
    TField* brief = briefFieldName.isEmpty() ? nullptr : dataSet.FieldByName(briefFieldName);
    TField* plain = plainTextFieldName.isEmpty() ? nullptr : dataSet.FieldByName(plainTextFieldName);
    // A row already being edited or inserted keeps its state.
    if (dataSet.State() != dsEdit && dataSet.State() != dsInsert)
        dataSet.Edit();
    rich->SetAsBytes(TRichTextStore::Save(document));
    // A brief longer than its column would refuse the whole row when it is saved; the column keeps what fits.
    if (plain) {
        plain->SetAsString(GetPlainText(document));
        // Reads the column back instead of the document, so the brief agrees with what the
        // plain-text column kept. It must therefore follow the assignment above. "Dear all", CR,
        // "See below" gives the brief "Dear all".
        if (brief)
            TTextCut::SetField(*brief, TStrUtils::FirstLine(plain->AsString()));
    } else if (brief) {
        TTextCut::SetField(*brief, GetFirstLineText(document));
    }
}

void TRichViewUtils::SetActionsLanguage(
    TqrRichEditControlPanel& panel, int langID, const QList<int>& subLangIDs)
{
    constexpr int Chinese = 4;
    // Language 4 with sub-languages {1, 2} gives Chinese (Simplified); 4 with {1, 3}, or any other
    // language with {2}, gives English (US).
    const bool simplified = langID == Chinese && (subLangIDs.contains(2) || subLangIDs.contains(4));
    panel.SetLanguage(QLatin1String(
        simplified ? TqrRichEditControlPanel::ChineseSimplified : TqrRichEditControlPanel::EnglishUS));
}
