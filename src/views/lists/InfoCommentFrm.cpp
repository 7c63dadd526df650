#include "lists/InfoCommentFrm.h"

#include "Options.h"
#include "richtext/qrDBRichViewEdit.h"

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
