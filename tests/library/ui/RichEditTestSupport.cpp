#include "RichEditTestSupport.h"

#include "Field.h"
#include "RichTextStore.h"

#include <QTextDocument>

namespace morvallin::test
{

std::unique_ptr<TDataSet> NotesDataSet(const QList<QByteArray>& contents)
{
    auto dataSet = std::make_unique<TDataSet>();
    dataSet->FieldDefs().Add(QStringLiteral("C_Content"), ftBlob);
    dataSet->FieldDefs().Add(QStringLiteral("C_ContentPlainText"), ftMemo);
    dataSet->FieldDefs().Add(QStringLiteral("C_ContentBrief"), ftString, 20);
    dataSet->CreateDataSet();
    for (const QByteArray& content : contents) {
        dataSet->Append();
        dataSet->FieldByName(QStringLiteral("C_Content"))->SetAsBytes(content);
        dataSet->Post();
    }
    if (!contents.isEmpty())
        dataSet->First();
    return dataSet;
}

QByteArray StoredText(const QString& text)
{
    QTextDocument document;
    document.setPlainText(text);
    return TRichTextStore::Save(document);
}

} // namespace morvallin::test
