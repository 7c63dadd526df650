#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTextCursor;
class QTextDocument;
class TDataSet;

// The command panel every rich-text frame shares: the language of the kit's own command texts.
class TqrRichEditControlPanel
{
public:
    static constexpr char EnglishUS[] = "English (US)";
    static constexpr char ChineseSimplified[] = "Chinese (Simplified)";

    static TqrRichEditControlPanel& GetInstance();
    const QString& Language() const { return language_; }
    void SetLanguage(const QString& language) { language_ = language; }

private:
    QString language_ = QLatin1String(EnglishUS);
};

// Rich text outside a visible editor: plain text and first lines of stored rich text, files in and out,
// and rich columns filled with their plain-text and brief companions.
// Plain text follows TRichTextPlainText; the first line is the plain text up to, not including, its
// first CR.
class TRichViewUtils
{
public:
    static QString GetPlainText(const QTextDocument& document);
    static QString GetFirstLineText(const QTextDocument& document);
    // Plain text of a rich column's value in any of its forms (TRichTextContent); "" for an empty or
    // unreadable value.
    static QString GetPlainTextFromStream(const QByteArray& stored);
    static QString GetFirstLineFromStream(const QByteArray& stored);

    // A name ending in ".rtf" (any letter case) is written as RTF, any other as UTF-8 plain text; the file
    // is replaced only when the whole content was written. False when it could not be.
    static bool SaveToFile(const QTextDocument& document, const QString& fileName);
    // Clears the document and reads the file into it (InsertFile). False when the file cannot be read.
    static bool LoadFromFile(const QString& fileName, QTextDocument& document);
    // Inserts a file at the cursor: ".rtf" (any letter case) as RTF; else UTF-16 text when the file's size is
    // even and not zero and it begins with a UTF-16 byte-order mark or has a zero byte among the (up to)
    // 500 bytes after its first two; else UTF-8 text, after the byte-order mark when there is one.
    static bool InsertFile(const QString& fileName, QTextCursor& cursor);

    // Writes the current row's rich column to a file as SaveToFile does.
    static bool SaveFieldToFile(const TDataSet& dataSet, const QString& fieldName, const QString& fileName);
    // Replaces the current row's rich column by the file's content (LoadFromFile) and fills the companions
    // (below). The data set is put into edit state; the row is not posted.
    static bool ImportFileToField(const QString& fileName, TDataSet& dataSet, const QString& richFieldName,
        const QString& briefFieldName, const QString& plainTextFieldName);
    // Inserts the text at the start of the current row's rich content and fills the companions.
    static void SetTextToField(const QString& text, TDataSet& dataSet, const QString& richFieldName,
        const QString& briefFieldName, const QString& plainTextFieldName);

    // The companions: with a plain-text column, it receives the plain text and the brief column (when
    // named) the first line of the plain-text column's value as stored; without one, the brief column
    // receives the first line of the content. Empty names are skipped; unknown names raise.
    static void WriteRichField(const QTextDocument& document, TDataSet& dataSet, const QString& richFieldName,
        const QString& briefFieldName, const QString& plainTextFieldName);

    // Chinese (Simplified) for the primary language 4 with sub-language 2 or 4 among SubLangIDs; English
    // (US) for any other.
    static void SetActionsLanguage(TqrRichEditControlPanel& panel, int langID, const QList<int>& subLangIDs);

private:
    static void ReadField(const TDataSet& dataSet, const QString& fieldName, QTextDocument& document);
};
