/*
 * Runs a test program under a QCoreApplication, after arranging the exit wait and the fresh home
 * folders.
 */
#include "TestSupport.h"
#include "UserFolderIsolation.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    morvallin::test::awaitOtherThreadsAtExit();
    morvallin::test::isolateFromUserFolders(argv[0]);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
