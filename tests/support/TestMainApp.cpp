#include "TestSupport.h"
#include "UserFolderIsolation.h"
#include "dialogs/qrPrompter.h"
#include "forms/qrGuardedApplication.h"

#include <gtest/gtest.h>

namespace
{

// A box no test scripted fails the test that showed it, at once, instead of waiting for a click.
TqrAnswer UnexpectedBox(const TqrPrompt& prompt)
{
    ADD_FAILURE() << "unexpected message box: " << prompt.text.toStdString();
    return TqrPrompter::EscapeAnswer(prompt.kind);
}

} // namespace

int main(int argc, char** argv)
{
    morvallin::test::awaitOtherThreadsAtExit();
    morvallin::test::isolateFromUserFolders(argv[0]);
    // Widget tests never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TqrGuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const TqrPrompter::THandlerScope unexpectedBoxes(UnexpectedBox);
    return RUN_ALL_TESTS();
}
