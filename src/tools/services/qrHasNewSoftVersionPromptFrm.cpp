/*
 * Shows a newer version's number, date, notes and links in one modeless window, and supplies the
 * clickable label that the news window uses too. ShowPrompt reuses the window remembered in a
 * static pointer or makes a new one, fills it through SetInfo and brings it to the front. The
 * constructor sets up what stays the same for the window's life, SetInfo what changes with each
 * prompt.
 */
#include "services/qrHasNewSoftVersionPromptFrm.h"

#include "forms/qrUIUtils.h"
#include "main/InfoLinks.h"
#include "qrMultiLang.h"
#include "qrUtils.h"
#include "qrVersionInfo.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace
{

// The QPointer turns null by itself when the window is destroyed, so Instance gives null after a
// close and the next prompt makes a new window.
QPointer<THasNewSoftVersionPromptForm>& OpenPromptWindow()
{
    static QPointer<THasNewSoftVersionPromptForm> window;
    return window;
}

} // namespace

TNewsLinkLabel::TNewsLinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // The news window puts a downloaded title into this label; plain text shows markup in it
    // literally.
    setTextFormat(Qt::PlainText);
    SetColor("blue");
}

void TNewsLinkLabel::SetColor(const char* color)
{
    // Replaces the label's whole style sheet, so a style set on it from elsewhere is lost at the
    // next mouse enter or leave.
    setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
}

void TNewsLinkLabel::enterEvent(QEnterEvent* event)
{
    SetColor("red");
    QLabel::enterEvent(event);
}

void TNewsLinkLabel::leaveEvent(QEvent* event)
{
    SetColor("blue");
    QLabel::leaveEvent(event);
}

void TNewsLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The address comes from the server: only web, FTP and e-mail links are handed on.
    TInfoLinks::VisitWebPage(address_);
    // Comes last because the callback may close the window holding this label. The callback is
    // optional, and calling an empty std::function would throw.
    if (OnOpened)
        OnOpened();
}

// The owner counts only for a new window; one already open keeps the owner it was made with.
THasNewSoftVersionPromptForm* THasNewSoftVersionPromptForm::ShowPrompt(
    const TLatestSoftVerInfo& info, QWidget* owner)
{
    THasNewSoftVersionPromptForm* window = Instance();
    if (window == nullptr)
        window = new THasNewSoftVersionPromptForm(owner);
    window->SetInfo(info);
    TUIUtils::ShowForm(window);
    TUIUtils::BringToFrontWithOwners(window);
    return window;
}

THasNewSoftVersionPromptForm* THasNewSoftVersionPromptForm::Instance()
{
    return OpenPromptWindow().data();
}

THasNewSoftVersionPromptForm::THasNewSoftVersionPromptForm(QWidget* owner)
    : TqrAppWindowBaseForm(owner)
    , lblTitle(new QLabel(QStringLiteral("New version available!"), this))
    , lblLatestVersionTitle(new QLabel(QStringLiteral("Latest version number:"), this))
    , lblLatestVersion(new QLabel(this))
    , lblReleaseDateTitle(new QLabel(QStringLiteral("Release date:"), this))
    , lblReleaseDate(new QLabel(this))
    , lblCurrentVersionTitle(new QLabel(QStringLiteral("The current version number:"), this))
    , lblCurrentVersion(new QLabel(this))
    , lblReleaseNotes(new QLabel(QStringLiteral("&Release notes:"), this))
    , memReleaseNotes(new QPlainTextEdit(this))
    , lblDownload(new TNewsLinkLabel(QStringLiteral("Click here to download the latest version..."), this))
    , edtFileURL(new QLineEdit(this))
    , lblMoreInfo(new TNewsLinkLabel(
          QStringLiteral("Click here to get more information about software update..."), this))
    , lblTip(new QLabel(
          QStringLiteral(
              "Tip: After you download the installation package of the latest version, please "
              "first exit the program, and then run the installation to update/upgrade this software."),
          this))
    , btnClose(new QPushButton(QStringLiteral("&Close"), this))
{
    // Registered here and not in ShowPrompt, so a window constructed directly is found by Instance
    // as well.
    OpenPromptWindow() = this;
    // Closing has to destroy the window, since that is what clears the pointer behind Instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HasNewSoftVersionPromptForm"));
    setWindowTitle(QStringLiteral("New Version Available"));
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint);
    // Pairs each child widget with its member name as object name, which is how findChild and
    // style sheet selectors can reach it.
    const std::pair<const char*, QWidget*> names[]
        = {{"lblTitle", lblTitle}, {"lblLatestVersionTitle", lblLatestVersionTitle},
            {"lblLatestVersion", lblLatestVersion}, {"lblReleaseDateTitle", lblReleaseDateTitle},
            {"lblReleaseDate", lblReleaseDate}, {"lblCurrentVersionTitle", lblCurrentVersionTitle},
            {"lblCurrentVersion", lblCurrentVersion}, {"lblReleaseNotes", lblReleaseNotes},
            {"memReleaseNotes", memReleaseNotes}, {"lblDownload", lblDownload}, {"edtFileURL", edtFileURL},
            {"lblMoreInfo", lblMoreInfo}, {"lblTip", lblTip}, {"btnClose", btnClose}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));

    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(TqrMultiLang::GetInstance()->GetLargerFontSize());
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: red;"));
    lblReleaseNotes->setBuddy(memReleaseNotes);
    memReleaseNotes->setReadOnly(true);
    memReleaseNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memReleaseNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TUIUtils::SetEditReadOnly(edtFileURL, true);
    lblTip->setWordWrap(true);
    // The running version cannot change while the window is open, so SetInfo leaves this label
    // alone.
    lblCurrentVersion->setText(TqrVersionInfo().GetVersionText());
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    // Esc rejects a dialog; this leads it into the same close as the button.
    connect(this, &QDialog::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    auto* versions = new QGridLayout;
    versions->setHorizontalSpacing(4);
    versions->addWidget(lblLatestVersionTitle, 0, 0);
    versions->addWidget(lblLatestVersion, 0, 1);
    // Column 2 is an empty gap between the version pair and the date pair, and column 5 takes the
    // spare width so that the pairs stay at the left. The current version spans columns 1 to 4.
    versions->setColumnMinimumWidth(2, 8);
    versions->addWidget(lblReleaseDateTitle, 0, 3);
    versions->addWidget(lblReleaseDate, 0, 4);
    versions->addWidget(lblCurrentVersionTitle, 1, 0);
    versions->addWidget(lblCurrentVersion, 1, 1, 1, 4);
    versions->setColumnStretch(5, 1);
    layout->addLayout(versions);
    layout->addWidget(lblReleaseNotes);
    // The notes are the one row with a stretch factor, so they take the extra height when the
    // window grows.
    layout->addWidget(memReleaseNotes, 1);
    layout->addWidget(lblDownload);
    layout->addWidget(edtFileURL);
    layout->addWidget(lblMoreInfo);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblTip, 1, Qt::AlignVCenter);
    bottom->addWidget(btnClose, 0, Qt::AlignVCenter);
    layout->addLayout(bottom);
    resize(434, 315);
}

// May run many times on one window, so it sets each text and address that depends on the version,
// including empty ones; otherwise values of the previous prompt would remain.
void THasNewSoftVersionPromptForm::SetInfo(const TLatestSoftVerInfo& info)
{
    lblLatestVersion->setText(TqrUtils::FormatVersion(
        info.GetMajorVer(), info.GetMinorVer(), info.GetReleaseVer(), info.GetBuildVer()));
    const QDate date = info.GetReleaseDate();
    // Parse refuses a text without a valid date, but a default-made info has none; title and value
    // are then hidden together, and shown again by a later refill.
    lblReleaseDate->setText(date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString());
    lblReleaseDateTitle->setVisible(date.isValid());
    lblReleaseDate->setVisible(date.isValid());
    memReleaseNotes->setPlainText(info.GetReleaseNotes());
    lblDownload->SetAddress(info.GetFileURL());
    edtFileURL->setText(info.GetFileURL());
    lblMoreInfo->SetAddress(info.GetNewsURL());
}
