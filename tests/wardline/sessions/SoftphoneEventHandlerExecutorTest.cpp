/*
 * Sends the same reports to a handler directly and to another through the queueing decorator, and
 * expects equal journals once the queue has run.
 */
#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "tests/support/Reports.h"
#include "tests/wardline/sessions/SessionFixture.h"
#include "wardline/sessions/SoftphoneEventHandlerExecutor.h"

namespace wardline {
namespace {

using telk::test::Report;

TEST(SoftphoneEventHandlerExecutor, QueuedReportsHaveTheEffectOfDirectOnesUntilTheReset) {
    const auto executor = sdk::CTaskExecutor::CreateInstance();
    // Keeps the task thread from running the queue early, so that the journal can be checked while
    // it is still empty.
    const sdk::CTaskLock holdBack;
    SessionRig direct;
    SessionRig queued;
    CSoftphoneEventHandlerExecutor decorator(queued.phone);

    for (const auto* line :
         {"login", "incoming a", "outgoing b", "active a", "hold a", "mute 1", "dnd 1", "incoming c", "end a",
          "device H1", "foreign X", "info", "presenting 1", "im", "presence Busy", "logout", "reset"}) {
        Report(*direct.phone, line);
        Report(decorator, line);
    }
    // These follow the reset and must have no effect: a second system information line would make
    // the journals differ, and a second reset would be logged twice.
    Report(decorator, "info");
    Report(decorator, "reset");
    EXPECT_THAT(queued.told.All(), testing::IsEmpty());
    executor->ExecuteQueuedTasks();

    EXPECT_EQ(queued.told.All(), direct.told.All());
    EXPECT_EQ(queued.log.Count("ResetSoftphoneHandler"), 1U);
}

}  // namespace
}  // namespace wardline
