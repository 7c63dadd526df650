#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <iosfwd>

namespace morvallin::test
{

// Points HOME and the XDG folders of this process, and so of every program it starts, at fresh folders inside
// the build named after the test program (the runtime folder at a private temporary one), so that a test run
// changes nothing outside the build folder. The run fails when the user's own folders gain an entry named as
// the program or its tests name theirs all the same (ownEntryNames); any other new entry, which another
// program on the machine may have made meanwhile, is printed as a warning. Called first in main, before the
// application object reads any of them.
void isolateFromUserFolders(const char* programPath);

// The names of what the program and its tests make in the user's folders: the settings and data folders
// (named after the program, or after the test program whose application it is), the backup folders and the
// default data file in the documents folder.
QStringList ownEntryNames();

// Watches the entries directly in the folders from its making to the end of the run. After the run's last
// test a new entry whose name is one of ownNames (in any case) fails the run; any other is written to
// warnings.
class UserFoldersUnchanged : public ::testing::Environment
{
public:
    UserFoldersUnchanged(QStringList folders, QStringList ownNames, std::ostream& warnings);

    void TearDown() override;

private:
    QStringList folders_;
    QStringList ownNames_;
    std::ostream& warnings_;
    QSet<QString> before_;
};

} // namespace morvallin::test
