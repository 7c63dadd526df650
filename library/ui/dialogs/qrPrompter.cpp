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

#include <algorithm>
#include <iterator>
#include <optional>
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

// How each kind of prompt shows: the box's icon, the message form's kind and the buttons of both. The
// button that answers Escape, the close box and an owner freed under the box follows from the buttons
// (EscapeButtonOf), the same for the box and the form.
struct TPromptKindLook {
    TqrPromptKind Kind;
    QMessageBox::Icon Icon;
    TqrMsgDlgType FormKind;
    TqrMsgDlgButtons Buttons;
};
constexpr TqrMsgDlgButtons kOk = MsgDlgButton(TqrMsgDlgBtn::OK);
constexpr TqrMsgDlgButtons kYesNo = MsgDlgButton(TqrMsgDlgBtn::Yes) | MsgDlgButton(TqrMsgDlgBtn::No);
constexpr TPromptKindLook kPromptKindLooks[] = {
    {TqrPromptKind::Information, QMessageBox::Information, TqrMsgDlgType::Information, kOk},
    {TqrPromptKind::Warning, QMessageBox::Warning, TqrMsgDlgType::Warning, kOk},
    {TqrPromptKind::YesNo, QMessageBox::Question, TqrMsgDlgType::Confirmation, kYesNo},
    {TqrPromptKind::YesNoCancel, QMessageBox::Question, TqrMsgDlgType::Confirmation,
        kYesNo | MsgDlgButton(TqrMsgDlgBtn::Cancel)},
    {TqrPromptKind::Confirm, QMessageBox::Question, TqrMsgDlgType::Confirmation, kYesNo},
};

// The answer and the box's role of each button a prompt may show, in the buttons' left-to-right order.
struct TButtonAnswer {
    TqrMsgDlgBtn Button;
    TqrAnswer Answer;
    QMessageBox::ButtonRole Role;
};
constexpr TButtonAnswer kButtonAnswers[] = {
    {TqrMsgDlgBtn::Yes, TqrAnswer::Yes, QMessageBox::YesRole},
    {TqrMsgDlgBtn::No, TqrAnswer::No, QMessageBox::NoRole},
    {TqrMsgDlgBtn::OK, TqrAnswer::Ok, QMessageBox::AcceptRole},
    {TqrMsgDlgBtn::Cancel, TqrAnswer::Cancel, QMessageBox::RejectRole},
};

const TPromptKindLook& LookOf(TqrPromptKind kind)
{
    const auto* look = std::find_if(std::begin(kPromptKindLooks), std::end(kPromptKindLooks),
        [kind](const TPromptKindLook& row) { return row.Kind == kind; });
    QR_ASSERT(look != std::end(kPromptKindLooks));
    return *look;
}

TqrAnswer AnswerOf(TqrMsgDlgBtn button)
{
    const auto* row = std::find_if(std::begin(kButtonAnswers), std::end(kButtonAnswers),
        [button](const TButtonAnswer& answer) { return answer.Button == button; });
    QR_ASSERT(row != std::end(kButtonAnswers));
    return row->Answer;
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
    const std::optional<TqrMsgDlgBtn> escape = EscapeButtonOf(LookOf(kind).Buttons);
    QR_ASSERT(escape.has_value());
    return AnswerOf(*escape);
}

TqrPrompter::THandler& TqrPrompter::Handler()
{
    static THandler handler;
    return handler;
}

TqrAnswer TqrPrompter::ShowMessageForm(const TqrPrompt& prompt)
{
    const TPromptKindLook& look = LookOf(prompt.kind);
    const int result
        = ShowMessageDialog(prompt.owner, prompt.text, look.FormKind, look.Buttons, prompt.dontShowAgain);
    for (const TButtonAnswer& row : kButtonAnswers)
        if (ModalResultOf(row.Button) == result)
            return row.Answer;
    return EscapeAnswer(prompt.kind);
}

TqrAnswer TqrPrompter::ShowBox(const TqrPrompt& prompt)
{
    // A message the user may silence is the message form with its check box.
    if (prompt.dontShowAgain)
        return ShowMessageForm(prompt);
    const TPromptKindLook& look = LookOf(prompt.kind);

    // On the heap and watched, never on the stack: an owner deleted on its close (WA_DeleteOnClose) while
    // the box is up takes its child box with it, and the box then answers as its escape button does.
    const QPointer<QMessageBox> box = new QMessageBox(
        look.Icon, TqrApplication::Title(), prompt.text, QMessageBox::NoButton, prompt.owner);
    const auto release = qScopeGuard([&box] { delete box.data(); });
    box->setWindowModality(prompt.taskModal || !prompt.owner ? Qt::ApplicationModal : Qt::WindowModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, prompt.topMost);

    const TqrRSStore* texts = TqrRSStore::GetInstance();
    const std::optional<TqrMsgDlgBtn> escape = EscapeButtonOf(look.Buttons);
    std::vector<std::pair<QPushButton*, TqrAnswer>> buttons;
    for (const TButtonAnswer& row : kButtonAnswers) {
        if ((look.Buttons & MsgDlgButton(row.Button)) == 0)
            continue;
        QPushButton* button
            = box->addButton(texts->GetMsgDlgButtonCaption(static_cast<int>(row.Button)), row.Role);
        buttons.emplace_back(button, row.Answer);
        if (row.Button == escape)
            box->setEscapeButton(button);
    }
    const std::size_t defaultIndex = prompt.defaultButton <= 1 ? 0 : std::size_t(prompt.defaultButton - 1);
    if (defaultIndex < buttons.size())
        box->setDefaultButton(buttons[defaultIndex].first);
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
    return EscapeAnswer(prompt.kind);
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
