#include "main/WorkPageBaseFrm.h"

#include "KoMultiLang.h"
#include "qrFormat.h"

#include <QLabel>
#include <QVBoxLayout>

namespace
{

constexpr int kCaptionHeight = 22;

} // namespace

TWorkPageBaseForm::TWorkPageBaseForm(QWidget* owner)
    : TqrBaseFrame(owner)
    , pnlCaption(new QLabel(this))
    , content_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("WorkPageBaseForm"));
    setFocusPolicy(Qt::StrongFocus);
    pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
    pnlCaption->setFixedHeight(kCaptionHeight);
    pnlCaption->setTextFormat(Qt::PlainText);
    pnlCaption->setStyleSheet(QStringLiteral("QLabel { color: white; background: qlineargradient(x1:0, y1:0, "
                                             "x2:1, y2:0, stop:0 #5987d6, stop:1 #033893); }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlCaption);
    layout->addLayout(content_, 1);
    ApplyCaptionFont();
}

void TWorkPageBaseForm::LanguageChanged()
{
    ApplyCaptionFont();
}

void TWorkPageBaseForm::SetCaption(const QString& text)
{
    caption_ = text;
    pnlCaption->setText(QLatin1Char(' ') + text);
}

void TWorkPageBaseForm::GetEditCommandStates(
    bool& canCut, bool& canCopy, bool& canPaste, bool& canDelete, bool& canSelectAll) const
{
    canCut = canCopy = canPaste = canDelete = canSelectAll = false;
}

bool TWorkPageBaseForm::CanLeave(QString& /*message*/)
{
    return true;
}

void TWorkPageBaseForm::FocusContent()
{
    setFocus();
}

int TWorkPageBaseForm::GetCaptionTextWidth() const
{
    return pnlCaption->fontMetrics().horizontalAdvance(pnlCaption->text());
}

void TWorkPageBaseForm::SetCaptionVisible(bool visible)
{
    pnlCaption->setVisible(visible);
}

void TWorkPageBaseForm::ApplyCaptionFont()
{
    QFont captionFont = font();
    captionFont.setPointSizeF(captionFont.pointSizeF() + 2);
    captionFont.setBold(true);
    pnlCaption->setFont(captionFont);
}

TComingWorkPageForm::TComingWorkPageForm(const QString& what, QWidget* owner)
    : TWorkPageBaseForm(owner)
    , lblComing(new QLabel(this))
{
    setObjectName(QStringLiteral("ComingWorkPageForm"));
    lblComing->setObjectName(QStringLiteral("lblComing"));
    lblComing->setTextFormat(Qt::PlainText);
    lblComing->setAlignment(Qt::AlignCenter);
    lblComing->setWordWrap(true);
    lblComing->setText(Format(TKoRSStore::GetInstance()->GetWorkPageComingFmt(), {what}));
    ContentLayout()->addWidget(lblComing);
}

QString TComingWorkPageForm::Text() const
{
    return lblComing->text();
}
