/*
 * Wraps the rich-text frame in one control for record forms and forwards nearly every property and
 * command to the frame or its editor. The constructor fills the control with the frame, gives the
 * frame an attachment list and makes the editor the focus proxy. A data source goes to both the
 * editor and the list, while each keeps a field name of its own. The frame pointer is set once and
 * the frame is a child of the control, so it lives as long as the control does.
 */
#include "richtext/qrDBRichViewEdit.h"

#include "DataSource.h"
#include "controls/qrDBAttachmentsEdit.h"
#include "richtext/qrDBRichViewEditFram.h"
#include "richtext/qrDBRichViewEditor.h"

#include <QApplication>
#include <QVBoxLayout>

namespace
{

// The record's attachments control as the frame's attachment list; the frame owns it as its child.
class TFrameAttachmentsEdit final : public TqrDBAttachmentsEdit, public IqrRichEditAttachments
{
public:
    using TqrDBAttachmentsEdit::TqrDBAttachmentsEdit;

    QWidget* Widget() override { return this; }
    // The base class is named in full because an unqualified call would find this override again
    // and recurse without end.
    void SetDataSource(TDataSource* dataSource) override { TqrDBAttachmentsEdit::SetDataSource(dataSource); }
    QString DataField() const override { return TqrDBAttachmentsEdit::DataField(); }
    void SetDataField(const QString& fieldName) override { TqrDBAttachmentsEdit::SetDataField(fieldName); }
    void SetAutoHide(bool value) override { TqrDBAttachmentsEdit::SetAutoHide(value); }
    void SetFileChooser(TAttachmentFileChooser chooser) override
    {
        TqrDBAttachmentsEdit::SetFileChooser(std::move(chooser));
    }
    void AddFile() override { ExecuteAdd(); }
    void AddLinkToFile() override { ExecuteAddLink(); }
};

} // namespace

TqrDBRichViewEdit::TqrDBRichViewEdit(QWidget* parent)
    : QWidget(parent)
    , frame_(new TqrDBRichViewEditFrame(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    // The list is attached here, before a caller can set a data source or an attachments field,
    // since those setters pass the value on only to a list that is already there.
    frame_->SetAttachments(new TFrameAttachmentsEdit(frame_));
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(frame_->Editor());
}

TqrFieldDataLink* TqrDBRichViewEdit::DataBinding() const
{
    return frame_->Editor()->DataBinding();
}

TDataSource* TqrDBRichViewEdit::DataSource() const
{
    return frame_->Editor()->DataSource();
}

void TqrDBRichViewEdit::SetDataSource(TDataSource* dataSource)
{
    frame_->Editor()->SetDataSource(dataSource);
    // The list shows attachments of the same record as the text, so both must follow the same
    // source. The toolbar is refreshed last, once both are bound.
    if (IqrRichEditAttachments* attachments = frame_->Attachments())
        attachments->SetDataSource(dataSource);
    frame_->PrepareStyles();
}

QString TqrDBRichViewEdit::DataField() const
{
    return frame_->Editor()->DataField();
}

void TqrDBRichViewEdit::SetDataField(const QString& fieldName)
{
    frame_->Editor()->SetDataField(fieldName);
}

bool TqrDBRichViewEdit::ReadOnly() const
{
    return frame_->Editor()->ReadOnlyAsked();
}

void TqrDBRichViewEdit::SetReadOnly(bool value)
{
    frame_->Editor()->SetReadOnlyAsked(value);
}

QString TqrDBRichViewEdit::AttachmentsDataField() const
{
    const IqrRichEditAttachments* attachments = frame_->Attachments();
    return attachments ? attachments->DataField() : QString();
}

void TqrDBRichViewEdit::SetAttachmentsDataField(const QString& fieldName)
{
    if (IqrRichEditAttachments* attachments = frame_->Attachments())
        attachments->SetDataField(fieldName);
}

bool TqrDBRichViewEdit::AllowEditAttachment() const
{
    return frame_->GetAllowEditAttachment();
}

void TqrDBRichViewEdit::SetAllowEditAttachment(bool value)
{
    frame_->SetAllowEditAttachment(value);
}

bool TqrDBRichViewEdit::AdvancedEdit() const
{
    return frame_->GetAdvancedEdit();
}

void TqrDBRichViewEdit::SetAdvancedEdit(bool value)
{
    frame_->SetAdvancedEdit(value);
}

bool TqrDBRichViewEdit::ToolbarVisible() const
{
    return frame_->GetToolbarVisible();
}

void TqrDBRichViewEdit::SetToolbarVisible(bool value)
{
    frame_->SetToolbarVisible(value);
}

TqrDBRichViewEditor* TqrDBRichViewEdit::GetRichViewEdit() const
{
    return frame_->Editor();
}

void TqrDBRichViewEdit::FocusEditor()
{
    // The focus stays where it is when the list or a widget inside it has it; otherwise a user
    // working in the attachments would be thrown back into the text. With no focused widget at all
    // the editor gets the focus.
    QWidget* focused = QApplication::focusWidget();
    IqrRichEditAttachments* attachments = frame_->Attachments();
    if (focused == frame_->Editor()
        || (attachments && focused && attachments->Widget()->isAncestorOf(focused)))
        return;
    frame_->Editor()->setFocus();
}

void TqrDBRichViewEdit::CommitEdit()
{
    frame_->Editor()->CommitEdit();
}

void TqrDBRichViewEdit::PageSetup()
{
    frame_->RunPageSetup();
}

void TqrDBRichViewEdit::Print()
{
    frame_->RunPrint();
}

void TqrDBRichViewEdit::PrintPreview()
{
    frame_->RunPrintPreview();
}

void TqrDBRichViewEdit::SetDefaultFont(const QString& name, int pointSize, const QColor& colour)
{
    frame_->SetDefaultFont(name, pointSize, colour);
}

void TqrDBRichViewEdit::SetDefaultFontFrom(const QFont& font, const QColor& colour)
{
    // The font needs a size in points: QFont::pointSize() gives -1 for a font whose size was set
    // in pixels.
    SetDefaultFont(font.family(), font.pointSize(), colour);
}

void TqrDBRichViewEdit::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    FocusEditor();
}

void TqrDBRichViewEdit::CloseFindDialogs()
{
    frame_->CloseFindDialogs();
}
