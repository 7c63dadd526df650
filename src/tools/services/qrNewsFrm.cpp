/*
 * Shows one news item in a single reusable window. ShowNews finds or makes the window and hands it
 * the item, which the window then owns; SetNewsEntry removes the item's stored copy before filling
 * the texts, so what is on screen lives on in memory alone.
 */
#include "services/qrNewsFrm.h"

#include "forms/qrUIUtils.h"
#include "qrMultiLang.h"
#include "services/qrHasNewSoftVersionPromptFrm.h"
#include "services/qrNewsManager.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>

namespace
{

QPointer<TNewsForm>& OpenNewsWindow()
{
    static QPointer<TNewsForm> window;
    return window;
}

} // namespace

TNewsForm* TNewsForm::ShowNews(std::unique_ptr<TqrNewsEntry> entry, QWidget* owner)
{
    TNewsForm* window = Instance();
    if (window == nullptr)
        window = new TNewsForm(owner);
    window->SetNewsEntry(std::move(entry));
    TUIUtils::ShowForm(window);
    TUIUtils::BringToFrontWithOwners(window);
    return window;
}

TNewsForm* TNewsForm::Instance()
{
    return OpenNewsWindow().data();
}

TNewsForm::TNewsForm(QWidget* owner)
    : TqrAppWindowBaseForm(owner)
    , memContent(new QPlainTextEdit(this))
    , lblURL(new TNewsLinkLabel(QString(), this))
{
    OpenNewsWindow() = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("NewsForm"));
    memContent->setObjectName(QStringLiteral("memContent"));
    lblURL->setObjectName(QStringLiteral("lblURL"));
    QFont font = this->font();
    font.setPointSize(TqrMultiLang::GetInstance()->GetLargerFontSize());
    memContent->setFont(font);
    memContent->setReadOnly(true);
    memContent->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memContent->setTextInteractionFlags(Qt::TextSelectableByMouse);
    memContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The content box already holds its own copy of the font, so the underline reaches the link
    // only.
    font.setUnderline(true);
    lblURL->setFont(font);
    // Following the link closes the window, which also destroys it.
    lblURL->OnOpened = [this] { close(); };
    connect(this, &QDialog::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memContent, 1);
    layout->addWidget(lblURL);
    resize(443, 389);
}

// Defined here because freeing entry_ needs the complete TqrNewsEntry, which the header only
// declares.
TNewsForm::~TNewsForm() = default;

void TNewsForm::SetNewsEntry(std::unique_ptr<TqrNewsEntry> entry)
{
    // Frees the item shown before. A null entry leaves the window's texts as they were.
    entry_ = std::move(entry);
    if (!entry_)
        return;
    TqrNewsCenter::DiscardNews(*entry_);
    setWindowTitle(entry_->Title);
    memContent->setPlainText(entry_->Content);
    lblURL->setText(entry_->URLTitle);
    lblURL->SetAddress(entry_->URL);
    // An item without a link title shows no link, even if it has an address.
    lblURL->setVisible(!entry_->URLTitle.isEmpty());
}
