/*
 * Implements the comment panes of a record list: a rich-text editor and a plain memo with
 * attachments, both bound to the list's data source. The rich-text frame stores the source and
 * field it is given and builds its editor when first shown. The memo frame has its controls from
 * the start and listens for option changes until it is destroyed.
 */
#include "lists/InfoCommentFrm.h"

#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "controls/qrDBAttachmentsEdit.h"
#include "controls/qrDBControls.h"
#include "richtext/qrDBRichViewEdit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TInfoCommentFrame::TInfoCommentFrame(QWidget* owner)
    : TqrBaseFrame(owner)
{
}

TInfoRichViewEditCommentFrame::TInfoRichViewEditCommentFrame(QWidget* owner)
    : TInfoRichViewEditCommentFrame(owner, TToolbar::Simple)
{
}

TInfoRichViewEditCommentFrame::TInfoRichViewEditCommentFrame(QWidget* owner, TToolbar toolbar)
    : TInfoCommentFrame(owner)
    , toolbar_(toolbar)
{
    // Read once here; MakeEditor uses these copies, so a later change of the option does not reach
    // this frame.
    const TFontSetting font = TOptions::GetInstance()->GetDefaultCommentFont();
    defaultFont_ = font.Font;
    defaultFontColor_ = font.Color;
    setObjectName(QStringLiteral("InfoRichViewEditCommentFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TInfoRichViewEditCommentFrame::SetDataSource(TDataSource* source)
{
    // Kept even without an editor, since the source usually arrives before the first show;
    // MakeEditor hands it over then.
    source_ = source;
    if (edtComment)
        edtComment->SetDataSource(source);
}

void TInfoRichViewEditCommentFrame::SetDataField(const QString& fieldName)
{
    fieldName_ = fieldName;
    if (edtComment)
        edtComment->SetDataField(fieldName);
}

void TInfoRichViewEditCommentFrame::CommitEdit()
{
    if (edtComment)
        edtComment->CommitEdit();
}

// Later shows find the editor in place and keep it, with its binding.
void TInfoRichViewEditCommentFrame::showEvent(QShowEvent* event)
{
    if (!edtComment)
        MakeEditor();
    TInfoCommentFrame::showEvent(event);
}

void TInfoRichViewEditCommentFrame::MakeEditor()
{
    edtComment = new TqrDBRichViewEdit(this);
    edtComment->setObjectName(QStringLiteral("edtComment"));
    edtComment->SetToolbarVisible(true);
    edtComment->SetDefaultFontFrom(defaultFont_, defaultFontColor_);
    edtComment->SetAdvancedEdit(toolbar_ == TToolbar::Advanced);
    edtComment->SetDataField(fieldName_);
    edtComment->SetDataSource(source_);
    layout()->addWidget(edtComment);
    // Children made while the frame shows are not shown with it.
    edtComment->show();
}

// The base constructor has already set its own object name; this one replaces it.
TInfoAdvancedRichViewEditCommentFrame::TInfoAdvancedRichViewEditCommentFrame(QWidget* owner)
    : TInfoRichViewEditCommentFrame(owner, TToolbar::Advanced)
{
    setObjectName(QStringLiteral("InfoAdvancedRichViewEditCommentFrame"));
}

TInfoMemoCommentFrame::TInfoMemoCommentFrame(QWidget* owner)
    : TInfoCommentFrame(owner)
    , mmComment(new TqrDBMemo(this))
    , aeAttachments(new TqrDBAttachmentsEdit(this))
{
    setObjectName(QStringLiteral("InfoMemoCommentFrame"));
    mmComment->setObjectName(QStringLiteral("mmComment"));
    aeAttachments->setObjectName(QStringLiteral("aeAttachments"));
    mmComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    aeAttachments->setFixedWidth(100);
    // The attachments have a fixed column, so SetDataField leaves this control alone.
    aeAttachments->SetDataField(QStringLiteral("C_Attachments"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmComment, 1);
    layout->addWidget(aeAttachments);
    ApplyFont();
    // Paired with RemoveListener in the destructor; the manager would otherwise call a destroyed
    // frame.
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TInfoMemoCommentFrame::OptionsChanged);
}

TInfoMemoCommentFrame::~TInfoMemoCommentFrame()
{
    // May yield nullptr, for instance at shutdown, and then there is nothing to unregister from.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TInfoMemoCommentFrame::OptionsChanged);
}

void TInfoMemoCommentFrame::SetDataSource(TDataSource* source)
{
    source_ = source;
    // Bind takes source and field together, so each setter stores its half and binds again with
    // the other; the setters may come in either order.
    mmComment->Bind(source_, fieldName_);
    aeAttachments->SetDataSource(source);
}

void TInfoMemoCommentFrame::SetDataField(const QString& fieldName)
{
    fieldName_ = fieldName;
    mmComment->Bind(source_, fieldName_);
}

void TInfoMemoCommentFrame::ApplyFont()
{
    mmComment->setFont(TOptions::GetInstance()->GetRecordDetailsFont().Font);
}

void TInfoMemoCommentFrame::OptionsChanged(quint16 flags)
{
    // The flags are a bit set: other options may have changed in the same notification.
    if (flags & ocfFonts)
        ApplyFont();
}
