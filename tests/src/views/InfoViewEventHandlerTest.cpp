/*
 * Checks that an event handler class registered for an info class is found again and builds a
 * handler tied to the view it is given. Both tests register for TTask in a registry that outlives
 * a single test, so the fixture clears that entry afterwards.
 */
#include "lists/InfoViewEventHandler.h"

#include "DataGrid.h"
#include "events/Task.h"
#include "secrets/Note.h"

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

class TTaskGridHandler : public TInfoViewEventHandler
{
public:
    using TInfoViewEventHandler::TInfoViewEventHandler;
};

class InfoViewEventHandlerTest : public ::testing::Test
{
protected:
    // Registering an empty value removes the entry, so the next test starts with no handler for
    // TTask even when this one stopped at a failed ASSERT.
    void TearDown() override { RegisterEventHandlerClass({}, TTask::ClassType()); }
};

TEST_F(InfoViewEventHandlerTest, RegisteredClassServesTheViewItIsCreatedFor)
{
    RegisterEventHandlerClass(EventHandlerClassOf<TTaskGridHandler>(), TTask::ClassType());
    TDataGrid view;

    const auto handlerClass = FindEventHandlerClass(TTask::ClassType());
    ASSERT_TRUE(handlerClass);
    const auto handler = handlerClass(&view);

    EXPECT_NE(dynamic_cast<TTaskGridHandler*>(handler.get()), nullptr);
    EXPECT_EQ(handler->View(), &view);
}

TEST_F(InfoViewEventHandlerTest, ClassWithoutHandlerFindsNone)
{
    RegisterEventHandlerClass(EventHandlerClassOf<TTaskGridHandler>(), TTask::ClassType());

    EXPECT_FALSE(FindEventHandlerClass(TNote::ClassType()));
    RegisterEventHandlerClass({}, TTask::ClassType());
    EXPECT_FALSE(FindEventHandlerClass(TTask::ClassType()));
}

} // namespace
} // namespace morvallin::test
