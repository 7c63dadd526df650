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
    : TInfoCommentFrame(owner)
    , edtComment(new TqrDBRichViewEdit(this))
{
    setObjectName(QStringLiteral("InfoRichViewEditCommentFrame"));
    edtComment->setObjectName(QStringLiteral("edtComment"));
    edtComment->SetToolbarVisible(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edtComment);
    const TFontSetting font = TOptions::GetInstance()->GetDefaultCommentFont();
    edtComment->SetDefaultFontFrom(font.Font, font.Color);
}

void TInfoRichViewEditCommentFrame::SetDataSource(TDataSource* source)
{
    edtComment->SetDataSource(source);
}

void TInfoRichViewEditCommentFrame::SetDataField(const QString& fieldName)
{
    edtComment->SetDataField(fieldName);
}

void TInfoRichViewEditCommentFrame::CommitEdit()
{
    edtComment->CommitEdit();
}

TInfoAdvancedRichViewEditCommentFrame::TInfoAdvancedRichViewEditCommentFrame(QWidget* owner)
    : TInfoRichViewEditCommentFrame(owner)
{
    setObjectName(QStringLiteral("InfoAdvancedRichViewEditCommentFrame"));
    edtComment->SetAdvancedEdit(true);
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
    aeAttachments->SetDataField(QStringLiteral("C_Attachments"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmComment, 1);
    layout->addWidget(aeAttachments);
    ApplyFont();
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TInfoMemoCommentFrame::OptionsChanged);
}

TInfoMemoCommentFrame::~TInfoMemoCommentFrame()
{
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TInfoMemoCommentFrame::OptionsChanged);
}

void TInfoMemoCommentFrame::SetDataSource(TDataSource* source)
{
    source_ = source;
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
    if (flags & ocfFonts)
        ApplyFont();
}
