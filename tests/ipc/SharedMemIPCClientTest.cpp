/*
 * Runs the real CSharedMemIPCClient with its channel thread against a shared memory region that
 * the tests fill in the server's place, and checks the lock that guards the channel. A test writes
 * slots and heartbeats, connects, runs the reports that the transport hands to HeldTasks, and
 * stops the transport before it inspects the region. The parameterized tests also hold the lock
 * and change the region from inside a callback of the transport, to steer its next passes. The
 * region and the lock have fixed names, so tests that share them must not run at the same time in
 * one shared memory folder.
 */
#include <limits>
#include <optional>

#include <boost/interprocess/shared_memory_object.hpp>
#include <gmock/gmock.h>

#ifdef __linux__
#include <sys/mount.h>
#endif

#include "ipc/SharedMemIPCClient.h"
#include "tests/ipc/ChannelFakes.h"
#include "tests/support/Sandbox.h"

namespace telk::test {
namespace {

using namespace telk_sdk::internal::secure_ipc_client::shared_mem;
using boost::interprocess::shared_memory_object;
using testing::ElementsAre;

// Sixteen different bytes, so the id's text in the log shows that they are written in order and in
// groups of four.
constexpr Address kId = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                         0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
constexpr Address kOtherId = {1};

struct TransportListener : ISharedMemIPCClientListener, Journal {
    void ConnectionStatusChanged(bool connected, int version) override {
        Add((connected ? "connected " : "lost ") + std::to_string(version));
    }
    void OnMessageReceived(const Bytes& bytes) override { Add(ToText(bytes)); }
};

// The test fills the region before the transport starts, and looks at it after the transport has stopped.
class Transport : public testing::Test {
protected:
    // The largest stamp never grows old, so the server counts as alive for as long as a test
    // leaves the heartbeat alone.
    Transport() { data.serverHeartbeat = std::numeric_limits<interprocess::Stamp>::max(); }
    ~Transport() override { shared_memory_object::remove(g_strSharedMemName); }

    static interprocess::CSharedRegion NewRegion() {
        // A region left by an earlier run would bring its old slots and heartbeats along.
        shared_memory_object::remove(g_strSharedMemName);
        return interprocess::CSharedRegion::Create(g_strSharedMemName, 0600);
    }

    // Replaces the whole slot. The payload must fit the slot's array, because it is copied with no
    // check of its length; a test that wants a false length sets dataLength afterwards.
    void Put(size_t slot, const std::string& payload, const Address& receiver = kId) {
        data.slots[slot] = {7, {}, receiver, static_cast<std::uint32_t>(payload.size()), {}};
        std::copy(payload.begin(), payload.end(), data.slots[slot].data.begin());
    }

    void Connect() { EXPECT_TRUE(transport->Connect({kId.begin(), kId.end()})); }

    ChannelLog log;
    HeldTasks tasks;
    std::shared_ptr<TransportListener> listener = std::make_shared<TransportListener>();
    interprocess::CSharedRegion region = NewRegion();
    stSharedData& data = *region.Map<stSharedData>();
    // Declared last and so destroyed first, while the log, the tasks and the mapped region that
    // the channel thread uses still exist.
    std::unique_ptr<CSharedMemIPCClient> transport =
        std::make_unique<CSharedMemIPCClient>(listener, log.adapter, tasks);
};

TEST_F(Transport, HandsUpItsOwnSlotsInSlotOrder) {
    // Written first but into the highest slot used here, so its place at the end of the journal
    // shows that the slot decides the order, not the time of writing. Its 1024 bytes are still
    // accepted, while slot 6 claims one more and is dropped.
    Put(99, std::string(1024, 'x'));
    Put(2, "Connection Disconnected");  // Means nothing before the handshake.
    Put(3, "Connection Established V3.0");
    // Also a handshake, but this version text is reported as version 0, where V3.0 is reported as
    // 3.
    Put(4, "Connection Established V3.1");
    Put(5, "for another", kOtherId);
    Put(6, "too long");
    data.slots[6].dataLength = 1025;
    // The added character makes this an ordinary message: a control text counts only if it matches
    // whole.
    Put(7, "Connection Disconnected!");
    // Entry 0 belongs to another client, so the transport has to take entry 1 and leave this
    // heartbeat at 5.
    data.clientHeartbeats[0] = {1, kOtherId, 5};

    const auto start = interprocess::Now();
    Connect();
    // A second Connect succeeds but changes nothing: one thread is started, and the heartbeat
    // stays under the first id.
    EXPECT_TRUE(transport->Connect({kOtherId.begin(), kOtherId.end()}));
    // Two connections and two messages. Slots 2, 5 and 6 lead to no report.
    tasks.Run(4);
    transport.reset();

    EXPECT_THAT(listener->All(),
                ElementsAre("connected 3", "connected 0", "Connection Disconnected!", std::string(1024, 'x')));
    EXPECT_TRUE(log.Has("Error: [CSharedMemIPCClient-NotifyIPCListener] Dropped a message of invalid length 1025"));
    EXPECT_TRUE(log.Has("Info: Init secure IPC communication for client: 00112233-44556677-8899aabb-ccddeeff"));
    EXPECT_EQ(log.Count("thread start"), 1U);
    // Slot 0 is left out because the transport's own connection request may lie there. Of the
    // others only slot 5, addressed to another client, may still be in use.
    for (size_t slot = 1; slot < data.slots.size(); ++slot) {
        EXPECT_EQ(data.slots[slot].inUse != 0, slot == 5) << slot;
    }
    EXPECT_EQ(data.clientHeartbeats[0].heartbeat, 5);
    EXPECT_THAT(data.clientHeartbeats[1], testing::FieldsAre(1, kId, testing::Ge(start)));
    EXPECT_GE(data.sharedMemLockTimestamp, start);
}

TEST_F(Transport, DropsWhatFitsNoSlot) {
    for (size_t slot = 0; slot < data.slots.size(); ++slot) {
        Put(slot, "for another", kOtherId);
    }
    data.slots[40].inUse = 0;
    // Not in use, but it bears this client's id. The transport goes by the id: it stamps this
    // entry and leaves entry 0 free.
    data.clientHeartbeats[3] = {0, kId, 0};

    // The limit for sending is one byte below that for receiving, since the slot's last byte stays
    // zero: 1024 bytes are refused, 1023 are accepted.
    EXPECT_FALSE(transport->SendMessage(Bytes(1024, 'x')));
    EXPECT_TRUE(transport->SendMessage(Bytes(1023, 'x')));
    // Queues the farewell behind the message of 1023 bytes. That message takes slot 40, the only
    // free one, so the farewell and the request that Connect adds find no room.
    transport->Disconnect();
    Connect();
    // The farewell and the connection request.
    EXPECT_TRUE(log.WaitFor("Error: [CSharedMemIPCClient-SendDataToServer] Can't send, message queue is full.", 2));
    transport.reset();

    EXPECT_EQ(log.Count("Error: [CSharedMemIPCClient-SendMessage]Can't send, buffer size exceeds"), 1U);
    EXPECT_EQ(data.slots[40].dataLength, 1023U);
    EXPECT_EQ(data.slots[40].data.back(), 0);
    EXPECT_THAT(data.clientHeartbeats[3], testing::FieldsAre(0, kId, testing::Gt(0)));
    EXPECT_EQ(data.clientHeartbeats[0].inUse, 0);
}

TEST_F(Transport, FreesItsSlotsWhenTheServerDiesAndReportsAMissingRegion) {
    Put(1, "Connection Established V4.0");
    Put(2, "for another", kOtherId);
    Connect();
    tasks.Run(1);
    // Already as old as a dead server's heartbeat, and the clock runs on, so a following pass
    // reports the loss.
    data.serverHeartbeat = interprocess::Now() - kChannelServerDeadAfter.count();
    tasks.Run(1);
    // Takes away only the name. The test's own mapping stays valid, so the slots can still be read
    // below.
    shared_memory_object::remove(g_strSharedMemName);
    tasks.Run(1);
    transport.reset();

    // The first loss comes from the old heartbeat, the second from the missing region.
    EXPECT_THAT(listener->All(), ElementsAre("connected 4", "lost 0", "lost 0"));
    EXPECT_EQ(data.slots[0].inUse, 0U);  // Held the connection request.
    EXPECT_NE(data.slots[2].inUse, 0U);
}

TEST_F(Transport, ReportsThatOutliveTheListenerReachNothing) {
    Put(1, "late");
    Connect();
    // Takes the report out without running it, so that it can run after both the transport and the
    // listener are gone.
    const auto queued = tasks.Take(1);
    transport.reset();
    // The fixture's pointer ends with this statement. If the watch has then expired, the queued
    // report doesn't keep the listener alive.
    const std::weak_ptr<TransportListener> watch = std::exchange(listener, nullptr);
    EXPECT_TRUE(watch.expired());
    queued.at(0)();
}

// While it lives, /dev/shm is an empty folder with room for one more object. Only for a sandboxed test, whose /dev/shm
// is its own.
class FullSharedMemory {
public:
#ifdef __linux__
    // The root folder of the mount takes one of the two inodes, which leaves one: enough for the
    // region, but not for the lock as well.
    FullSharedMemory() : m_bMounted(mount("tmpfs", "/dev/shm", "tmpfs", 0, "nr_inodes=2") == 0) {}
    ~FullSharedMemory() {
        // Without a mount of its own, this would unmount the system's folder.
        if (m_bMounted) {
            umount("/dev/shm");
        }
    }
#else
    FullSharedMemory() = default;
#endif

    FullSharedMemory(const FullSharedMemory&) = delete;
    FullSharedMemory& operator=(const FullSharedMemory&) = delete;

    // False if the mount was refused, and on systems other than Linux, where nothing is mounted.
    bool IsInPlace() const {
        return m_bMounted;
    }

private:
    bool m_bMounted = false;
};

// The ways in which a pass meets no lock.
enum class NoLock { RegionGone, ServerDead, LockFree, HolderAlive, LockCannotBeMade };

struct NoLockCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    NoLock way;
    const char* trace;  // A line that shows the pass took that way, or empty.
};

// Another client recovers the lock of a dead holder, so the transport is refused the flag and begins to time the run of
// refusals. From then on every pass meets no lock, in the case's way, and the run must end there: a later refusal
// belongs to another recovery, which gets its whole time.
class RunOfRefusals : public Transport, public testing::WithParamInterface<NoLockCase> {
protected:
    RunOfRefusals() {
        // These three steps make the refusal: the lock is held, its stamp is old enough to count
        // as abandoned, and the recovery flag is already taken.
        EXPECT_TRUE(holder.AcquireLock());
        data.sharedMemLockTimestamp = std::numeric_limits<interprocess::Stamp>::min();
        data.lockRecoveryFlag = 1;
        // Replaces the base's transport, which was never connected, by one that reports the start
        // and the end of a run of refusals.
        transport = std::make_unique<CSharedMemIPCClient>(listener, log.adapter, tasks, [this](bool refused) {
            runs.Add(refused ? "begins" : "ends");
            if (refused) {
                TurnAwayFromTheLock();
            }
        });
    }
    ~RunOfRefusals() override {
        // The transport belongs to the base and would outlive this class's members, which its
        // callback uses on the channel thread. It must therefore stop first, before the folder and
        // the lock are put back.
        transport.reset();
        full.reset();
        holder.ReleaseLock();
    }

    // On the channel thread, in the pass that is refused.
    void TurnAwayFromTheLock() {
        switch (GetParam().way) {
            case NoLock::RegionGone:
                shared_memory_object::remove(g_strSharedMemName);
                break;
            case NoLock::ServerDead:
                data.serverHeartbeat = std::numeric_limits<interprocess::Stamp>::min();
                break;
            case NoLock::LockFree:
                holder.ReleaseLock();
                break;
            case NoLock::HolderAlive:
                // The lock is still held, but its stamp now lies ahead of the clock, so it no
                // longer counts as abandoned.
                data.sharedMemLockTimestamp = std::numeric_limits<interprocess::Stamp>::max();
                break;
            case NoLock::LockCannotBeMade:
                // A region that serves, and no room for the lock that is missing beside it.
                full.emplace();
                ASSERT_TRUE(full->IsInPlace());
                // Made under the same name in the new folder, while data still refers to the old
                // region. The heartbeat makes its server count as alive, so the pass gets as far
                // as the lock.
                interprocess::CSharedRegion::Create(g_strSharedMemName, 0600).Map<stSharedData>()->serverHeartbeat =
                    std::numeric_limits<interprocess::Stamp>::max();
                break;
        }
    }

    // Kept apart from log, so the holder's lines can't be taken for the transport's.
    ChannelLog holderLog;
    CSecureIPCSharedMemLock holder{g_strSharedMemLockName, holderLog.adapter};
    std::optional<FullSharedMemory> full;
    Journal runs;
};

TEST_P(RunOfRefusals, EndsAtAPassThatMeetsNoLock) {
    if (GetParam().way == NoLock::LockCannotBeMade && !IsSandboxed()) {
        GTEST_SKIP() << "needs a folder of shared memory of its own";
    }
    Connect();
    ASSERT_TRUE(runs.WaitFor("ends"));
    transport.reset();

    // Exactly one run: the passes up to the stop begin no second one.
    EXPECT_THAT(runs.All(), ElementsAre("begins", "ends"));
    // For a way without a trace, the end of the run is the only evidence.
    if (*GetParam().trace != 0) {
        EXPECT_TRUE(log.Has(GetParam().trace));
    }
}

INSTANTIATE_TEST_SUITE_P(Transport, RunOfRefusals,
                         testing::Values(NoLockCase{"RegionGone", NoLock::RegionGone,
                                                    "Debug: Sharedmemory (TELKSDKSharedMemIPC) not available"},
                                         NoLockCase{"ServerDead", NoLock::ServerDead, ""},
                                         NoLockCase{"LockFree", NoLock::LockFree,
                                                    "Debug: [CSharedMemIPCClient] Write message into shared memory"},
                                         NoLockCase{"HolderAlive", NoLock::HolderAlive, ""},
                                         NoLockCase{"LockCannotBeMade", NoLock::LockCannotBeMade,
                                                    "Error: Exception in CSharedMemIPCClient-ReceiveThread: "}),
                         [](const auto& test) { return test.param.name; });

TEST(ChannelLock, CountsAsAbandonedAfterTwoSecondsAndIsReplacedForAll) {
    ChannelLog log;
    CSecureIPCSharedMemLock dead(g_strSharedMemLockName, log.adapter);
    CSecureIPCSharedMemLock first(g_strSharedMemLockName, log.adapter);
    CSecureIPCSharedMemLock second(g_strSharedMemLockName, log.adapter);
    ASSERT_TRUE(dead.AcquireLock());
    EXPECT_FALSE(second.AcquireLock());
    // The format's figure, written out: the application and the other clients recover at just this age.
    EXPECT_FALSE(first.ShouldResetSharedMemLock(1000, 3000));
    EXPECT_TRUE(first.ShouldResetSharedMemLock(1000, 3001));

    log.Take();
    EXPECT_TRUE(first.ReintializeSharedMemLock());
    EXPECT_THAT(log.All(), ElementsAre("Debug: Secure IPC shared mem lock recovery start",
                                       "Debug: Secure IPC shared mem lock recovery end",
                                       "Error: [CSecureIPCSharedMemLockUnlock]creat secure IPC shared mem mutex"));
    // Recovery leaves first holding the new lock, so second is refused until first lets go. That
    // second then gets it shows that it has moved to the new lock, because dead never released the
    // old one.
    EXPECT_FALSE(second.AcquireLock());
    first.ReleaseLock();
    EXPECT_TRUE(second.AcquireLock());
    second.ReleaseLock();
}

TEST(ChannelLock, ThatCannotBeMadeIsLoggedAndNeverTaken) {
    ChannelLog log;
    // Longer than the 255 bytes that a file name may have on common systems, so the lock can't be
    // created. The constructor logs this and doesn't throw.
    CSecureIPCSharedMemLock lock(std::string(300, 'n'), log.adapter);
    EXPECT_TRUE(log.Has("Error: [CSecureIPCSharedMemLockUnlock]Faild to open/create secure IPC shared mem mutex"));
    EXPECT_FALSE(lock.AcquireLock());
}

}  // namespace
}  // namespace telk::test
