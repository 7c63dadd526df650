#pragma once

namespace morvallin::test
{

// Points HOME and the XDG folders of this process, and so of every program it starts, at fresh folders inside
// the build named after the test program (the runtime folder at a private temporary one), so that a test run
// changes nothing outside the build folder. The run fails when the user's own folders gain an entry all the
// same. Called first in main, before the application object reads any of them.
void isolateFromUserFolders(const char* programPath);

} // namespace morvallin::test
