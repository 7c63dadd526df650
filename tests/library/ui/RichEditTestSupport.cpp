/*
 * Gives the rich-text tests a control that is ready for typing, short ways to run its commands and
 * read its formats, and builders for note rows, pictures and stored text. SetUp has to run before
 * the other fixture methods, because it fetches the frame and the editor they work through.
 */
#include "RichEditTestSupport.h"

#include "Field.h"
#include "RichTextStore.h"
#include "richtext/qrDBRichViewEditFram.h"
#include "richtext/qrDBRichViewEditor.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace morvallin::test
{

void RichEditFixture::SetUp()
{
    control_.resize(700, 300);
    control_.SetAdvancedEdit(true);
    // Frame and editor are fetched from the control and not deleted here. The scripted prompts go
    // in before a test can trigger an action, so that questions reach the script.
    frame_ = control_.Frame();
    frame_->SetPrompts(&prompts_);
    editor_ = control_.GetRichViewEdit();
    control_.show();
    QApplication::setActiveWindow(&control_);
    editor_->setFocus();
}

void RichEditFixture::Run(const char* action)
{
    // The action name must be one the frame knows, as the result is used without a null check.
    frame_->Action(QLatin1String(action))->trigger();
}

QAction* RichEditFixture::Command(const char* action)
{
    return frame_->Action(QLatin1String(action));
}

void RichEditFixture::TypeAndSelect(const QString& text)
{
    QTest::keyClicks(editor_, text);
    editor_->selectAll();
}

QTextCharFormat RichEditFixture::FormatAt(int position)
{
    QTextCursor cursor(editor_->document());
    // A cursor reports the format of the character before it, except at the start of a block that
    // has text, where it takes the one after. Position 1 therefore gives the first character's
    // format.
    cursor.setPosition(position);
    return cursor.charFormat();
}

std::unique_ptr<TDataSet> NotesDataSet(const QList<QByteArray>& contents)
{
    auto dataSet = std::make_unique<TDataSet>();
    dataSet->FieldDefs().Add(QStringLiteral("C_Content"), ftBlob);
    dataSet->FieldDefs().Add(QStringLiteral("C_ContentPlainText"), ftMemo);
    dataSet->FieldDefs().Add(QStringLiteral("C_ContentBrief"), ftString, 20);
    dataSet->FieldDefs().Add(QStringLiteral("C_Attachments"), ftMemo);
    // The fields have to be defined before the data set is created from them.
    dataSet->CreateDataSet();
    for (const QByteArray& content : contents) {
        dataSet->Append();
        dataSet->FieldByName(QStringLiteral("C_Content"))->SetAsBytes(content);
        dataSet->Post();
    }
    // Appending leaves the last row current, so tests with rows start from the first one instead.
    if (!contents.isEmpty())
        dataSet->First();
    return dataSet;
}

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray StoredText(const QString& text)
{
    QTextDocument document;
    document.setPlainText(text);
    return TRichTextStore::Save(document);
}

} // namespace morvallin::test
