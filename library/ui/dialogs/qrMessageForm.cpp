/*
 * Builds a message dialog by coordinates from font metrics, runs it modally and turns the way it
 * was closed into a modal result. CreateMessageDialogForm measures the texts first, fixes the
 * form's size from them and then places icon, label, buttons and check box. It names the buttons
 * after ButtonKindTable, and the lookup, the copied text and the letter keys find them again by
 * those names. ShowMessageDialogPosHelp sets position, help fields and check box before the run
 * and reads the box back afterwards, if the form still exists.
 */
#include "dialogs/qrMessageForm.h"

#include "forms/qrBaseForms.h"
#include "qrHelpUtils.h"
#include "qrMultiLang.h"
#include "qrUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// Must equal the number of TqrMsgDlgBtn values: it sizes the button table and the width cache and
// bounds the loops that cast an index to a button kind.
constexpr int ButtonKinds = 11;
constexpr int IconSize = 32;
constexpr int MinClientWidth = 300;
constexpr int CheckBoxHeight = 33;
constexpr int ButtonsBelowCheckBox = 29;
constexpr int CopyRuleLength = 27;
// The frame's icon and its three buttons beside the title, in lines of the title's font.
constexpr int TitleBarControlLines = 9;

// Name is the button's object name, not its caption, so a lookup works in whatever language the
// captions are.
struct TButtonKind {
    const char* Name;
    int Result;
};
// In the order of TqrMsgDlgBtn, which is also the order of TqrRSStore::GetMsgDlgButtonCaption.
constexpr TButtonKind ButtonKindTable[ButtonKinds] = {{"Yes", mrYes}, {"No", mrNo}, {"OK", mrOk},
    {"Cancel", mrCancel}, {"Abort", mrAbort}, {"Retry", mrRetry}, {"Ignore", mrIgnore}, {"All", mrAll},
    {"NoToAll", mrNoToAll}, {"YesToAll", mrYesToAll}, {"Help", mrNone}};

// Widths of the button captions, measured once per caption for the whole run.
struct TMeasuredWidth {
    QString Caption;
    int Width = 0;
};

// The accelerator mark is not drawn, so it is removed before measuring. Each measured width
// includes 8 extra pixels, so even an empty caption stores a width above 0, and 0 can stand for a
// slot not yet measured.
int CaptionWidth(int kind, const QString& caption, const QFontMetrics& metrics)
{
    static std::array<TMeasuredWidth, ButtonKinds> measured;
    // A caption of another language is measured anew, so that no caption is clipped after a switch.
    if (measured[kind].Width == 0 || measured[kind].Caption != caption)
        measured[kind] = {caption, metrics.horizontalAdvance(QString(caption).remove(u'&')) + 8};
    return measured[kind].Width;
}

// The product is formed as a double and cannot overflow int; halves round away from zero, so 7 *
// 10 / 4 = 17.5 gives 18.
int MulDiv(int number, int numerator, int denominator)
{
    return int(std::lround(double(number) * numerator / denominator));
}

QStyle::StandardPixmap KindIcon(TqrMsgDlgType kind)
{
    switch (kind) {
    case TqrMsgDlgType::Warning:
        return QStyle::SP_MessageBoxWarning;
    case TqrMsgDlgType::Error:
        return QStyle::SP_MessageBoxCritical;
    case TqrMsgDlgType::Information:
        return QStyle::SP_MessageBoxInformation;
    case TqrMsgDlgType::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    case TqrMsgDlgType::Custom:
        break;
    }
    // SP_CustomBase serves as the mark for no icon; CreateMessageDialogForm tests for it before
    // making the image label.
    return QStyle::SP_CustomBase;
}

bool Requested(TqrMsgDlgButtons buttons, TqrMsgDlgBtn kind)
{
    return (buttons & MsgDlgButton(kind)) != 0;
}

// Leaves out space reserved by the system, such as a task bar. The fixed rectangle keeps the later
// size arithmetic usable when there is no screen.
QRect ScreenArea(const QWidget* near)
{
    const QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

int EscapeResultOf(TqrMsgDlgButtons buttons)
{
    const std::optional<TqrMsgDlgBtn> escape = EscapeButtonOf(buttons);
    return escape ? ModalResultOf(*escape) : mrCancel;
}

} // namespace

int ModalResultOf(TqrMsgDlgBtn button)
{
    return ButtonKindTable[static_cast<int>(button)].Result;
}

std::optional<TqrMsgDlgBtn> EscapeButtonOf(TqrMsgDlgButtons buttons)
{
    // The order of this list is the priority: a set of Yes, No and Help yields No, and a set of
    // Abort and Retry yields nothing.
    for (const TqrMsgDlgBtn kind : {TqrMsgDlgBtn::Cancel, TqrMsgDlgBtn::No, TqrMsgDlgBtn::OK})
        if (Requested(buttons, kind))
            return kind;
    return std::nullopt;
}

// With a bold line height of 20 pixels, 9 * 20 = 180 pixels are added to the width of the title
// text.
int TitleBarWidth(const QWidget& box)
{
    QFont font = box.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(box.windowTitle()) + TitleBarControlLines * metrics.height();
}

TqrMessageForm::TqrMessageForm(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr)
{
    // The font has to be in place before CreateMessageDialogForm takes its metrics, since all
    // margins, button sizes and the text area follow from them.
    setFont(QApplication::font("QMessageBox"));
}

QPushButton* TqrMessageForm::Button(TqrMsgDlgBtn kind) const
{
    return findChild<QPushButton*>(QLatin1String(ButtonKindTable[static_cast<int>(kind)].Name));
}

// Buttons appear in table order, each caption followed by three spaces, and kinds that were not
// requested are skipped. It reads message_, so it needs a form that CreateMessageDialogForm has
// filled.
QString TqrMessageForm::CopyText() const
{
    const QString rule = QString(CopyRuleLength, u'-') + u'\n';
    QString buttons;
    for (const TButtonKind& kind : ButtonKindTable)
        if (const auto* button = findChild<QPushButton*>(QLatin1String(kind.Name)))
            buttons += QString(button->text()).remove(u'&') + QStringLiteral("   ");
    return rule + windowTitle() + u'\n' + rule + message_->text() + u'\n' + rule + buttons + u'\n' + rule;
}

int TqrMessageForm::ShowModal()
{
    return ShowModalRegistered(this);
}

void TqrMessageForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier) {
        QApplication::beep();
        QApplication::clipboard()->setText(CopyText());
        return;
    }
    // A letter alone answers as the button it underlines, as the program's message boxes take it: every
    // question answers its letters the same way.
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        // A caption such as "&Yes" gives its button the shortcut Alt+Y; comparing only the key
        // part lets a plain Y match. Shift is not ruled out above, so a capital letter works too.
        // If two buttons share a letter, the earlier table row wins.
        for (const TButtonKind& kind : ButtonKindTable) {
            auto* button = findChild<QPushButton*>(QLatin1String(kind.Name));
            if (button != nullptr && button->isEnabled() && !button->shortcut().isEmpty()
                && button->shortcut()[0].key() == event->key()) {
                // The click goes through the button's own clicked connection, so a letter has the
                // same effect as the mouse, Help included.
                button->animateClick();
                return;
            }
        }
    }
    // The base class handles Enter for the default button and Escape, which ends in reject.
    QDialog::keyPressEvent(event);
}

// QDialog sends both Escape and the close box here. Ending with escapeResult_ instead of QDialog's
// own rejected code keeps the result within TqrModalResult: a box with OK alone returns mrOk.
void TqrMessageForm::reject()
{
    done(escapeResult_);
}

std::unique_ptr<TqrMessageForm> CreateMessageDialogForm(
    QWidget* owner, const QString& message, TqrMsgDlgType kind, TqrMsgDlgButtons buttons, bool showCheckBox)
{
    // The owner's window becomes the Qt parent and would delete the form too, so the holder of the
    // unique_ptr must destroy or release it before that window goes.
    auto form = std::make_unique<TqrMessageForm>(owner);
    form->setLayoutDirection(QApplication::layoutDirection());
    form->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The title must be set before the width is computed, because TitleBarWidth reads it from the
    // form.
    form->setWindowTitle(TqrApplication::Title());
    const QFontMetrics metrics(form->font());

    // Average letter width; with the line height it forms the base of the dialog units, a quarter
    // of unitX across and an eighth of unitY down. With unitX 7 and unitY 16 the margins are 14
    // and 16, the spacings 18 and 20, and a button is 28 high and at least 88 wide.
    const int unitX
        = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
        / 52;
    const int unitY = metrics.height();
    const int hMargin = MulDiv(unitX, 8, 4);
    const int vMargin = MulDiv(unitY, 8, 8);
    const int hSpacing = MulDiv(unitX, 10, 4);
    const int vSpacing = MulDiv(unitY, 10, 8);
    const int buttonHeight = MulDiv(unitY, 14, 8);
    const int buttonSpacing = MulDiv(unitX, 4, 4);

    const TqrRSStore* texts = TqrRSStore::GetInstance();
    int buttonWidth = MulDiv(unitX, 50, 4);
    int buttonCount = 0;
    for (int kindIndex = 0; kindIndex < ButtonKinds; ++kindIndex) {
        if (!Requested(buttons, TqrMsgDlgBtn(kindIndex)))
            continue;
        ++buttonCount;
        // All buttons share one width, that of the widest requested caption unless the minimum is
        // larger.
        buttonWidth = std::max(
            buttonWidth, CaptionWidth(kindIndex, texts->GetMsgDlgButtonCaption(kindIndex), metrics));
    }

    // Text wraps at half the width of the owner's screen, at 960 pixels on one 1920 wide. The zero
    // height does not limit the result, which grows with the lines.
    const QRect textArea = metrics.boundingRect(
        QRect(0, 0, ScreenArea(owner).width() / 2, 0), Qt::TextWordWrap | Qt::TextExpandTabs, message);
    const QStyle::StandardPixmap iconKind = KindIcon(kind);
    const bool withIcon = iconKind != QStyle::SP_CustomBase;
    int textBlockWidth = textArea.width();
    int textBlockHeight = textArea.height();
    if (withIcon) {
        textBlockWidth += IconSize + hSpacing;
        textBlockHeight = std::max(textBlockHeight, IconSize);
    }
    // Three buttons of 88 with gaps of 7 take 264 + 14 = 278. Without buttons the formula would
    // give a negative width, hence the 0.
    const int groupWidth
        = buttonCount > 0 ? buttonCount * buttonWidth + (buttonCount - 1) * buttonSpacing : 0;
    const int clientWidth = std::max(
        {std::max(textBlockWidth, groupWidth) + 2 * hMargin, MinClientWidth, TitleBarWidth(*form)});
    const int clientHeight
        = textBlockHeight + buttonHeight + vSpacing + 2 * vMargin + (showCheckBox ? CheckBoxHeight : 0);
    form->setFixedSize(clientWidth, clientHeight);
    form->move(ScreenArea(owner).center() - QPoint(clientWidth / 2, clientHeight / 2));

    if (withIcon) {
        auto* image = new QLabel(form.get());
        image->setObjectName(QStringLiteral("Image"));
        image->setPixmap(
            form->style()->standardIcon(iconKind, nullptr, form.get()).pixmap(IconSize, IconSize));
        image->setGeometry(hMargin, vMargin, IconSize, IconSize);
    }
    auto* label = new QLabel(message, form.get());
    label->setObjectName(QStringLiteral("Message"));
    label->setWordWrap(true);
    // Plain text shows markup in a message literally and agrees with the plain-text measurement
    // that sized the label.
    label->setTextFormat(Qt::PlainText);
    // The difference is 0 without an icon and icon plus spacing with one: 32 + 18 + 14 gives 64 in
    // the example above.
    int labelLeft = textBlockWidth - textArea.width() + hMargin;
    if (form->layoutDirection() == Qt::RightToLeft)
        labelLeft = clientWidth - labelLeft - textArea.width();
    label->setGeometry(labelLeft, vMargin, textArea.width(), textArea.height());
    form->message_ = label;

    // If none of OK, Yes and Retry was requested, no button below matches and none is made the
    // default.
    const TqrMsgDlgBtn defaultKind = Requested(buttons, TqrMsgDlgBtn::OK) ? TqrMsgDlgBtn::OK
        : Requested(buttons, TqrMsgDlgBtn::Yes)                           ? TqrMsgDlgBtn::Yes
                                                                          : TqrMsgDlgBtn::Retry;
    int left = (clientWidth - groupWidth) / 2;
    // The check box takes the place the buttons would have had, and they move down by 29 of the 33
    // pixels added to the height.
    const int top = vMargin + textBlockHeight + vSpacing + (showCheckBox ? ButtonsBelowCheckBox : 0);
    TqrMessageForm* owned = form.get();
    owned->escapeResult_ = EscapeResultOf(buttons);
    for (int kindIndex = 0; kindIndex < ButtonKinds; ++kindIndex) {
        const auto buttonKind = TqrMsgDlgBtn(kindIndex);
        if (!Requested(buttons, buttonKind))
            continue;
        const TButtonKind& row = ButtonKindTable[kindIndex];
        auto* button = new QPushButton(texts->GetMsgDlgButtonCaption(kindIndex), owned);
        button->setObjectName(QLatin1String(row.Name));
        button->setGeometry(left, top, buttonWidth, buttonHeight);
        button->setDefault(buttonKind == defaultKind);
        // Without this a focused button would take over Enter from the default button.
        button->setAutoDefault(false);
        // Help leaves the form open. Its fields are read at the click, so they may be set after
        // the form is built.
        if (buttonKind == TqrMsgDlgBtn::Help)
            QObject::connect(button, &QPushButton::clicked, owned,
                [owned] { THelpUtils::ShowHelpTopic(owned->HelpFile, owned->HelpKeyword); });
        else
            QObject::connect(
                button, &QPushButton::clicked, owned, [owned, result = row.Result] { owned->done(result); });
        left += buttonWidth + buttonSpacing;
    }

    if (showCheckBox) {
        auto* check = new QCheckBox(texts->GetMsgDlgDontShowAgain(), owned);
        check->setObjectName(QStringLiteral("DontShowAgain"));
        check->setGeometry(hMargin, vMargin + textBlockHeight + vSpacing, clientWidth - 2 * hMargin,
            check->sizeHint().height());
        owned->dontShowAgain_ = check;
    }
    return form;
}

int ShowMessageDialogPosHelp(QWidget* owner, const QString& message, TqrMsgDlgType kind,
    TqrMsgDlgButtons buttons, int x, int y, bool* dontShowAgain, const QString& helpFile,
    const QString& helpKeyword)
{
    // Watched, not owned alone: an owner deleted on its close (WA_DeleteOnClose) while the form is up
    // takes its child form with it, and the form then answers as its escape button.
    const QPointer<TqrMessageForm> form
        = CreateMessageDialogForm(owner, message, kind, buttons, dontShowAgain != nullptr).release();
    // Deletes the form on return or exception; if the owner has already destroyed it, the pointer
    // is null and the delete does nothing.
    const auto release = qScopeGuard([&form] { delete form.data(); });
    form->HelpFile = helpFile;
    form->HelpKeyword = helpKeyword;
    // Each coordinate counts on its own: with only x given, the top stays where
    // CreateMessageDialogForm centred it on the screen.
    if (x >= 0)
        form->move(x, form->y());
    if (y >= 0)
        form->move(form->x(), y);
    if (x < 0 && y < 0) {
        const QWidget* ownerForm = form->parentWidget();
        const QRect area = ownerForm ? ownerForm->frameGeometry() : ScreenArea(nullptr);
        form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
    }
    if (dontShowAgain)
        form->DontShowAgain()->setChecked(*dontShowAgain);
    const int result = form->ShowModal();
    // The check box went with the form, so dontShowAgain keeps the value it came in with.
    if (!form)
        return EscapeResultOf(buttons);
    if (dontShowAgain)
        *dontShowAgain = form->DontShowAgain()->isChecked();
    return result;
}

int ShowMessageDialog(
    QWidget* owner, const QString& message, TqrMsgDlgType kind, TqrMsgDlgButtons buttons, bool* dontShowAgain)
{
    return ShowMessageDialogPosHelp(
        owner, message, kind, buttons, -1, -1, dontShowAgain, QString(), QString());
}
