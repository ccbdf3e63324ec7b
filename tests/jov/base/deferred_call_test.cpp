/*
 * Checks that a deferred_call runs its action once when its scope ends, also by an exception, and
 * not at all once disarmed. What an action throws is logged and goes no further.
 */
#include <stdexcept>

#include <gmock/gmock.h>

#include "jov/base/deferred_call.h"
#include "jov/base/exception.h"
#include "tests/jov/base/captured_log.h"

namespace vorn::jov::test {
namespace {

TEST(DeferredCall, RunsOnceHoweverTheScopeEndsUnlessDisarmed) {
    int runs = 0;
    {
        const deferred_call call([&] { ++runs; });
        // Adds 100, so a run in spite of disarm can't be mistaken for the other call's.
        deferred_call disarmed([&] { runs += 100; });
        disarmed.disarm();
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);

    const auto failing_scope = [&] {
        const deferred_call call([&] { ++runs; });
        throw std::runtime_error("scope");
    };
    EXPECT_THROW(failing_scope(), std::runtime_error);
    EXPECT_EQ(runs, 2);
}

TEST(DeferredCall, LogsAndSwallowsWhatTheActionThrows) {
    const CapturedLog log;
    {
        // Destroyed last, so its line comes second. An int carries no text and is logged as
        // unknown; the braces in the other text must come through unformatted.
        const deferred_call last([] { throw 7; });
        const deferred_call first([] { throw jov_exception(result_e::IoError, "pipe {broke}"); });
    }
    const std::string head = "critical []: ~deferred_call: caught deferred function exception - fix in source code: ";
    EXPECT_THAT(log->All(), testing::ElementsAre(head + "pipe {broke}", head + "unknown exception"));
}

}  // namespace
}  // namespace vorn::jov::test
