#include <QCoreApplication>

#include "UserFolderIsolation.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    morvallin::test::isolateFromUserFolders(argv[0]);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
