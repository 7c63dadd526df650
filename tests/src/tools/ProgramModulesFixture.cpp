#include "ProgramModulesFixture.h"

#include "calendars/CalendarMgr.h"
#include "calendars/CalendarRegistry.h"
#include "main/ProgramModules.h"

namespace morvallin::test
{

bool ProgramModulesFixture::calendarsFiledBefore_ = false;

void ProgramModulesFixture::SetUpTestSuite()
{
    calendarsFiledBefore_ = !TCalendarRegistry::GetCalendarGUIDs().isEmpty();
    TCalendarRegistry::Clear();
    MainFormFixture::SetUpTestSuite();
    // Another suite of this program may have stopped the modules since they first started.
    if (TCalendarMgr::GetInstance(false) == nullptr)
        StartProgramModules();
}

void ProgramModulesFixture::TearDownTestSuite()
{
    StopProgramModules();
    if (!calendarsFiledBefore_)
        TCalendarRegistry::Clear();
}

} // namespace morvallin::test
