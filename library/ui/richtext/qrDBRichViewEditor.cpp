/*
 * Keeps a QTextEdit and one column of the current row in step through a field link. A change
 * announced by the link runs ShowField, which loads the column; a change of text runs
 * MarkModified, which asks for edit state; CommitEdit saves the document back. showing_ and
 * writing_ mark a load or a write in progress, so that its side effects are not taken for typing
 * or for a new row. Pasting and copying go through the same stored form as the column, with RTF,
 * pictures and text beside it.
 */
#include "richtext/qrDBRichViewEditor.h"

#include "DataSource.h"
#include "Exception.h"
#include "Field.h"
#include "RichTextContent.h"
#include "RichTextImages.h"
#include "RichTextStore.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QImage>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace
{

const QStringList RtfMimeTypes = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

// The first type on offer wins, text/rtf before application/rtf. An empty result means no RTF to
// the callers.
QByteArray RtfOf(const QMimeData* source)
{
    for (const QString& type : RtfMimeTypes) {
        if (source->hasFormat(type))
            return source->data(type);
    }
    return {};
}

QByteArray PngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

TqrDBRichViewEditor::TqrDBRichViewEditor(QWidget* parent)
    : QTextEdit(parent)
    // A change of state alone (entering edit, a post) keeps the content the user has not written yet.
    , link_(new TqrFieldDataLink(
          this,
          [this] {
              // A change announced while CommitEdit writes must not reload the document being
              // saved.
              if (!writing_)
                  ShowField();
          },
          [this] { UpdateReadOnly(); }))
{
    setAcceptRichText(true);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!showing_ && !writing_)
            MarkModified();
    });
}

void TqrDBRichViewEditor::SetDataSource(TDataSource* dataSource)
{
    if (link_->DataSource() != dataSource)
        link_->SetDataSource(dataSource);
}

void TqrDBRichViewEditor::SetDataField(const QString& fieldName)
{
    if (link_->DataField() != fieldName)
        link_->SetDataField(fieldName);
}

void TqrDBRichViewEditor::SetReadOnlyAsked(bool value)
{
    readOnlyAsked_ = value;
    UpdateReadOnly();
}

void TqrDBRichViewEditor::UpdateReadOnly()
{
    // Without a field there is nothing to ask CanModify about, so an unbound editor stays editable
    // unless read-only was asked.
    setReadOnly(readOnlyAsked_ || (Field() != nullptr && !link_->CanModify()));
}

void TqrDBRichViewEditor::ShowField()
{
    const TField* field = Field();
    QByteArray value = field ? field->AsBytes() : QByteArray();
    // Unwritten changes force a reload and are dropped by it. shownValue_ starts without a value,
    // which differs even from an empty column, so the first call loads.
    if (contentModified_ || value != shownValue_) {
        showing_ = true;
        TRichTextContent::Load(value, *document());
        // Undo must not lead back into the content shown before the load.
        document()->clearUndoRedoStacks();
        contentModified_ = false;
        shownValue_ = std::move(value);
        showing_ = false;
    }
    UpdateReadOnly();
}

void TqrDBRichViewEditor::MarkModified()
{
    // Set before Edit: if that throws, ShowField reloads because of this flag, although the column
    // still equals shownValue_, and the refused change disappears.
    contentModified_ = true;
    try {
        link_->Edit();
    } catch (const Exception& error) {
        emit EditFailed(error.Message());
        ShowField();
    }
}

void TqrDBRichViewEditor::CommitEdit()
{
    TField* field = Field();
    if (!contentModified_ || !field)
        return;
    writing_ = true;
    try {
        // A post may have ended the edit state while content was still unwritten, so it is asked
        // for again.
        link_->Edit();
        QByteArray value = TRichTextStore::Save(*document());
        field->SetAsBytes(value);
        shownValue_ = std::move(value);
    } catch (...) {
        // contentModified_ stays true here, so a later commit tries the write again.
        writing_ = false;
        throw;
    }
    writing_ = false;
    contentModified_ = false;
}

void TqrDBRichViewEditor::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // A pop-up of the editor's own (its context menu, a combo list) takes the focus only for a moment.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    try {
        CommitEdit();
    } catch (const Exception& error) {
        emit EditFailed(error.Message());
    }
}

bool TqrDBRichViewEditor::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(QLatin1String(NativeMimeType)) || !RtfOf(source).isEmpty() || source->hasImage()
        || source->hasText() || source->hasUrls();
}

void TqrDBRichViewEditor::insertFromMimeData(const QMimeData* source)
{
    InsertMimeData(source);
}

// Tries the formats from richest to plainest, each one only when those before it inserted nothing;
// stored content that fails to load thus falls back to RTF, then a picture, text and addresses.
bool TqrDBRichViewEditor::InsertMimeData(const QMimeData* source)
{
    QTextCursor cursor = textCursor();
    bool inserted = false;
    if (source->hasFormat(QLatin1String(NativeMimeType))) {
        QTextDocument pasted;
        if (TRichTextStore::Load(source->data(QLatin1String(NativeMimeType)), pasted)) {
            // The fragment only names its pictures, so their bytes are put into the target
            // document first.
            for (const QString& name : TRichTextImages::ImageNames(pasted))
                TRichTextImages::AddImage(*document(), TRichTextImages::ImageBytes(pasted, name));
            cursor.insertFragment(QTextDocumentFragment(&pasted));
            TRichTextImages::FitToShownSizes(*document());
            inserted = true;
        }
    }
    if (!inserted) {
        const QByteArray rtf = RtfOf(source);
        inserted = !rtf.isEmpty() && TRtfReader::Insert(rtf, cursor);
    }
    if (!inserted && source->hasImage())
        inserted = TRichTextImages::InsertImage(cursor, PngOf(qvariant_cast<QImage>(source->imageData())));
    if (!inserted && source->hasText()) {
        cursor.insertText(source->text());
        inserted = true;
    }
    if (!inserted && source->hasUrls()) {
        QStringList urls;
        for (const QUrl& url : source->urls())
            urls.append(url.toString());
        cursor.insertText(urls.join(QLatin1Char(' ')));
        inserted = true;
    }
    // textCursor() returned a copy; handing it back moves the editor's caret behind the insertion.
    setTextCursor(cursor);
    ensureCursorVisible();
    return inserted;
}

QMimeData* TqrDBRichViewEditor::createMimeDataFromSelection() const
{
    QTextDocument selected;
    QTextCursor(&selected).insertFragment(textCursor().selection());
    // The inserted fragment brings picture names without bytes, which Save and Write need in the
    // temporary document.
    for (const QString& name : TRichTextImages::ImageNames(selected))
        TRichTextImages::AddImage(selected, TRichTextImages::ImageBytes(*document(), name));
    auto* data = new QMimeData;
    data->setText(textCursor().selection().toPlainText());
    data->setData(QLatin1String(NativeMimeType), TRichTextStore::Save(selected));
    data->setData(RtfMimeTypes.first(), TRtfWriter::Write(selected));
    const QStringList pictures = TRichTextImages::ImageNames(selected);
    // characterCount includes the closing paragraph mark, so a lone picture counts 2; with one
    // letter beside it the count is 3 and no image is offered.
    if (pictures.size() == 1 && selected.characterCount() <= 2)
        data->setImageData(QImage::fromData(TRichTextImages::ImageBytes(selected, pictures.first())));
    return data;
}
