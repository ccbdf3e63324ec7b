#include <atomic>
#include <filesystem>
#include <optional>

#include "tests/support/ChildProcess.h"
#include "tests/support/Sandbox.h"
#include "tests/wardline/headset/LockObjects.h"
#include "tests/wardline/headset/TaskThreadTest.h"
#include "wardline/headset/GlobalIPCLock.h"

namespace telk::test {
namespace {

using namespace wardline;

constexpr char kArrived[] = "ARRIVED";
constexpr char kRecovered[] = "Named mutex recovery done";

// Lets a test act at an exact point of the lock thread's work.
struct ReactingLogger : RecordingLogger {
    void WriteLog(sdk::LogLevel level, const std::string& message) override {
        RecordingLogger::WriteLog(level, message);
        react(message);
    }

    std::function<void(const std::string&)> react = [](const std::string&) {};
};

struct Peer : ChildProcess {
    Peer() : ChildProcess({TELK_LOCK_PEER, "H"}) { Send("acquire"); }
};

struct GlobalIPCLockTest : TaskThreadTest {
    ~GlobalIPCLockTest() override { RunQueuedTasks(); }

    UnderTaskLock<CGlobalIPCLock> MakeLock(const std::string& instanceId = "H") {
        const sdk::CTaskLock lock;
        return UnderTaskLock(std::make_unique<CGlobalIPCLock>(instanceId, log, [this] { log.Add(kArrived); }));
    }

    stGlobalLockRecord& Record() {
        if (!region) {
            region = interprocess::CSharedRegion::Open(objects.recordName);
            record = region->Map<stGlobalLockRecord>();
        }
        return *record;
    }

    // The holder's heartbeats are the clock by which waiters are given their chances.
    void WaitForHeartbeats(int count) {
        for (int beat = 0; beat < count; ++beat) {
            const auto last = Record().heartbeat.load();
            ASSERT_TRUE(Eventually([&] { return Record().heartbeat > last + kGlobalLockPeriod.count() / 2; }));
        }
    }

    ReactingLogger log;
    LockObjects objects{"H"};
    std::optional<interprocess::CSharedRegion> region;
    stGlobalLockRecord* record = nullptr;
};

TEST_F(GlobalIPCLockTest, NamesItsObjectsAfterTheHarmlessEndOfTheInstanceId) {
    const std::pair<std::string, std::string> kKeys[] = {
        {"usb\\Set#1", "usb_Set#1"},
        {"usb\\A0123456789abcdefghij", "0123456789abcdefghij"},
        {"/../../x", "_.._.._x"},
        {std::string("a\0b", 3), "a_b"},
    };
    for (const auto& [instanceId, key] : kKeys) {
        LockObjects named(key);
        MakeLock(instanceId);
        EXPECT_TRUE(named.semaphore.Open()) << key;
        EXPECT_NO_THROW(interprocess::CSharedRegion::Open(named.recordName)) << key;
    }
}

TEST_F(GlobalIPCLockTest, OneProcessHoldsItForAsLongAsItLikesAndThenTheNextGetsIt) {
    const auto lock = MakeLock();
    EXPECT_FALSE(lock->IsAnotherProcessHoldingLock());
    Peer peer;
    ASSERT_TRUE(peer.output.WaitFor(kArrived));
    EXPECT_TRUE(lock->IsAnotherProcessHoldingLock());

    EXPECT_FALSE(lock->AcquireLock());
    WaitForHeartbeats(4);
    EXPECT_FALSE(lock->IsLockAcquired());

    peer.Send("release");
    ASSERT_TRUE(log.WaitFor(kArrived));
    EXPECT_TRUE(lock->AcquireLock());
    EXPECT_FALSE(lock->IsAnotherProcessHoldingLock());
    EXPECT_FALSE(objects.IsFree());
    EXPECT_FALSE(log.Has("recover"));
    EXPECT_EQ(peer.Finish(), 0);
}

TEST_F(GlobalIPCLockTest, ExactlyOneWaiterTakesOverFromAKilledHolder) {
    Peer holder;
    ASSERT_TRUE(holder.output.WaitFor(kArrived));
    const auto bystander = MakeLock();
    Peer waiters[3];
    const auto count = [&](const char* text) {
        size_t lines = 0;
        for (const auto& waiter : waiters) {
            lines += waiter.output.Count(text);
        }
        return lines;
    };

    holder.Kill();
    ASSERT_TRUE(Eventually([&] { return count(kArrived) > 0; }));
    WaitForHeartbeats(2);
    EXPECT_EQ(count(kArrived), 1);
    EXPECT_EQ(count(kRecovered), 1);

    for (auto& waiter : waiters) {
        EXPECT_EQ(waiter.Finish(), 0);
    }
    EXPECT_FALSE(bystander->IsAnotherProcessHoldingLock()) << "it still looks at the dead holder's semaphore";
}

TEST_F(GlobalIPCLockTest, AHolderThatHasYetToWriteItsFirstHeartbeatIsNotTakenForDead) {
    const auto lock = MakeLock();
    ASSERT_TRUE(objects.Take());
    const auto wanted = interprocess::Now();
    std::atomic<std::int64_t> suspectedAfterMs = 0;
    log.react = [&](const std::string& line) {
        if (line == "Lock acquired process is not alive start recover") {
            suspectedAfterMs = interprocess::Age(wanted);
        }
    };

    lock->AcquireLock();
    ASSERT_TRUE(log.WaitFor(kArrived));
    lock->ReleaseLock();
    EXPECT_GE(suspectedAfterMs, 2 * kGlobalLockPeriod.count()) << "one refusal was enough";
}

TEST_F(GlobalIPCLockTest, AProbeCountsAsASignOfLifeOnlyWhenItHadTheSemaphore) {
    const auto lock = MakeLock();
    ASSERT_TRUE(objects.Take());
    EXPECT_TRUE(lock->IsAnotherProcessHoldingLock());
    EXPECT_EQ(Record().heartbeat, 0);

    objects.semaphore.Unlock();
    const auto before = interprocess::Now();
    EXPECT_FALSE(lock->IsAnotherProcessHoldingLock());
    EXPECT_GE(Record().heartbeat, before);
    EXPECT_TRUE(objects.IsFree());
}

TEST_F(GlobalIPCLockTest, AWaiterThatIsOvertakenInItsRecoveryLeavesTheNewHolderAlone) {
    const auto lock = MakeLock();
    ASSERT_TRUE(objects.Take());
    log.react = [&shared = Record()](const std::string& line) {
        if (line.starts_with("ReintializeNamedMutex start:")) {
            shared.heartbeat = interprocess::Now();
        }
    };

    lock->AcquireLock();
    ASSERT_TRUE(log.WaitFor("ReintializeNamedMutex End:"));
    EXPECT_FALSE(lock->IsLockAcquired());
}

TEST_F(GlobalIPCLockTest, TheFlagOfAProcessThatDiedWhileRecoveringOnlyDelaysTheRecovery) {
    const auto lock = MakeLock();
    ASSERT_TRUE(objects.Take());
    Record().recovering = 1;

    lock->AcquireLock();
    ASSERT_TRUE(log.WaitFor(kArrived));
    lock->ReleaseLock();
    EXPECT_GT(log.Count("ReintializeNamedMutex start:"), 1);
    EXPECT_EQ(Record().recovering, 0);
}

TEST_F(GlobalIPCLockTest, AWaiterTurnedAwayOnceGivesALaterRecoveryItsWholeTime) {
    const auto lock = MakeLock();
    ASSERT_TRUE(objects.Take());
    Record().recovering = 1;  // Another waiter recovers the semaphore of a dead holder.
    std::atomic<int> refusals = 0;
    std::atomic<int> flagAfterTheLaterRefusal = -1;
    log.react = [&](const std::string& line) {
        if (!line.starts_with("ReintializeNamedMutex End:")) {
            return;
        }
        if (++refusals == 1) {
            // That recovery ends, and its maker shows life once. By the time its heartbeat is old, a third waiter has
            // begun to recover the semaphore in turn.
            Record().heartbeat = interprocess::Now();
        } else if (refusals == 2) {
            flagAfterTheLaterRefusal = Record().recovering.load();
        }
    };

    lock->AcquireLock();
    ASSERT_TRUE(Eventually([&] { return refusals >= 2; }));
    lock->ReleaseLock();
    EXPECT_EQ(flagAfterTheLaterRefusal, 1);
}

TEST_F(GlobalIPCLockTest, ReleaseGivesBackWhatTheThreadTakesInItsLastPass) {
    const auto lock = MakeLock();
    ASSERT_TRUE(objects.Take());
    // Holds the thread up just before it takes the semaphore, until the release has found the lock not held.
    log.react = [&](const std::string& line) {
        if (line.starts_with("Reintialize named mutex")) {
            EXPECT_TRUE(log.WaitFor("No lock acquired to release"));
        }
    };
    lock->AcquireLock();
    ASSERT_TRUE(log.WaitFor("Reintialize named mutex"));

    lock->ReleaseLock();
    EXPECT_TRUE(log.Has("Lock acquired notify"));
    EXPECT_FALSE(lock->IsLockAcquired());

    lock->ReleaseLock();
    EXPECT_TRUE(objects.Take());
    EXPECT_FALSE(objects.Take()) << "it was given back twice";
}

TEST_F(GlobalIPCLockTest, WorksWithoutItsRecord) {
    if (!IsSandboxed()) {
        GTEST_SKIP() << "needs a folder of shared memory of its own";
    }
    std::filesystem::create_directory("/dev/shm/" + objects.recordName);
    const auto first = MakeLock();
    const auto second = MakeLock();
    EXPECT_FALSE(log.Has("Map Shared:"));

    first->AcquireLock();
    ASSERT_TRUE(log.WaitFor(kArrived));
    second->AcquireLock();
    // Two more arrivals elsewhere take the two periods after which a waiter would look for a heartbeat.
    const LockObjects otherObjects("other");
    const auto other = MakeLock("other");
    for (const size_t arrivals : {2, 3}) {
        other->AcquireLock();
        ASSERT_TRUE(log.WaitFor(kArrived, arrivals));
        other->ReleaseLock();
    }
    EXPECT_FALSE(second->IsLockAcquired());

    first->ReleaseLock();
    EXPECT_TRUE(Eventually([&] { return second->IsLockAcquired(); }));
    std::filesystem::remove("/dev/shm/" + objects.recordName);
}

}  // namespace
}  // namespace telk::test
