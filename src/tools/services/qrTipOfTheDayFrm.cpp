/*
 * Shows one tip at a time in a modeless window, of which one is open at a time when callers go
 * through Execute. The current position is not a member of the window but lives in the options:
 * LoadTips brings it into range, Step moves it, ShowTip displays it and closeEvent advances it for
 * the next showing. The window deletes itself on closing, and the guarded pointer in OpenTipWindow
 * then becomes null by itself.
 */
#include "services/qrTipOfTheDayFrm.h"

#include "forms/qrUIUtils.h"
#include "qrMultiLang.h"
#include "qrTipOfTheDayIntf.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace
{

// A QPointer, so that Instance returns null once the window has been deleted and Execute knows to
// build a new one.
QPointer<TTipOfTheDayForm>& OpenTipWindow()
{
    static QPointer<TTipOfTheDayForm> window;
    return window;
}

} // namespace

// With a window already open, options, owner and loadTips are ignored and that window is brought
// forward with the tip it shows. The call returns without waiting for the user, and the pointer is
// valid only until the window closes.
TTipOfTheDayForm* TTipOfTheDayForm::Execute(ITipsOptions& options, QWidget* owner, TLoadTips loadTips)
{
    TTipOfTheDayForm* window = Instance();
    if (window) {
        TUIUtils::ShowForm(window);
        TUIUtils::BringToFrontWithOwners(window);
    } else {
        window = new TTipOfTheDayForm(options, owner, std::move(loadTips));
        window->show();
        window->raise();
    }
    // The tip takes the focus, also from the main window that has just shown its start page.
    window->activateWindow();
    return window;
}

TTipOfTheDayForm* TTipOfTheDayForm::Instance()
{
    return OpenTipWindow().data();
}

TTipOfTheDayForm::TTipOfTheDayForm(ITipsOptions& options, QWidget* owner, TLoadTips loadTips)
    : TqrAppWindowBaseForm(owner)
    , lblTitle(new QLabel(QStringLiteral("Did you know?"), this))
    , memTip(new QPlainTextEdit(this))
    , cbShowTipsAtStartup(new QCheckBox(QStringLiteral("&Show tips at startup"), this))
    , btnPrevious(new QPushButton(QStringLiteral("&Previous Tip"), this))
    , btnNext(new QPushButton(QStringLiteral("&Next Tip"), this))
    , btnClose(new QPushButton(QStringLiteral("&Close"), this))
    , options_(options)
    , loadTips_(std::move(loadTips))
{
    OpenTipWindow() = this;
    // Nothing else deletes the window that Execute makes with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TipOfTheDayForm"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::MSWindowsFixedSizeDialogHint
        | Qt::WindowMinimizeButtonHint);
    const std::pair<const char*, QWidget*> names[]
        = {{"lblTitle", lblTitle}, {"memTip", memTip}, {"cbShowTipsAtStartup", cbShowTipsAtStartup},
            {"btnPrevious", btnPrevious}, {"btnNext", btnNext}, {"btnClose", btnClose}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));

    QFont font = this->font();
    font.setPointSize(TqrMultiLang::GetInstance()->GetLargerFontSize());
    lblTitle->setFont(font);
    lblTitle->setStyleSheet(QStringLiteral("color: navy;"));
    memTip->setFont(font);
    memTip->setReadOnly(true);
    memTip->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memTip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memTip->setFixedSize(400, 160);
    // Set before the toggled signal is connected below, so loading the stored choice does not
    // write it back.
    cbShowTipsAtStartup->setChecked(options_.GetShowTipsAtStartup());

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblTitle);
    layout->addWidget(memTip);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbShowTipsAtStartup);
    buttons->addStretch();
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    connect(btnNext, &QPushButton::clicked, this, [this] { Step(1); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(cbShowTipsAtStartup, &QCheckBox::toggled, this,
        [this](bool checked) { options_.SetShowTipsAtStartup(checked); });
    // Escape closes, as "&Close" does.
    connect(this, &QDialog::rejected, this, &QDialog::close);

    // Needs the buttons and the memo made above, since it enables the former and fills the latter.
    LoadTips();
    btnNext->setFocus();
}

// Also reached by Escape, through the rejected connection. With 12 tips, index 11 wraps to 0. An
// empty list is left out because the remainder would divide by zero; the stored index then stays
// at -1.
void TTipOfTheDayForm::closeEvent(QCloseEvent* event)
{
    // The next showing starts with a tip not seen yet.
    if (!tips_.isEmpty())
        options_.SetCurrTipIndex((options_.GetCurrTipIndex() + 1) % tips_.size());
    TqrAppWindowBaseForm::closeEvent(event);
}

void TTipOfTheDayForm::LoadTips()
{
    tips_ = loadTips_ ? loadTips_() : QStringList();
    const int stored = options_.GetCurrTipIndex();
    // The empty case is taken first because clamp needs a low bound not above the high one, and
    // size 0 would give 0 and -1. With 12 tips a stored 20 becomes 11, and a -1 left by an earlier
    // empty list becomes 0.
    const int index = tips_.isEmpty() ? -1 : std::clamp(stored, 0, int(tips_.size()) - 1);
    if (index != stored)
        options_.SetCurrTipIndex(index);
    btnNext->setEnabled(!tips_.isEmpty());
    btnPrevious->setEnabled(!tips_.isEmpty());
    ShowTip();
}

void TTipOfTheDayForm::ShowTip()
{
    const int index = options_.GetCurrTipIndex();
    // The range test covers the -1 of an empty list, which shows as blank text.
    memTip->setPlainText(index >= 0 && index < tips_.size() ? tips_.at(index) : QString());
}

// Moves by delta and wraps at both ends: with 12 tips, Next on index 11 goes to 0 and Previous on
// 0 goes to 11. The wrap jumps to the end of the list, not by a remainder, which suits the steps
// of 1 and -1 the buttons use.
void TTipOfTheDayForm::Step(int delta)
{
    const int count = int(tips_.size());
    if (count == 0)
        return;
    int index = options_.GetCurrTipIndex() + delta;
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    // Stored before ShowTip, which reads the index from the options.
    options_.SetCurrTipIndex(index);
    ShowTip();
}
