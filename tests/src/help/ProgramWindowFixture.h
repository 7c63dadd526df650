#pragma once

#include "MainFormFixture.h"
#include "services/PageModules.h"

namespace morvallin::test
{

// The main window with the modules the program registers at start-up (the reminder timer aside). The
// program shows the tips only when its first data file opens: the suite that sees them runs first.
class ProgramWindowTest : public MainFormFixture
{
protected:
    static void SetUpTestSuite()
    {
        MainFormFixture::SetUpTestSuite();
        static const bool registered = [] {
            RegisterPageModules();
            return true;
        }();
        (void)registered;
    }
};

} // namespace morvallin::test
