/*
 * Checks which threads may take the task lock and which operations need it. A table pairs each
 * kind of library thread with a way to run a body on it, and a parameterised death test takes the
 * lock there. The other tests call lock-bound operations without the lock, then with it from
 * threads that may hold it. The death tests need TELK_THREAD_CHECKS and are skipped where it is
 * off.
 */
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

#include <gmock/gmock.h>

#include "interprocess/PeriodicThread.h"
#include "jov/base/thread.h"
#include "sdk/executor/TaskLock.h"
#include "util/ThreadChecks.h"
#include "wardline/sessions/CallContext.h"

namespace telk::callcontrol::sdk {
namespace {

using namespace std::chrono_literals;

void TakeTheLock() {
    const CTaskLock lock;
}

// Each starts a thread of the library on the body and returns when the body has.
struct LibraryThread {
    const char* name;
    std::function<void(std::function<void()>)> run;

    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const LibraryThread& thread, std::ostream* out) { *out << thread.name; }
};

const LibraryThread kLibraryThreads[] = {
    {"DeviceLibraryThread",
     [](std::function<void()> body) {
         vorn::jov::thread worker("worker");
         worker.run(std::move(body));
         worker.join();
     }},
    {"PeriodicThread",
     [](std::function<void()> body) {
         interprocess::CPeriodicThread worker(1ms);
         worker.Start(std::move(body));
         worker.Stop();
     }},
};

class TaskLockOnLibraryThread : public testing::TestWithParam<LibraryThread> {};

INSTANTIATE_TEST_SUITE_P(Threads, TaskLockOnLibraryThread, testing::ValuesIn(kLibraryThreads),
                         [](const auto& test) { return test.param.name; });

TEST_P(TaskLockOnLibraryThread, StopsTheProcessAtOnce) {
    if (!TELK_THREAD_CHECKS) {
        GTEST_SKIP() << "A release build does not check";
    }
    // The threadsafe style starts the test binary afresh for the child process, so threads already
    // running here cannot upset it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().run(TakeTheLock), "a thread of the library takes the task lock");
}

TEST(TaskLockChecks, AnOperationThatRunsUnderTheLockStopsTheProcessWithoutIt) {
    if (!TELK_THREAD_CHECKS) {
        GTEST_SKIP() << "A release build does not check";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    wardline::CCallContext context;
    EXPECT_DEATH(context.SetMuteStatus(true), "runs under the task lock");
    EXPECT_DEATH(CTaskLock::WhenUnwound([] {}), "runs under the task lock");
}

// The checks stand aside for every thread that may hold the lock: the host's, and any that the library did not start.
TEST(TaskLockChecks, PassWhereTheLockIsHeldAsTheRulesAllow) {
    wardline::CCallContext context;
    {
        const CTaskLock lock;
        context.SetMuteStatus(true);
        EXPECT_TRUE(context.GetMuteStatus());
    }
    std::thread host([&] {
        const CTaskLock lock;
        context.SetMuteStatus(false);
    });
    // The test thread must not hold the lock here: the host thread would wait for the lock and
    // this one for the host thread.
    host.join();
    const CTaskLock lock;
    EXPECT_FALSE(context.GetMuteStatus());
    EXPECT_FALSE(IsLibraryThread());
}

}  // namespace
}  // namespace telk::callcontrol::sdk
