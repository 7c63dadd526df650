#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

enum class TqrPromptKind { Information, Warning, YesNo, YesNoCancel, Confirm };

// The numbers match the answers of a yes/no/cancel question (1 Yes, 2 No, 3 Cancel).
enum class TqrAnswer : int { Ok = 0, Yes = 1, No = 2, Cancel = 3 };

struct TqrPrompt {
    TqrPromptKind kind = TqrPromptKind::Information;
    QString text;
    // The window that asks; none for a box modal to the whole program. The box opens over a window the
    // user sees (TUIUtils::GetShownOwner), which handlers receive here.
    QWidget* owner = nullptr;
    int defaultButton = 1; // 1 the first button, 2 the second, 3 the third
    bool topMost = false;
    bool* dontShowAgain = nullptr; // a box with the "don't show again" check box writes its state here
    bool taskModal = false; // modal to the whole program, not only to its owner
    QString details {}; // a text for the box's details part, such as a failure's internal text
};

// Every message box and question of the program passes through here. The program shows real boxes;
// tests script the answers instead, so no test ever waits on a box.
class TqrPrompter
{
public:
    using THandler = std::function<TqrAnswer(const TqrPrompt& prompt)>;

    static TqrAnswer Ask(const TqrPrompt& prompt);
    // The answer of the box's Escape key, which leaves whatever asked as it was; also the answer of a box
    // or message form whose owner is freed under it.
    static TqrAnswer EscapeAnswer(TqrPromptKind kind);

    // While a scope lives, prompts go to its handler; scopes nest.
    class THandlerScope
    {
    public:
        explicit THandlerScope(THandler handler);
        ~THandlerScope();
        THandlerScope(const THandlerScope&) = delete;
        THandlerScope& operator=(const THandlerScope&) = delete;

        // The handler this scope stands in for; empty for the real boxes.
        const THandler& Previous() const { return previous_; }

    private:
        THandler previous_;
    };

    // Answers prompts in order from a queue and keeps what was asked. A prompt with no answer left goes
    // to the handler the script stands in for (under the tests, one that fails the test), or raises an
    // assertion failure when there is none, so an unexpected question never waits for a click.
    class TScript
    {
    public:
        TScript();

        void NextAnswer(TqrAnswer answer);
        // The next answer also sets the "don't show again" check box to the given state.
        void NextAnswer(TqrAnswer answer, bool dontShowAgain);

        const std::vector<TqrPrompt>& Asked() const { return asked_; }
        bool AllAnswered() const { return answers_.empty(); }

    private:
        struct TScriptedAnswer {
            TqrAnswer answer;
            int dontShowAgain; // -1 leaves the check box as it was
        };

        TqrAnswer Answer(const TqrPrompt& prompt);

        std::deque<TScriptedAnswer> answers_;
        std::vector<TqrPrompt> asked_;
        THandlerScope scope_;
    };

private:
    static THandler& Handler();
    static TqrAnswer ShowBox(const TqrPrompt& prompt);
    static TqrAnswer ShowMessageForm(const TqrPrompt& prompt);
};
