/*
 * Builds the first-run panel and ties its controls to the program's settings. The constructor lays
 * out the caption, the scheme choices and the holiday row, then fills them through
 * LanguageChanged, SyncScheme and UpdateHolidayRow, which can be called again later to refresh
 * their part. Choosing a scheme stores it and then notifies the program, while the holiday button
 * is only passed on as a signal. Closing hides the panel and clears the first-run setting.
 */
#include "today/TodayWelcomePanel.h"

#include "AppInfo.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "events/EventGateway.h"
#include "forms/qrInterfaceScheme.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "qrFormat.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Choices run down a column before the next begins; with 8 schemes this gives two columns.
constexpr int kWelcomeSchemeRows = 4;
constexpr int kWelcomeSchemeChoiceWidth = 120;

} // namespace

TTodayWelcomePanel::TTodayWelcomePanel(QWidget* parent)
    : QFrame(parent)
    , lblWelcome(new QLabel(this))
    , btnClose(new QToolButton(this))
    , lblChooseScheme(new QLabel(QStringLiteral("Please choose your favorite interface style:"), this))
    , pnlHolidays(new QWidget(this))
    , lblImportHolidays(new QLabel(QStringLiteral("You can import the predefined holidays:"), pnlHolidays))
    , btnImportHolidays(new QPushButton(QStringLiteral("Import Holidays..."), pnlHolidays))
{
    setObjectName(QStringLiteral("pnlWelcome"));
    setFrameShape(QFrame::StyledPanel);
    lblWelcome->setObjectName(QStringLiteral("lblWelcome"));
    lblWelcome->setTextFormat(Qt::PlainText);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoRaise(true);
    btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    lblChooseScheme->setObjectName(QStringLiteral("lblChooseScheme"));
    pnlHolidays->setObjectName(QStringLiteral("pnlHolidays"));
    lblImportHolidays->setObjectName(QStringLiteral("lblImportHolidays"));
    btnImportHolidays->setObjectName(QStringLiteral("btnImportHolidays"));

    auto* caption = new QHBoxLayout;
    caption->addWidget(lblWelcome, 1);
    caption->addWidget(btnClose);
    auto* schemes = new QGridLayout;
    schemes->setContentsMargins(12, 0, 0, 0);
    schemes->setHorizontalSpacing(16);
    for (int scheme = 0; scheme < SchemeCount; ++scheme) {
        // Radio buttons with the same parent exclude each other, so the choices need no button
        // group.
        auto* choice = new QRadioButton(this);
        choice->setObjectName(QStringLiteral("rbScheme%1").arg(scheme));
        choice->setMinimumWidth(kWelcomeSchemeChoiceWidth);
        // Connected to clicked, which setChecked does not emit, so SyncScheme can move the tick
        // without choosing a scheme.
        connect(choice, &QRadioButton::clicked, this, [this, scheme] { SchemeChosen(scheme); });
        // Scheme 5 lands in row 5 % 4 = 1 and column 5 / 4 = 1.
        schemes->addWidget(choice, scheme % kWelcomeSchemeRows, scheme / kWelcomeSchemeRows);
        rbSchemes.append(choice);
    }
    // Column 2 holds no choice; it takes the spare width and keeps the two real columns together
    // at the left.
    schemes->setColumnStretch(2, 1);
    auto* separator = new QFrame(pnlHolidays);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    auto* holidayRow = new QHBoxLayout;
    holidayRow->addWidget(lblImportHolidays);
    holidayRow->addWidget(btnImportHolidays);
    holidayRow->addStretch(1);
    auto* holidays = new QVBoxLayout(pnlHolidays);
    holidays->setContentsMargins(0, 4, 0, 0);
    holidays->addWidget(separator);
    holidays->addLayout(holidayRow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 8);
    layout->addLayout(caption);
    layout->addWidget(lblChooseScheme);
    layout->addLayout(schemes);
    layout->addWidget(pnlHolidays);

    connect(btnClose, &QToolButton::clicked, this, &TTodayWelcomePanel::Close);
    connect(btnImportHolidays, &QPushButton::clicked, this, &TTodayWelcomePanel::ImportHolidaysClicked);
    // These calls need all the controls above, the filled rbSchemes list included.
    LanguageChanged();
    SyncScheme();
    UpdateHolidayRow();
}

void TTodayWelcomePanel::LanguageChanged()
{
    QFont captionFont = font();
    // Starts from the panel's font, not the label's, so repeated calls do not make the caption
    // grow by 2 points each time.
    captionFont.setPointSizeF(captionFont.pointSizeF() + 2);
    captionFont.setBold(true);
    lblWelcome->setFont(captionFont);
    lblWelcome->setText(QLatin1Char(' ')
        + Format(TKoRSStore::GetInstance()->GetWelcomeToFmt(), {TAppInfo::GetProductName()}));
    // Relies on rbSchemes holding the choices in scheme order, one for each of the SchemeCount
    // numbers.
    for (int scheme = 0; scheme < SchemeCount; ++scheme)
        rbSchemes.at(scheme)->setText(GetInterfaceSchemeName(scheme));
}

void TTodayWelcomePanel::SyncScheme()
{
    const int current = TOptions::GetInstance()->GetInterfaceScheme();
    // Checking the current scheme's button unticks the one before it, as the buttons are
    // exclusive.
    for (int scheme = 0; scheme < SchemeCount; ++scheme)
        rbSchemes.at(scheme)->setChecked(scheme == current);
}

void TTodayWelcomePanel::UpdateHolidayRow()
{
    // Hides the separator along with the row, since both lie in pnlHolidays.
    pnlHolidays->setVisible(!TEventGateway::HasHolidayEvents());
}

void TTodayWelcomePanel::SchemeChosen(int scheme)
{
    TOptions& options = *TOptions::GetInstance();
    // Clicking the choice already ticked emits clicked again; this keeps it from notifying the
    // program for nothing.
    if (options.GetInterfaceScheme() == scheme)
        return;
    // The setting is stored before the notification, so whoever reads it in response finds the new
    // scheme.
    options.SetInterfaceScheme(scheme);
    NotifyInterfaceSchemeChanged();
}

void TTodayWelcomePanel::Close()
{
    // The panel is only hidden, not deleted, so pointers to it stay valid.
    hide();
    TOptions::GetInstance()->SetFirstTimeToUse(false);
}
