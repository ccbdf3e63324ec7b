#include <limits>

#include <boost/interprocess/shared_memory_object.hpp>
#include <gmock/gmock.h>

#include "interprocess/NamedMutex.h"
#include "interprocess/RecoveryFlag.h"
#include "ipc/SharedMemIPCClient.h"
#include "tests/ipc/ChannelFakes.h"
#include "tests/support/Figures.h"

namespace telk::test {
namespace {

using namespace telk_sdk::internal::secure_ipc_client::shared_mem;
using boost::interprocess::shared_memory_object;
using interprocess::Stamp;

constexpr char kRegionName[] = "TELKSDKSharedMemIPC";
constexpr char kLockName[] = "TELKSDKSharedMemIPCMutex";
constexpr Address kId = {0xF1, 0x60};

// Lets a test act on the channel thread at the moment that it writes a line.
struct ReactingLog : ChannelLog {
    void WriteLog(callcontrol::sdk::LogLevel level, const std::string& message) override {
        ChannelLog::WriteLog(level, message);
        if (react) {
            react(message);
        }
    }

    std::function<void(const std::string&)> react;  // Set while no channel thread runs.
};

// The outside check of the channel's figures, which the companion application and clients of every version go by.
// The numbers are written out here; other tests may wait by the layout's constants. The lock's abandonment is pinned
// beside the lock's own tests.
struct ChannelFigures : testing::Test {
    ChannelFigures() { data.serverHeartbeat = std::numeric_limits<Stamp>::max(); }
    ~ChannelFigures() override { shared_memory_object::remove(kRegionName); }

    static interprocess::CSharedRegion NewRegion() {
        shared_memory_object::remove(kRegionName);
        return interprocess::CSharedRegion::Create(kRegionName, 0600);
    }

    std::unique_ptr<CSharedMemIPCClient> Connected() {
        auto transport =
            std::make_unique<CSharedMemIPCClient>(std::weak_ptr<ISharedMemIPCClientListener>(), log.adapter, tasks);
        EXPECT_TRUE(transport->Connect({kId.begin(), kId.end()}));
        return transport;
    }

    ReactingLog log;
    HeldTasks tasks;
    interprocess::CSharedRegion region = NewRegion();
    stSharedData& data = *region.Map<stSharedData>();
};

TEST_F(ChannelFigures, AClientMakesAPassEvery800Milliseconds) {
    const auto transport = Connected();
    // Stamped in every pass while the server lives and the lock is free.
    const auto gaps = GapsBetweenRenewals([&] { return data.sharedMemLockTimestamp.load(); }, 5);
    EXPECT_THAT(gaps, testing::Each(testing::Ge(800)));
    EXPECT_LT(Median(gaps), 1000);
}

TEST_F(ChannelFigures, AServerIsDeadOnceItsHeartbeatIs5000MillisecondsOld) {
    EdgeProbe probe({{4999, false}, {5000, true}}, [&](Stamp stamp) { data.serverHeartbeat = stamp; });
    while (!probe.IsDone()) {
        // A new client queues its request at its first open, just before it looks at the server.
        log.react = [&](const std::string& line) {
            if (line == "[CSharedMemIPCClient] Add message to queue") {
                probe.Arm();
            }
        };
        data.sharedMemLockTimestamp = 0;
        auto transport = Connected();
        ASSERT_TRUE(Eventually([&] { return probe.IsArmed(); }));
        transport.reset();  // Ends the pass under way, which takes the lock only while the server lives.
        log.react = nullptr;
        probe.Judge(data.sharedMemLockTimestamp == 0);
    }
    EXPECT_EQ(probe.Verdicts(), probe.Expected());
}

TEST_F(ChannelFigures, TheLockIsMadeForEveryUser) {
    const NoUmask asked;
    interprocess::CNamedMutex(kLockName).Remove();
    const CSharedMemIPCClient transport(std::weak_ptr<ISharedMemIPCClientListener>(), log.adapter, tasks);
    EXPECT_EQ(ModeOf(SemaphorePath(kLockName)), 0666);
}

TEST_F(ChannelFigures, AFlagThatARecoveryHoldsLongerThan2000MillisecondsIsCleared) {
    interprocess::CRecoveryFlag flag(kChannelRecoveryAbandonedAfter);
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
