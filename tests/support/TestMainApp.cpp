#include "dialogs/qrPrompter.h"
#include "forms/qrGuardedApplication.h"

#include "UserFolderIsolation.h"

#include <gtest/gtest.h>

namespace
{

// The answer of the box's Escape key, which leaves whatever asked as it was.
TqrAnswer EscapeAnswer(TqrPromptKind kind)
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

// A box no test scripted fails the test that showed it, at once, instead of waiting for a click.
TqrAnswer UnexpectedBox(const TqrPrompt& prompt)
{
    ADD_FAILURE() << "unexpected message box: " << prompt.text.toStdString();
    return EscapeAnswer(prompt.kind);
}

} // namespace

int main(int argc, char** argv)
{
    morvallin::test::isolateFromUserFolders(argv[0]);
    // Widget tests never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TqrGuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const TqrPrompter::THandlerScope unexpectedBoxes(UnexpectedBox);
    return RUN_ALL_TESTS();
}
