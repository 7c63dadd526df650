#include "dialogs/qrPrompter.h"

#include "Exception.h"
#include "dialogs/qrMessageForm.h"
#include "forms/qrUIUtils.h"
#include "qrMultiLang.h"
#include "qrUtils.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>

#include <utility>

namespace
{

// The details part opens and closes by a button of the box, captioned from the message table.
void AddDetails(QMessageBox& box, const QString& details)
{
    box.setDetailedText(details);
    auto* text = box.findChild<QTextEdit*>();
    QR_ASSERT(text != nullptr);
    const TqrRSStore* texts = TqrRSStore::GetInstance();
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) != QMessageBox::ActionRole)
            continue;
        button->setText(texts->GetMsgDlgShowDetails());
        // Queued: the box's own handler shows or hides the part and captions the button first.
        QObject::connect(
            button, &QAbstractButton::clicked, &box,
            [button, text, texts, &box] {
                button->setText(
                    text->isVisibleTo(&box) ? texts->GetMsgDlgHideDetails() : texts->GetMsgDlgShowDetails());
            },
            Qt::QueuedConnection);
    }
}

} // namespace

TqrAnswer TqrPrompter::Ask(const TqrPrompt& prompt)
{
    QR_ASSERT(prompt.defaultButton >= 0 && prompt.defaultButton <= 3);
    TqrPrompt shown = prompt;
    shown.taskModal = prompt.taskModal || prompt.owner == nullptr;
    shown.owner = TUIUtils::GetShownOwner(prompt.owner);
    if (const THandler& handler = Handler())
        return handler(shown);
    return ShowBox(shown);
}

TqrAnswer TqrPrompter::EscapeAnswer(TqrPromptKind kind)
{
    switch (kind) {
    case TqrPromptKind::Information:
    case TqrPromptKind::Warning:
        return TqrAnswer::Ok;
    case TqrPromptKind::YesNoCancel:
        return TqrAnswer::Cancel;
    case TqrPromptKind::YesNo:
    case TqrPromptKind::Confirm:
        break;
    }
    return TqrAnswer::No;
}

TqrPrompter::THandler& TqrPrompter::Handler()
{
    static THandler handler;
    return handler;
}

TqrAnswer TqrPrompter::ShowMessageForm(const TqrPrompt& prompt)
{
    const TqrMsgDlgButtons yesNo = MsgDlgButton(TqrMsgDlgBtn::Yes) | MsgDlgButton(TqrMsgDlgBtn::No);
    TqrMsgDlgType type = TqrMsgDlgType::Confirmation;
    TqrMsgDlgButtons buttons = yesNo;
    switch (prompt.kind) {
    case TqrPromptKind::Information:
        type = TqrMsgDlgType::Information;
        buttons = MsgDlgButton(TqrMsgDlgBtn::OK);
        break;
    case TqrPromptKind::Warning:
        type = TqrMsgDlgType::Warning;
        buttons = MsgDlgButton(TqrMsgDlgBtn::OK);
        break;
    case TqrPromptKind::YesNoCancel:
        buttons = yesNo | MsgDlgButton(TqrMsgDlgBtn::Cancel);
        break;
    case TqrPromptKind::YesNo:
    case TqrPromptKind::Confirm:
        break;
    }
    switch (ShowMessageDialog(prompt.owner, prompt.text, type, buttons, prompt.dontShowAgain)) {
    case mrYes:
        return TqrAnswer::Yes;
    case mrNo:
        return TqrAnswer::No;
    case mrCancel:
        return TqrAnswer::Cancel;
    default:
        return TqrAnswer::Ok;
    }
}

TqrAnswer TqrPrompter::ShowBox(const TqrPrompt& prompt)
{
    // A message the user may silence is the message form with its check box.
    if (prompt.dontShowAgain)
        return ShowMessageForm(prompt);
    static constexpr struct {
        TqrPromptKind kind;
        QMessageBox::Icon icon;
    } kIcons[] = {
        {TqrPromptKind::Information, QMessageBox::Information},
        {TqrPromptKind::Warning, QMessageBox::Warning},
        {TqrPromptKind::YesNo, QMessageBox::Question},
        {TqrPromptKind::YesNoCancel, QMessageBox::Question},
        {TqrPromptKind::Confirm, QMessageBox::Question},
    };
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    for (const auto& entry : kIcons)
        if (entry.kind == prompt.kind)
            icon = entry.icon;

    // On the heap and watched, never on the stack: an owner deleted on its close (WA_DeleteOnClose) while
    // the box is up takes its child box with it, and the box then answers as its escape button does.
    const QPointer<QMessageBox> box
        = new QMessageBox(icon, TqrApplication::Title(), prompt.text, QMessageBox::NoButton, prompt.owner);
    const auto release = qScopeGuard([&box] { delete box.data(); });
    box->setWindowModality(prompt.taskModal || !prompt.owner ? Qt::ApplicationModal : Qt::WindowModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, prompt.topMost);

    TqrRSStore* texts = TqrRSStore::GetInstance();
    std::vector<std::pair<QPushButton*, TqrAnswer>> buttons;
    const auto add = [&](const QString& caption, QMessageBox::ButtonRole role, TqrAnswer answer) {
        buttons.emplace_back(box->addButton(caption, role), answer);
    };
    switch (prompt.kind) {
    case TqrPromptKind::Information:
    case TqrPromptKind::Warning:
        add(texts->GetMsgDlgOK(), QMessageBox::AcceptRole, TqrAnswer::Ok);
        break;
    case TqrPromptKind::YesNoCancel:
        add(texts->GetMsgDlgYes(), QMessageBox::YesRole, TqrAnswer::Yes);
        add(texts->GetMsgDlgNo(), QMessageBox::NoRole, TqrAnswer::No);
        add(texts->GetMsgDlgCancel(), QMessageBox::RejectRole, TqrAnswer::Cancel);
        break;
    case TqrPromptKind::YesNo:
    case TqrPromptKind::Confirm:
        add(texts->GetMsgDlgYes(), QMessageBox::YesRole, TqrAnswer::Yes);
        add(texts->GetMsgDlgNo(), QMessageBox::NoRole, TqrAnswer::No);
        break;
    }
    const std::size_t defaultIndex = prompt.defaultButton <= 1 ? 0 : std::size_t(prompt.defaultButton - 1);
    if (defaultIndex < buttons.size())
        box->setDefaultButton(buttons[defaultIndex].first);
    box->setEscapeButton(buttons.back().first);
    if (!prompt.details.isEmpty())
        AddDetails(*box, prompt.details);
    // The frame shows the whole title: the row of buttons is at least as wide as the title needs.
    if (auto* row = box->findChild<QDialogButtonBox*>()) {
        const QMargins margins = box->layout()->contentsMargins();
        row->setMinimumWidth(TitleBarWidth(*box) - margins.left() - margins.right());
    }

    box->exec();
    for (const auto& [button, answer] : buttons)
        if (box && box->clickedButton() == button)
            return answer;
    return buttons.back().second;
}

TqrPrompter::THandlerScope::THandlerScope(THandler handler)
    : previous_(std::exchange(Handler(), std::move(handler)))
{
}

TqrPrompter::THandlerScope::~THandlerScope()
{
    Handler() = std::move(previous_);
}

TqrPrompter::TScript::TScript()
    : scope_([this](const TqrPrompt& prompt) { return Answer(prompt); })
{
}

void TqrPrompter::TScript::NextAnswer(TqrAnswer answer)
{
    answers_.push_back({answer, -1});
}

void TqrPrompter::TScript::NextAnswer(TqrAnswer answer, bool dontShowAgain)
{
    answers_.push_back({answer, dontShowAgain ? 1 : 0});
}

TqrAnswer TqrPrompter::TScript::Answer(const TqrPrompt& prompt)
{
    asked_.push_back(prompt);
    if (answers_.empty()) {
        const THandler& outer = scope_.Previous();
        QR_ASSERT(outer != nullptr);
        return outer(prompt);
    }
    const TScriptedAnswer next = answers_.front();
    answers_.pop_front();
    if (prompt.dontShowAgain && next.dontShowAgain >= 0)
        *prompt.dontShowAgain = next.dontShowAgain == 1;
    return next.answer;
}
