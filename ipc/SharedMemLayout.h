// The region that the companion application creates and serves, and the texts that cross it in the clear.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "interprocess/SharedClock.h"

// The companion application and every client of it rely on the names, the layout, the timings and the permissions
// below alike, whatever the version of either.
namespace telk_sdk::internal::secure_ipc::shared_mem {

inline constexpr char g_strSharedMemName[] = "TELKSDKSharedMemIPC";
inline constexpr char g_strSharedMemLockName[] = "TELKSDKSharedMemIPCMutex";
inline constexpr char g_strServerAddress[] = "TELK-SDK-IPC-SRV";
inline constexpr char g_strConnectionRequest[] = "Connection Request V4.0";
inline constexpr char g_strConnectionEstablished[] = "Connection Established V4.0";
inline constexpr char g_strConnectionDisconnected[] = "Connection Disconnected";

// A client makes a pass once a period, in which it shows its own life and exchanges messages.
inline constexpr std::chrono::milliseconds kChannelPassPeriod{800};
// A server whose heartbeat is this old has stopped serving.
inline constexpr std::chrono::milliseconds kChannelServerDeadAfter{5000};
// The channel lock, held for a moment at a time and stamped as it is taken, has lost its holder when it was taken
// longer ago than this.
inline constexpr std::chrono::milliseconds kChannelLockAbandonedAfter{2000};
// A recovery takes a moment: a flag that stays set this long was left by a client that died while it recovered, and
// the others clear it.
inline constexpr std::chrono::milliseconds kChannelRecoveryAbandonedAfter{2000};
// Of the channel lock, for whichever process creates it. The application creates the region.
inline constexpr int kChannelLockPermissions = 0666;

// A client looks at the recovery flag once a pass. Two live recoveries met one after the other must not add up to a
// dead one.
static_assert(kChannelRecoveryAbandonedAfter >= 2 * kChannelPassPeriod);

// A client's id, or the server's address without its terminator.
using Address = std::array<std::uint8_t, 16>;

struct stMessage {
    std::uint32_t inUse;  // Zero in a free slot.
    Address sender;
    Address receiver;
    std::uint32_t dataLength;
    std::array<std::uint8_t, 1024> data;
};

struct stClientHeartbeat {
    std::uint8_t inUse;
    Address clientId;
    telk::interprocess::Stamp heartbeat;
};

// Other processes write it, so no field can be trusted. The channel lock guards all but the atomic ones.
struct stSharedData {
    std::array<stMessage, 100> slots;
    std::atomic<telk::interprocess::Stamp> serverHeartbeat;
    std::atomic<telk::interprocess::Stamp> sharedMemLockTimestamp;  // When the channel lock was last taken.
    std::atomic<std::uint8_t> lockRecoveryFlag;
    std::array<stClientHeartbeat, 10> clientHeartbeats;
};

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(g_strServerAddress) - 1 == sizeof(Address));
static_assert(sizeof(stMessage) == 1064 && offsetof(stMessage, sender) == 4 && offsetof(stMessage, receiver) == 20 &&
              offsetof(stMessage, dataLength) == 36 && offsetof(stMessage, data) == 40);
static_assert(sizeof(stClientHeartbeat) == 32 && offsetof(stClientHeartbeat, clientId) == 1 &&
              offsetof(stClientHeartbeat, heartbeat) == 24);
static_assert(sizeof(stSharedData) == 106744 && offsetof(stSharedData, serverHeartbeat) == 106400 &&
              offsetof(stSharedData, sharedMemLockTimestamp) == 106408 &&
              offsetof(stSharedData, lockRecoveryFlag) == 106416 && offsetof(stSharedData, clientHeartbeats) == 106424);

}  // namespace telk_sdk::internal::secure_ipc::shared_mem
