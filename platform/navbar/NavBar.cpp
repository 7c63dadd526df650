/*
 * Shows one panel at a time under a caption, with a button for each panel below: large ones in a
 * column for the first panels, small ones in a row for the rest. splitterPosition_ is the number
 * of large buttons wished for, by dragging the grip or by call; shownLarge_ is the number that
 * leaves the active panel enough height. Changes to panels, fonts, the menu or the wish go through
 * RebuildButtons, which makes all buttons anew, while resizing and switching panels do so only
 * when the fitting number changes. buttons_ and panels_ run in the same order.
 */
#include "NavBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace
{

constexpr int kLargeButtonHeight = 30;
constexpr QSize kLargeIconSize {24, 24};
constexpr QSize kSmallIconSize {16, 16};

// Button face and border of a style, light to dark.
struct TStyleColours {
    QColor Light;
    QColor Dark;
    QColor Border;
};

TStyleColours ColoursOf(int style)
{
    // Styles 0..5 and 9, 10: blue, silver, olive, classic, luna, obsidian and their later variants.
    static const std::array<TStyleColours, 11> kColours {{
        {QColor(227, 239, 255), QColor(135, 173, 228), QColor(59, 97, 156)},
        {QColor(249, 249, 255), QColor(181, 180, 203), QColor(124, 124, 148)},
        {QColor(244, 247, 222), QColor(183, 198, 145), QColor(96, 128, 88)},
        {QColor(245, 244, 242), QColor(212, 208, 200), QColor(128, 128, 128)},
        {QColor(227, 239, 255), QColor(173, 209, 255), QColor(101, 147, 207)},
        {QColor(235, 235, 235), QColor(140, 140, 140), QColor(76, 83, 92)},
        {},
        {},
        {},
        {QColor(239, 243, 250), QColor(190, 207, 230), QColor(101, 147, 207)},
        {QColor(243, 245, 247), QColor(201, 206, 213), QColor(111, 112, 116)},
    }};
    // Entries left empty hold invalid colours, so styles 6 to 8 fall back to entry 3, as do -1 and
    // 11.
    if (style < 0 || style >= int(kColours.size()) || !kColours[style].Light.isValid())
        return kColours[3];
    return kColours[style];
}

} // namespace

TNavBarPanel::TNavBarPanel(const QString& name, const QString& caption, const QIcon& icon, QWidget* parent)
    : QWidget(parent)
    , caption_(caption)
    , icon_(icon)
{
    // The object name is the panel's key: FindPanel searches by it, and the panel's button is
    // named after it.
    setObjectName(name);
}

void TNavBarPanel::SetCaption(const QString& caption)
{
    // An unchanged caption sends no signal, which spares the bar a rebuild of its buttons.
    if (caption_ == caption)
        return;
    caption_ = caption;
    emit CaptionChanged();
}

TNavBarGrip::TNavBarGrip(TNavBar& bar)
    : QWidget(&bar)
    , bar_(bar)
{
    setObjectName(QStringLiteral("grpNavBarSplitter"));
    setFixedHeight(6);
    setCursor(Qt::SizeVerCursor);
}

void TNavBarGrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().mid().color());
    const int middle = width() / 2;
    // Five dots, from 8 pixels left of the middle to 8 right of it.
    for (int dot = -2; dot <= 2; ++dot)
        painter.drawPoint(middle + dot * 4, height() / 2);
}

void TNavBarGrip::mousePressEvent(QMouseEvent* event)
{
    pressY_ = event->globalPosition().toPoint().y();
    // Each move counts from this starting number rather than from the last move, so rounding does
    // not add up during a drag.
    pressPosition_ = bar_.ShownLargeButtons();
}

void TNavBarGrip::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Screen y grows downwards, so dragging up gives a positive rise and more large buttons.
    // Global coordinates are needed because the grip itself moves as the buttons change.
    const int rise = pressY_ - event->globalPosition().toPoint().y();
    // With a step of 30, a rise of 14 gives 0 buttons, 15 gives 1, 45 gives 2 and -15 gives -1.
    // The downward side is mirrored because integer division cuts towards zero.
    const int step = TNavBar::LargeButtonHeight();
    // Rounds towards the nearest button so a half-way drag already shows the change.
    const int buttons = rise >= 0 ? (rise + step / 2) / step : -((-rise + step / 2) / step);
    bar_.SetSplitterPosition(pressPosition_ + buttons);
}

TNavBar::TNavBar(QWidget* parent)
    : QWidget(parent)
    , caption_(new QLabel(this))
    , stack_(new QStackedWidget(this))
    , grip_(new TNavBarGrip(*this))
    , largeButtons_(new QWidget(this))
    , largeLayout_(new QVBoxLayout(largeButtons_))
    , smallButtons_(new QWidget(this))
    , smallLayout_(new QHBoxLayout(smallButtons_))
    , menuButton_(new QToolButton(smallButtons_))
{
    auto* layout = new QVBoxLayout(this);
    // The margin of one pixel keeps the children off the border that paintEvent draws.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    caption_->setObjectName(QStringLiteral("lblNavBarCaption"));
    caption_->setMinimumHeight(26);
    caption_->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(caption_);
    // Only the stack stretches, so height given up by the button rows goes to the panel;
    // FittingLargeButtons reckons with this.
    layout->addWidget(stack_, 1);
    layout->addWidget(grip_);
    largeLayout_->setContentsMargins(0, 0, 0, 0);
    largeLayout_->setSpacing(0);
    layout->addWidget(largeButtons_);
    smallLayout_->setContentsMargins(2, 2, 2, 2);
    smallLayout_->setSpacing(1);
    layout->addWidget(smallButtons_);
    panelFont_ = font();
    menuButton_->setObjectName(QStringLiteral("btnNavBarMenu"));
    menuButton_->setText(QStringLiteral("\u00BB"));
    menuButton_->setAutoRaise(true);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    menuButton_->hide();
    ApplyStyleColours();
}

TNavBarPanel* TNavBar::AddPanel(const QString& name, const QString& caption, const QIcon& icon)
{
    auto* panel = new TNavBarPanel(name, caption, icon, stack_);
    stack_->addWidget(panel);
    panels_.append(panel);
    // The buttons hold copies of the caption as text, tooltip or accessible name, so a new caption
    // means new buttons.
    connect(panel, &TNavBarPanel::CaptionChanged, this, [this] {
        UpdateCaption();
        RebuildButtons();
    });
    // The first panel becomes active directly, without asking onChanging_ or calling onChange_.
    if (active_ == nullptr) {
        active_ = panel;
        stack_->setCurrentWidget(panel);
    }
    RebuildButtons();
    UpdateCaption();
    return panel;
}

TNavBarPanel* TNavBar::FindPanel(const QString& name) const
{
    for (TNavBarPanel* panel : panels_) {
        if (panel->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return panel;
    }
    return nullptr;
}

// Returns whether the panel is the active one at the end, so true also when it already was; false
// for null, a panel of another bar or a refused change.
bool TNavBar::SetActivePanel(TNavBarPanel* panel)
{
    if (panel == nullptr || !panels_.contains(panel))
        return false;
    if (panel != active_) {
        if (onChanging_ && !onChanging_(panel)) {
            // The click has already checked the refused panel's button; this puts the check mark
            // back on the active one.
            UpdateChecked();
            return false;
        }
        active_ = panel;
        stack_->setCurrentWidget(panel);
        UpdateCaption();
        UpdateChecked();
        // Later: the buttons may be rebuilt, and the one clicked is still telling of its click.
        QMetaObject::invokeMethod(this, &TNavBar::FitLargeButtons, Qt::QueuedConnection);
        if (onChange_)
            onChange_();
    }
    // Compared anew because onChange_ may itself have switched to another panel.
    return active_ == panel;
}

void TNavBar::SetSplitterPosition(int position)
{
    // Without panels every position becomes 0, so the position has to be set after the panels are
    // added.
    position = std::clamp(position, 0, int(panels_.size()));
    if (position == splitterPosition_)
        return;
    splitterPosition_ = position;
    RebuildButtons();
}

void TNavBar::SetStyle(int style)
{
    style_ = style;
    ApplyStyleColours();
    update();
}

void TNavBar::SetCaptionFont(const QFont& font)
{
    caption_->setFont(font);
}

void TNavBar::SetPanelFont(const QFont& font)
{
    panelFont_ = font;
    RebuildButtons();
}

QColor TNavBar::CaptionGradientFrom()
{
    return QColor(0x59, 0x87, 0xD6);
}

QColor TNavBar::CaptionGradientTo()
{
    return QColor(0x03, 0x38, 0x93);
}

int TNavBar::LargeButtonHeight()
{
    return kLargeButtonHeight;
}

bool TNavBar::event(QEvent* event)
{
    // The layout has placed the children by now: their heights tell what room the panel has.
    const bool handled = QWidget::event(event);
    const QEvent::Type type = event->type();
    // Show matters because a hidden bar simply takes the wished number. A rebuild brings on
    // another LayoutRequest; that ends once the fitting number equals shownLarge_.
    if (type == QEvent::Show || type == QEvent::Resize || type == QEvent::LayoutRequest)
        FitLargeButtons();
    return handled;
}

void TNavBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ColoursOf(style_).Border);
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle given,
    // hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QAbstractButton* TNavBar::MakeButton(TNavBarPanel* panel, bool large)
{
    auto* button = new QToolButton(large ? largeButtons_ : smallButtons_);
    DressButton(*button, *panel, large);
    button->setChecked(panel == active_);
    // clicked comes from clicks, not from setChecked, so UpdateChecked cannot set off another
    // panel change.
    connect(button, &QToolButton::clicked, this, [this, panel] { ButtonClicked(panel); });
    return button;
}

void TNavBar::ButtonClicked(TNavBarPanel* panel)
{
    if (panel != active_) {
        SetActivePanel(panel);
        return;
    }
    // The click unchecked the active panel's button.
    UpdateChecked();
    if (onActivePanelClick_)
        onActivePanelClick_();
}

// Shared by the real buttons and the probe in ButtonRowHeight, so a change of looks here enters
// the measurement too.
void TNavBar::DressButton(QToolButton& button, const TNavBarPanel& panel, bool large) const
{
    button.setObjectName(QStringLiteral("btn") + panel.objectName());
    button.setIcon(panel.Icon());
    button.setToolTip(panel.Caption());
    button.setCheckable(true);
    button.setAutoRaise(true);
    button.setFont(panelFont_);
    if (large) {
        button.setText(panel.Caption());
        button.setIconSize(kLargeIconSize);
        button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button.setMinimumHeight(kLargeButtonHeight);
    } else {
        button.setIconSize(kSmallIconSize);
        // A small button shows only its icon; the caption remains for screen readers and in the
        // tooltip.
        button.setAccessibleName(panel.Caption());
    }
}

// Needs at least one panel; FittingLargeButtons returns before calling it while active_ is null.
int TNavBar::ButtonRowHeight(bool large) const
{
    // A button made alike, outside the bar, also while the row holds none.
    QToolButton probe;
    // The padding and border in the sheet add to the height, and a probe without a parent inherits
    // no sheet.
    probe.setStyleSheet((large ? largeButtons_ : smallButtons_)->styleSheet());
    DressButton(probe, *panels_.first(), large);
    const QMargins margins = large ? largeLayout_->contentsMargins() : smallLayout_->contentsMargins();
    return probe.minimumSizeHint().expandedTo(probe.sizeHint()).height() + margins.top() + margins.bottom();
}

void TNavBar::RebuildButtons()
{
    // Reckoned from the buttons as they stand.
    shownLarge_ = FittingLargeButtons();
    qDeleteAll(buttons_);
    buttons_.clear();
    // Only the small row's trailing stretch is left once the buttons are gone.
    while (QLayoutItem* item = smallLayout_->takeAt(0))
        delete item;
    for (int i = 0; i < panels_.size(); ++i) {
        // With 5 panels and shownLarge_ at 3, panels 0 to 2 get large buttons, 3 and 4 small ones.
        const bool large = i < shownLarge_;
        QAbstractButton* button = MakeButton(panels_[i], large);
        if (large)
            largeLayout_->addWidget(button);
        else
            smallLayout_->addWidget(button);
        buttons_.append(button);
    }
    smallLayout_->addStretch(1);
    // The loop above also took out the menu button's layout item, though not the button, so it is
    // added again, last and thus at the right end.
    smallLayout_->addWidget(menuButton_);
    smallButtons_->setVisible(shownLarge_ < panels_.size() || menuButton_->menu() != nullptr);
}

int TNavBar::FittingLargeButtons() const
{
    // Starting from the wish, not from the number shown, lets large buttons come back when the bar
    // grows.
    int count = std::min(splitterPosition_, int(panels_.size()));
    if (active_ == nullptr || !isVisible())
        return count;
    // Content whose lines wrap asks its height for the width; other content asks its minimum height.
    const int width = stack_->width();
    const int needed
        = active_->hasHeightForWidth() ? active_->heightForWidth(width) : active_->minimumSizeHint().height();
    // The usual case, also while the window is dragged larger: no button rows to measure.
    if (count == shownLarge_ && stack_->height() >= needed)
        return count;
    const int largeButton = ButtonRowHeight(true);
    const int smallRow = ButtonRowHeight(false);
    const auto smallRowShown
        = [this](int large) { return large < panels_.size() || menuButton_->menu() != nullptr; };
    // The panel's room with that many large buttons, from the room it has now.
    const auto room = [&](int large) {
        // Going from all buttons large to one fewer wins a large button's height but costs the
        // small row that then appears: with 30 and 26 pixels, 4 remain.
        return stack_->height() + (shownLarge_ - large) * largeButton
            + (smallRowShown(shownLarge_) ? smallRow : 0) - (smallRowShown(large) ? smallRow : 0);
    };
    // With a stack of 100 pixels, 150 needed, 4 large buttons of 30 shown and the small row
    // already there, 3 give 130 and 2 give 160, so 2 it is. At 0 it stops, even if the panel still
    // lacks room.
    while (count > 0 && room(count) < needed)
        --count;
    return count;
}

void TNavBar::FitLargeButtons()
{
    if (FittingLargeButtons() != shownLarge_)
        RebuildButtons();
}

void TNavBar::SetMenu(QMenu* menu)
{
    // The tool button does not take ownership of the menu. A null menu hides the button again.
    menuButton_->setMenu(menu);
    menuButton_->setVisible(menu != nullptr);
    // A menu keeps the small row visible even when all panels have large buttons, so the room is
    // reckoned anew.
    RebuildButtons();
}

void TNavBar::UpdateChecked()
{
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(panels_[i] == active_);
}

void TNavBar::UpdateCaption()
{
    caption_->setText(active_ ? active_->Caption() : QString());
}

void TNavBar::ApplyStyleColours()
{
    const TStyleColours colours = ColoursOf(style_);
    caption_->setStyleSheet(QStringLiteral("QLabel { color: white; background: qlineargradient(x1:0, y1:0, "
                                           "x2:0, y2:1, stop:0 %1, stop:1 %2); }")
                                .arg(CaptionGradientFrom().name(), CaptionGradientTo().name()));
    const QString buttonSheet
        = QStringLiteral("QToolButton { text-align: left; padding: 2px 6px; border-top: 1px solid %3; "
                         "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
                         "QToolButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                         "stop:0 #fff3c8, stop:1 #ffd35e); }"
                         "QToolButton:hover:!checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                         "stop:0 #fffbe6, stop:1 #ffe7a2); }")
              .arg(colours.Light.name(), colours.Dark.name(), colours.Border.name());
    // The sheets sit on the two rows and reach the buttons inside, so a new style needs no rebuild
    // and new buttons take it on by themselves.
    largeButtons_->setStyleSheet(buttonSheet);
    smallButtons_->setStyleSheet(buttonSheet);
    smallButtons_->setAutoFillBackground(true);
}
