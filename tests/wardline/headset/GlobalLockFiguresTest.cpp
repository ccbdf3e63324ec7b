#include <filesystem>
#include <functional>
#include <optional>

#include <gmock/gmock.h>

#include "interprocess/RecoveryFlag.h"
#include "tests/support/Figures.h"
#include "tests/wardline/headset/LockObjects.h"
#include "tests/wardline/headset/TaskThreadTest.h"
#include "wardline/headset/GlobalIPCLock.h"

namespace telk::test {
namespace {

using namespace wardline;
using interprocess::Stamp;

constexpr char kInstanceId[] = "Figures";
constexpr char kSemaphore[] = "TELK_Figures_Mtx";
constexpr char kRecord[] = "TELK_Figures_Mem";

// Lets a test act on the lock thread at the moment that it writes a line.
struct ReactingLogger : RecordingLogger {
    void WriteLog(sdk::LogLevel level, const std::string& message) override {
        RecordingLogger::WriteLog(level, message);
        if (react) {
            react(message);
        }
    }

    std::function<void(const std::string&)> react;  // Set while no lock thread runs.
};

// The outside check of the figures of a headset's lock, which every process that uses the headset goes by, whatever
// the version of its library. The numbers are written out here; other tests may wait by the layout's constants.
struct GlobalLockFigures : TaskThreadTest {
    ~GlobalLockFigures() override {
        RunQueuedTasks();
        std::filesystem::remove(SemaphorePath(kSemaphore));
    }

    UnderTaskLock<CGlobalIPCLock> MakeLock() {
        const sdk::CTaskLock lock;
        return UnderTaskLock(std::make_unique<CGlobalIPCLock>(kInstanceId, log, [this] { log.Add("ARRIVED"); }));
    }

    stGlobalLockRecord& Record() {
        if (!region) {
            region = interprocess::CSharedRegion::Open(kRecord);
            record = region->Map<stGlobalLockRecord>();
        }
        return *record;
    }

    ReactingLogger log;
    LockObjects objects{"Figures"};
    std::optional<interprocess::CSharedRegion> region;
    stGlobalLockRecord* record = nullptr;
};

TEST_F(GlobalLockFigures, AHolderRenewsItsHeartbeatEvery800Milliseconds) {
    const auto lock = MakeLock();
    lock->AcquireLock();
    ASSERT_TRUE(log.WaitFor("ARRIVED"));
    const auto gaps = GapsBetweenRenewals([&] { return Record().heartbeat.load(); }, 5);
    EXPECT_THAT(gaps, testing::Each(testing::Ge(800)));
    EXPECT_LT(Median(gaps), 1000);
}

TEST_F(GlobalLockFigures, AHolderWhoseHeartbeatIsMoreThan2000MillisecondsOldHasDied) {
    // A semaphore whose name leads nowhere turns every attempt away, and the waiter says so just before it judges the
    // heartbeat.
    std::filesystem::create_directory(SemaphorePath(kSemaphore));
    const auto lock = MakeLock();
    EdgeProbe probe({{2000, false}, {2001, true}}, [&shared = Record()](Stamp stamp) { shared.heartbeat = stamp; });
    int refusals = 0;
    bool recovering = false;
    log.react = [&](const std::string& line) {
        if (line == "Lock acquired process is not alive start recover") {
            probe.Judge(true);
            recovering = true;
        } else if (line.starts_with("ReintializeNamedMutex End:")) {
            recovering = false;
        } else if (line == "Mutex is not available. Failed to get lock" && !recovering) {
            probe.Judge(false);
            if (++refusals > 1) {  // The first refusal is never judged.
                probe.Arm();
            }
        }
    };

    lock->AcquireLock();
    ASSERT_TRUE(Eventually([&] { return probe.IsDone(); }));
    lock->ReleaseLock();
    log.react = nullptr;
    EXPECT_EQ(probe.Verdicts(), probe.Expected());
}

TEST_F(GlobalLockFigures, TheSemaphoreAndTheRecordAreWritableByTheirMakerAndReadableByAll) {
    const NoUmask asked;
    MakeLock();
    EXPECT_EQ(ModeOf(SemaphorePath(kSemaphore)), 0644);
    EXPECT_EQ(ModeOf(RegionPath(kRecord)), 0644);
}

TEST_F(GlobalLockFigures, AFlagThatARecoveryHoldsLongerThan2000MillisecondsIsCleared) {
    interprocess::CRecoveryFlag flag(kGlobalLockRecoveryAbandonedAfter);
    std::atomic<std::uint8_t> anothers = 1;
    const auto never = [] { ADD_FAILURE() << "the flag is another's"; };
    EXPECT_FALSE(flag.RunExclusively(anothers, never, 50'000));
    EXPECT_FALSE(flag.RunExclusively(anothers, never, 52'000));
    EXPECT_EQ(anothers, 1) << "cleared after 2000 ms";
    EXPECT_FALSE(flag.RunExclusively(anothers, never, 52'001));
    EXPECT_EQ(anothers, 0) << "still set after 2001 ms";
}

}  // namespace
}  // namespace telk::test
