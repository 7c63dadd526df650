#include "main/ProgramEnd.h"

#include "dialogs/qrPrompter.h"
#include "qrUniqueAppInstance.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace
{

// Qt's own status when it ends the process at a lost display.
constexpr int displayLostStatus = 1;

// The process ends with it; nothing lives on to read it otherwise.
bool endingFromOutside = false;

// A box would wait for a user who is not there, or for a display that is gone: its text goes to the log
// and it is answered as by its Escape key.
TqrAnswer AnswerWithoutUser(const TqrPrompt& prompt)
{
    qWarning("%s", qUtf8Printable(prompt.text));
    return TqrPrompter::EscapeAnswer(prompt.kind);
}

} // namespace

TProgramEnd::TProgramEnd(std::function<void()> endWindowWork, std::function<void()> endWorkFromOutside)
    : endWindowWork_(std::move(endWindowWork))
    , endWorkFromOutside_(std::move(endWorkFromOutside))
    , displayLoss_([this] { EndUnlessEnding(0); })
    , signals_([this](int signalNumber) { EndUnlessEnding(signalNumber); })
{
}

bool TProgramEnd::IsEndingFromOutside()
{
    return endingFromOutside;
}

void TProgramEnd::EndUnlessEnding(int signalNumber)
{
    if (!ending_)
        EndFromOutside(signalNumber);
}

void TProgramEnd::EndWindowWork()
{
    if (!std::exchange(ending_, true))
        endWindowWork_();
}

void TProgramEnd::EndFromOutside(int signalNumber)
{
    ending_ = true;
    endingFromOutside = true;
    // A signal caught before the display's loss, not yet told, came first.
    const int endingSignal = signalNumber != 0 ? signalNumber : TTerminationSignalWatch::FirstSignal();
    try {
        const TqrPrompter::THandlerScope noUser(AnswerWithoutUser);
        endWorkFromOutside_();
    } catch (const std::exception& error) {
        // Nobody is left to be told but the log; the process ends all the same.
        qWarning("%s", error.what());
    }
    TUniqueAppInstance::Release();
    // The exit handlers would run while the windows and the application object still live.
    std::fflush(nullptr);
    if (endingSignal != 0)
        TTerminationSignalWatch::EndBySignal(endingSignal);
    std::_Exit(displayLostStatus);
}
