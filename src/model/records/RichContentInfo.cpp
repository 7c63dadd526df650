#include "records/RichContentInfo.h"

#include "Exception.h"
#include "KoDBFileServices.h"
#include "qrTextCut.h"

#include <QRegularExpression>

namespace
{

const QString contentColumn = QStringLiteral("C_Content");

} // namespace

QString ContentBriefOf(const QString& plainText)
{
    // The rich-text control ends lines with CR, the plain-text conversion with LF.
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    const qsizetype end = plainText.indexOf(lineBreak);
    return end < 0 ? plainText : plainText.left(end);
}

QString TRichContentInfo::GetTitle() const
{
    return FieldByName(QStringLiteral("C_Title")).AsString();
}

void TRichContentInfo::SetTitle(const QString& value)
{
    FieldByName(QStringLiteral("C_Title")).SetAsString(value);
}

QString TRichContentInfo::GetContentBrief() const
{
    return FieldByName(QStringLiteral("C_ContentBrief")).AsString();
}

QString TRichContentInfo::GetContentPlainText() const
{
    return FieldByName(QStringLiteral("C_ContentPlainText")).AsString();
}

void TRichContentInfo::SetContent(const QByteArray& richContent)
{
    FieldByName(contentColumn).SetAsBytes(richContent);
}

void TRichContentInfo::Initialize()
{
    TInfoObject::Initialize();
    AddFieldChangeHandler(contentColumn, TFieldChangeHandler(this, &TRichContentInfo::ContentChanged));
}

void TRichContentInfo::ContentChanged()
{
    const TField& content = FieldByName(contentColumn);
    const TKoDBFileServices::TPlainTextOf& plainTextOf = TKoDBFileServices::GetPlainTextOf();
    // Without the rich-text module the companions cannot be made; a stale copy would mislead searches.
    QR_ASSERT(content.IsNull() || plainTextOf);
    const QString plainText = content.IsNull() ? QString() : plainTextOf(content.AsBytes());
    TField& plainTextField = FieldByName(QStringLiteral("C_ContentPlainText"));
    TField& briefField = FieldByName(QStringLiteral("C_ContentBrief"));
    // A text longer than its column would refuse the whole row when it is saved; the column keeps what fits.
    TTextCut::SetField(plainTextField, plainText);
    TTextCut::SetField(briefField, ContentBriefOf(plainText));
}
