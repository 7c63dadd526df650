/*
 * Turns message box calls into a TqrPrompt for TqrPrompter::Ask and maps the answer to a bool or a
 * number. Show does this for the information, warning, question and failure boxes: it settles the
 * asking window and keeps the shown owner registered until the answer is there. Confirm fills its
 * own prompt and does not pass through Show, so it takes no flags and makes no registration here.
 * ShowFailure first decides whether the exception's text suits the user, then shows a warning.
 */
#include "dialogs/qrMsgBoxUtils.h"

#include "Exception.h"
#include "dialogs/qrPrompter.h"
#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"
#include "qrFormat.h"
#include "qrMultiLang.h"

#include <QApplication>
#include <QWidget>

namespace
{

// The window that asks for a box that is not task-modal.
QWidget* AskingWindow(QWidget* parent)
{
    if (parent)
        return parent;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* mainForm = TUIUtils::MainForm();
    QR_ASSERT(mainForm != nullptr);
    return mainForm;
}

// Keeps the owner registered with the monitor while the box is open.
class TRegisteredOwner
{
public:
    explicit TRegisteredOwner(QWidget* owner)
    {
        if (TModalFormMonitor* monitor = TModalFormMonitor::GetInstance())
            monitor->SetActiveWindow(owner);
    }
    ~TRegisteredOwner()
    {
        // The instance is fetched and tested again instead of being kept from the constructor, so
        // nothing relies on the monitor outliving the box.
        if (TModalFormMonitor* monitor = TModalFormMonitor::GetInstance())
            monitor->SetActiveWindow(nullptr);
    }
    TRegisteredOwner(const TRegisteredOwner&) = delete;
    TRegisteredOwner& operator=(const TRegisteredOwner&) = delete;
};

TqrAnswer Show(TqrPromptKind kind, const QString& text, int defaultButton, QWidget* parent, int flags,
    const QString& details = QString())
{
    QR_ASSERT(defaultButton >= 0 && defaultButton <= 3);
    TqrPrompt prompt;
    prompt.kind = kind;
    prompt.text = text;
    prompt.details = details;
    prompt.taskModal = (flags & MsgBoxTaskModal) != 0;
    // A task-modal box drops even a parent that was given; AskingWindow, with its assertion, is
    // reached only for the others.
    prompt.owner = prompt.taskModal ? nullptr : AskingWindow(parent);
    prompt.defaultButton = defaultButton;
    prompt.topMost = (flags & MsgBoxTopMost) != 0;
    // Must stay a named local: a temporary would end the registration before Ask runs. Its
    // destructor also clears it when Ask throws.
    TRegisteredOwner registration(TUIUtils::GetShownOwner(prompt.owner));
    return TqrPrompter::Ask(prompt);
}

// The program's own exceptions but a broken internal contract carry a text written for the user.
const Exception* UserWorded(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    // Null tells ShowFailure to use general wording, both for foreign exceptions and for
    // EAssertionFailed, though the latter derives from Exception.
    return own != nullptr && dynamic_cast<const EAssertionFailed*>(own) == nullptr ? own : nullptr;
}

// A command named as its caption reads in a sentence: without its accelerator or a dialog's dots.
QString CommandName(QString caption)
{
    // "&Save As..." becomes "Save As".
    caption.remove(u'&');
    if (caption.endsWith(QLatin1String("...")))
        caption.chop(3);
    return caption;
}

QString InternalText(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    // A foreign exception offers only bytes, which are decoded in the system's local 8-bit
    // encoding.
    return own != nullptr ? own->Message() : QString::fromLocal8Bit(error.what());
}

} // namespace

void TMsgBoxUtils::ShowInformation(const QString& text, QWidget* parent, int flags)
{
    Show(TqrPromptKind::Information, text, 1, parent, flags);
}

void TMsgBoxUtils::ShowWarning(const QString& text, QWidget* parent, int flags)
{
    Show(TqrPromptKind::Warning, text, 1, parent, flags);
}

bool TMsgBoxUtils::AskYesNo(const QString& text, int defaultButton, QWidget* parent, int flags)
{
    // Any answer other than Yes counts as a no.
    return Show(TqrPromptKind::YesNo, text, defaultButton, parent, flags) == TqrAnswer::Yes;
}

int TMsgBoxUtils::AskYesNoCancel(const QString& text, int defaultButton, QWidget* parent, int flags)
{
    const TqrAnswer answer = Show(TqrPromptKind::YesNoCancel, text, defaultButton, parent, flags);
    QR_ASSERT(answer == TqrAnswer::Yes || answer == TqrAnswer::No || answer == TqrAnswer::Cancel);
    // The number is passed on unchanged, so the TqrAnswer values for Yes, No and Cancel have to
    // stay 1, 2 and 3 as callers expect.
    return static_cast<int>(answer);
}

bool TMsgBoxUtils::Confirm(const QString& text, bool& dontShowAgain, QWidget* control)
{
    TqrPrompt prompt;
    prompt.kind = TqrPromptKind::Confirm;
    prompt.text = text;
    prompt.owner = TUIUtils::GetDialogOwner(control, false);
    // The prompt holds only a pointer to the caller's flag, which must stay valid until Ask
    // returns. The flag is not tested here before asking.
    prompt.dontShowAgain = &dontShowAgain;
    return TqrPrompter::Ask(prompt) == TqrAnswer::Yes;
}

void TMsgBoxUtils::ShowFailure(const std::exception& error, const QString& action, QWidget* parent, int flags)
{
    // A text written for the user is shown alone; action is then ignored and no details are given.
    if (const Exception* worded = UserWorded(error)) {
        Show(TqrPromptKind::Warning, worded->Message(), 1, parent, flags);
        return;
    }
    const TqrRSStore* texts = TqrRSStore::GetInstance();
    const QString text = action.isEmpty() ? texts->GetInternalError()
                                          : Format(texts->GetActionFailedFmt(), {CommandName(action)});
    // The exception's own text goes only into the details, so the main text stays readable for the
    // user while the cause is kept.
    Show(TqrPromptKind::Warning, text, 1, parent, flags, InternalText(error));
}
