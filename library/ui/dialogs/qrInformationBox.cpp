/*
 * Forwards a text to the message boxes with no parent; an override is a prompter handler that
 * passes on the text and answers Ok.
 */
#include "dialogs/qrInformationBox.h"

#include "dialogs/qrMsgBoxUtils.h"
#include "dialogs/qrPrompter.h"

void TqrInformationBox::Show(const QString& text)
{
    TMsgBoxUtils::ShowInformation(text, nullptr, MsgBoxTaskModal | MsgBoxTopMost);
}

TqrInformationBox::TOverride::TOverride(THandler handler)
    : scope_([handler = std::move(handler)](const TqrPrompt& prompt) {
        handler(prompt.text);
        return TqrAnswer::Ok;
    })
{
}
