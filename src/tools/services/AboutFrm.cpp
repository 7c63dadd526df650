#include "services/AboutFrm.h"

#include "AppInfo.h"
#include "Local.h"
#include "forms/qrUIUtils.h"
#include "main/InfoLinks.h"
#include "qrIniFiles.h"
#include "qrMultiLang.h"
#include "qrVersionInfo.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QImageReader>
#include <QMouseEvent>
#include <QPushButton>

namespace
{

// A logo larger than this is not read.
constexpr int kAboutLogoMaxMBytes = 16;

// The limit counts the decoded image, not the file: 2000 x 1000 pixels at 4 bytes take about 8 MB
// and load, 3000 x 2000 take about 23 MB and are refused. A refused, missing or unreadable file
// gives a null pixmap, which the constructor takes as "no logo".
QPixmap LoadAboutLogo(const QString& fileName)
{
    QImageReader reader(fileName);
    reader.setAllocationLimit(kAboutLogoMaxMBytes);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QString TAgentInfo::DefaultFileName()
{
    return TAppInfo::GetAppFolder() + QStringLiteral("Agent.ini");
}

TAgentInfo TAgentInfo::Load(const QString& fileName)
{
    const TMemIniFile file(fileName);
    const QString general = QStringLiteral("General");
    // The values fill the struct by position, so their order must match the order of the fields in
    // TAgentInfo. All five are strings, and a swapped pair would still compile.
    return {file.ReadString(general, QStringLiteral("CompanyName"), {}),
        file.ReadString(general, QStringLiteral("Website"), {}),
        file.ReadString(general, QStringLiteral("Email"), {}),
        file.ReadString(general, QStringLiteral("PhoneTitle"), {}),
        file.ReadString(general, QStringLiteral("Phone"), {})};
}

// One empty value is enough to fail: with only Phone missing the result is false, no block is
// built and pnlAgent stays null.
bool TAgentInfo::IsComplete() const
{
    return !CompanyName.isEmpty() && !Website.isEmpty() && !Email.isEmpty() && !PhoneTitle.isEmpty()
        && !Phone.isEmpty();
}

TAboutLinkLabel::TAboutLinkLabel(const QString& address, TKind kind, QWidget* parent)
    : QLabel(address, parent)
    , kind_(kind)
{
    setCursor(Qt::PointingHandCursor);
    // Addresses can come from the ini file; plain text keeps QLabel from detecting and rendering
    // markup in them.
    setTextFormat(Qt::PlainText);
    SetColor("blue");
}

void TAboutLinkLabel::SetColor(const char* color)
{
    setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
}

void TAboutLinkLabel::enterEvent(QEnterEvent* event)
{
    SetColor("red");
    QLabel::enterEvent(event);
}

void TAboutLinkLabel::leaveEvent(QEvent* event)
{
    SetColor("blue");
    QLabel::leaveEvent(event);
}

// Acts on the release of the left button only. The text can be empty, because the product's labels
// are created without an address and get one only when version data exists; such a label ignores
// the click.
void TAboutLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || text().isEmpty())
        return;
    if (kind_ == TKind::Email)
        TInfoLinks::SendEmail(text());
    else
        TInfoLinks::VisitWebPage(text());
}

void TAboutForm::Execute(QWidget* owner)
{
    TAboutForm form(TUIUtils::GetDialogOwner(owner, true));
    form.ShowModal();
}

// The labels start with placeholder captions, and these stay in place when the program carries no
// version data. Every widget must exist before the agent block is added, since that block copies
// two of the captions.
TAboutForm::TAboutForm(QWidget* owner, const TAgentInfo& agent)
    : TqrBaseForm(owner)
    , imgLogo(new QLabel(this))
    , lblProductName(new QLabel(QStringLiteral("Product Name"), this))
    , lblVersion(new QLabel(QStringLiteral("Version"), this))
    , lblCopyright(new QLabel(QStringLiteral("Copyright"), this))
    , lblWebsiteTitle(new QLabel(QStringLiteral("Website:"), this))
    , lblWebsite(new TAboutLinkLabel(QString(), TAboutLinkLabel::TKind::Web, this))
    , lblEmailTitle(new QLabel(QStringLiteral("E-mail:"), this))
    , lblEmail(new TAboutLinkLabel(QString(), TAboutLinkLabel::TKind::Email, this))
    , btnOk(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    const std::pair<const char*, QWidget*> names[]
        = {{"imgLogo", imgLogo}, {"lblProductName", lblProductName}, {"lblVersion", lblVersion},
            {"lblCopyright", lblCopyright}, {"lblWebsiteTitle", lblWebsiteTitle}, {"lblWebsite", lblWebsite},
            {"lblEmailTitle", lblEmailTitle}, {"lblEmail", lblEmail}, {"btnOk", btnOk}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));

    imgLogo->setFixedSize(100, 200);
    // The picture is stretched to the fixed 100 x 200 frame without keeping its proportions, so a
    // logo should be twice as high as wide.
    imgLogo->setScaledContents(true);
    QFont nameFont = lblProductName->font();
    nameFont.setPointSize(TqrMultiLang::GetInstance()->GetLargestFontSize());
    nameFont.setBold(true);
    lblProductName->setFont(nameFont);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    const TqrVersionInfo version;
    if (version.HasVersionInfo()) {
        lblProductName->setText(TAppInfo::GetProductName());
        lblVersion->setText(version.GetVersionText());
        lblCopyright->setText(TAppInfo::GetCopyrightText());
        lblWebsite->setText(TLocal::GetInstance()->GetProductWebsiteURL());
        lblEmail->setText(TLocal::GetInstance()->GetSupportEmail());
        imgLogo->setPixmap(LoadAboutLogo(TAppInfo::GetLogoFileName()));
    }
    // Without a logo file the empty frame would only push the text aside.
    imgLogo->setVisible(!imgLogo->pixmap().isNull());

    auto* main = new QVBoxLayout(this);
    // The dialog takes the size its contents ask for and the user cannot resize it, with or
    // without logo and agent block.
    main->setSizeConstraint(QLayout::SetFixedSize);
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(imgLogo, 0, Qt::AlignTop);
    auto* text = new QGridLayout;
    text->setHorizontalSpacing(8);
    text->setVerticalSpacing(8);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    nameRow->addWidget(lblProductName, 0, Qt::AlignBottom);
    nameRow->addWidget(lblVersion, 0, Qt::AlignBottom);
    nameRow->addStretch();
    text->addLayout(nameRow, 0, 0, 1, 2);
    text->addWidget(lblCopyright, 1, 0, 1, 2);
    text->addWidget(lblWebsiteTitle, 2, 0);
    text->addWidget(lblWebsite, 2, 1);
    text->addWidget(lblEmailTitle, 3, 0);
    text->addWidget(lblEmail, 3, 1);
    text->setColumnStretch(1, 1);
    // The empty row 4 takes the spare height when the logo is taller than the text, which keeps
    // the four text rows together at the top.
    text->setRowStretch(4, 1);
    top->addLayout(text, 1);
    main->addLayout(top);
    // The vertical layout appends in call order, so this has to stand between the product part and
    // the button row.
    if (agent.IsComplete())
        AddAgentBlock(agent, main);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addSpacing(12);
    main->addLayout(buttons);
}

// Builds the block as a child panel of the form. The two title labels take over the captions of
// the product's own rows, so both places read the same.
void TAboutForm::AddAgentBlock(const TAgentInfo& agent, QBoxLayout* layout)
{
    pnlAgent = new QWidget(this);
    pnlAgent->setObjectName(QStringLiteral("pnlAgent"));
    auto* block = new QGridLayout(pnlAgent);
    block->setContentsMargins(0, 8, 0, 0);
    block->setHorizontalSpacing(8);
    block->setVerticalSpacing(8);
    auto* company = new QLabel(agent.CompanyName, pnlAgent);
    company->setObjectName(QStringLiteral("lblAgentCompanyName"));
    auto* websiteTitle = new QLabel(lblWebsiteTitle->text(), pnlAgent);
    websiteTitle->setObjectName(QStringLiteral("lblAgentWebsiteTitle"));
    auto* website = new TAboutLinkLabel(agent.Website, TAboutLinkLabel::TKind::Web, pnlAgent);
    website->setObjectName(QStringLiteral("lblAgentWebsite"));
    auto* emailTitle = new QLabel(lblEmailTitle->text(), pnlAgent);
    emailTitle->setObjectName(QStringLiteral("lblAgentEmailTitle"));
    auto* email = new TAboutLinkLabel(agent.Email, TAboutLinkLabel::TKind::Email, pnlAgent);
    email->setObjectName(QStringLiteral("lblAgentEmail"));
    auto* phoneTitle = new QLabel(agent.PhoneTitle, pnlAgent);
    phoneTitle->setObjectName(QStringLiteral("lblAgentPhoneTitle"));
    auto* phone = new QLabel(agent.Phone, pnlAgent);
    phone->setObjectName(QStringLiteral("lblAgentPhone"));
    // The two address labels set plain text in their own constructor; these three also show values
    // from the ini file and need it set here.
    for (QLabel* label : {company, phoneTitle, phone})
        label->setTextFormat(Qt::PlainText);
    block->addWidget(company, 0, 0, 1, 2);
    block->addWidget(websiteTitle, 1, 0);
    block->addWidget(website, 1, 1);
    block->addWidget(emailTitle, 2, 0);
    block->addWidget(email, 2, 1);
    block->addWidget(phoneTitle, 3, 0);
    block->addWidget(phone, 3, 1);
    block->setColumnStretch(1, 1);
    layout->addWidget(pnlAgent);
}
