#pragma once

#include "dialogs/qrPrompter.h"

#include <QString>

#include <functional>

// The program's information boxes: task-modal, top-most, captioned with the application title, shown
// through the prompter. Tests route them to a handler of their own instead of showing a box.
class TqrInformationBox
{
public:
    using THandler = std::function<void(const QString& text)>;

    static void Show(const QString& text);

    // While an override lives, boxes go to its handler; overrides nest.
    class TOverride
    {
    public:
        explicit TOverride(THandler handler);

    private:
        TqrPrompter::THandlerScope scope_;
    };
};
