/*
 * Runs a test program under a QApplication on the offscreen platform, which must be chosen before
 * the application object is made.
 */
#include "TestSupport.h"
#include "UserFolderIsolation.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    morvallin::test::awaitOtherThreadsAtExit();
    morvallin::test::isolateFromUserFolders(argv[0]);
    // Widget tests never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
