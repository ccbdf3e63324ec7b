/*
 * Checks the building blocks that processes share: stamps, shared memory, a named lock that
 * survives its holder's death, the flag that lets one client at a time recover, and the thread for
 * periodic work. Several objects on one name stand in for several processes. Where age matters,
 * the tests pass the time in as a number, so the limits are checked to the millisecond without
 * waiting.
 */
#include <limits>

#include <boost/interprocess/shared_memory_object.hpp>
#include <gmock/gmock.h>

#include "interprocess/PeriodicThread.h"
#include "interprocess/RecoverableLock.h"
#include "interprocess/RecoveryFlag.h"
#include "interprocess/SharedRegion.h"

namespace telk::interprocess {
namespace {

using Event = CRecoverableLock::Event;
using testing::ElementsAre;

TEST(SharedClock, TheAgeOfAnExtremeStampSaturates) {
    using Limits = std::numeric_limits<Stamp>;
    EXPECT_EQ(Age(400, 1000), 600);
    // 1000 minus the lowest value lies above the highest one, and -1000 minus the highest lies
    // below the lowest. Plain subtraction would overflow, which is undefined for signed numbers.
    EXPECT_EQ(Age(Limits::min(), 1000), Limits::max());
    EXPECT_EQ(Age(Limits::max(), -1000), Limits::min());
}

TEST(SharedRegion, IsCreatedOnceAndKeepsItsContentWithoutAUser) {
    const std::string name = "TelkTestRegion";
    // Shared memory outlives its process, so an earlier run that broke off could have left the
    // region behind.
    boost::interprocess::shared_memory_object::remove(name.c_str());
    EXPECT_THAT([&] { CSharedRegion::Open(name); }, testing::Throws<Error>(testing::Truly(IsNotFound)));

    *CSharedRegion::Create(name, 0600).Map<Stamp>() = 42;

    // The object that wrote 42 is gone by now, but the region isn't. A second Create must refuse
    // it instead of wiping it.
    EXPECT_THAT([&] { CSharedRegion::Create(name, 0600); }, testing::Throws<Error>(testing::Truly(IsAlreadyThere)));
    auto region = CSharedRegion::Open(name);
    EXPECT_EQ(*region.Map<Stamp>(), 42);
}

TEST(RecoverableLock, AWaiterFollowsTheMutexThatARecoveryPutsInPlaceOfAnAbandonedOne) {
    const std::string name = "TelkTestLock";
    CNamedMutex(name).Remove();
    std::vector<Event> events;
    const auto report = [&](Event event, const std::string&) { events.push_back(event); };
    CRecoverableLock recoverer(name, 0600, report);
    CRecoverableLock waiter(name, 0600, report);
    // The temporary takes the mutex and goes without a Release, like a holder that died.
    ASSERT_TRUE(CRecoverableLock(name, 0600, report).Acquire());
    EXPECT_FALSE(recoverer.Acquire());

    ASSERT_TRUE(recoverer.Recover());
    waiter.Release();  // Gives back nothing that it does not hold.
    // The recoverer holds the new mutex from the recovery on, so the waiter fails until the
    // Release below.
    EXPECT_FALSE(waiter.Acquire());

    recoverer.Release();
    EXPECT_TRUE(waiter.Acquire());
    EXPECT_FALSE(recoverer.Acquire());
    // The recoverer creates the first mutex and, in the recovery, the second. The waiter and the
    // temporary only open what is there and report nothing.
    EXPECT_THAT(events, ElementsAre(Event::Creating, Event::RecoveryStarted, Event::RecoveryEnded, Event::Creating));
}

TEST(RecoverableLock, ANameThatCannotBeOpenedIsReportedAndNeverAcquired) {
    std::vector<Event> events;
    // 300 characters are more than the 255 that a file name can usually have.
    CRecoverableLock lock(std::string(300, 'x'), 0600,
                          [&](Event event, const std::string&) { events.push_back(event); });
    EXPECT_THAT(events, testing::Contains(Event::OpenFailed));
    EXPECT_FALSE(lock.Acquire());
}

TEST(RecoveryFlag, AFlagLeftByADeadProcessDelaysRecoveryButDoesNotBlockIt) {
    std::atomic<std::uint8_t> flag = 1;
    std::vector<bool> runs;
    CRecoveryFlag user(std::chrono::milliseconds(2000), [&](bool refused) { runs.push_back(refused); });
    const auto recovery = [&] { EXPECT_EQ(flag, 1); };

    // The refusals count from 5000. At 7000 the flag is exactly 2000 ms old and stays; at 7001 it
    // is cleared, but that call still refuses. Only the next one, at 7800, runs the recovery.
    EXPECT_FALSE(user.RunExclusively(flag, recovery, 5000));
    EXPECT_FALSE(user.RunExclusively(flag, recovery, 7000));
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(user.RunExclusively(flag, recovery, 7001));
    EXPECT_TRUE(user.RunExclusively(flag, recovery, 7800));
    EXPECT_EQ(flag, 0);
    EXPECT_THAT(runs, ElementsAre(true, false));  // Ended by the clearing; the recovery that follows was no refusal.

    // A recovery that throws must clear the flag as well, or it would block the others until it
    // counts as abandoned.
    EXPECT_THROW(user.RunExclusively(flag, [] { throw Error("failed"); }), Error);
    EXPECT_EQ(flag, 0);
}

TEST(RecoveryFlag, TimesOnlyRefusalsInARowSoThatALaterRecoveryGetsItsWholeTime) {
    std::atomic<std::uint8_t> flag = 1;
    std::vector<bool> runs;
    CRecoveryFlag user(std::chrono::milliseconds(2000), [&](bool refused) { runs.push_back(refused); });
    const auto recovery = [] {};

    EXPECT_FALSE(
        user.RunExclusively(flag, recovery, 5000));  // Another client recovers, and then the user's turn comes.
    flag = 0;
    user.Forget();

    flag = 1;  // Long after, another client recovers again.
    // If the refusal at 5000 still counted, the flag would look 895 seconds old here and be
    // cleared under a live recovery.
    EXPECT_FALSE(user.RunExclusively(flag, recovery, 900'000));
    EXPECT_FALSE(user.RunExclusively(flag, recovery, 902'000));
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(user.RunExclusively(flag, recovery, 902'001));
    EXPECT_EQ(flag, 0);
    // The clearing has already ended the row of refusals, so this adds no fifth entry.
    user.Forget();
    EXPECT_THAT(runs, ElementsAre(true, false, true, false));
}

TEST(PeriodicThread, StopsWithoutWaitingThePeriodOutAndStartsAgain) {
    // With a period of an hour, a Stop that waited for the next pass would hang the test.
    CPeriodicThread thread(std::chrono::hours(1));
    int runs = 0;
    const auto body = [&] {
        EXPECT_FALSE(thread.WaitForNextPass());
        ++runs;
    };
    for (int round = 1; round <= 2; ++round) {
        thread.Start(body);
        // A second Start while the thread runs must not add a pass, or runs would be ahead of
        // round.
        thread.Start(body);
        thread.Stop();
        // A plain int is enough only because Stop returns after the body has ended.
        EXPECT_EQ(runs, round);
    }
}

}  // namespace
}  // namespace telk::interprocess
