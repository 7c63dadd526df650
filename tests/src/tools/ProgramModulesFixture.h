#pragma once

#include "MainFormFixture.h"

namespace morvallin::test
{

// The main window over the program's modules, in a test program whose other suites open their files
// without them. The program's start files the calendars, which those suites may have filed for their own
// files already; they find them as they left them.
class ProgramModulesFixture : public MainFormFixture
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

private:
    static bool calendarsFiledBefore_;
};

} // namespace morvallin::test
