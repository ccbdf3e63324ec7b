/*
 * Maps the shared memory and reads and writes it at fixed offsets: message slots, then heartbeat,
 * lock stamp and recovery flag, then the table of clients. A slot's in-use word decides who may
 * touch it: Put fills a slot where it is 0 and then sets it, and Take empties the slots addressed
 * to the server and clears it. Both rely on the caller holding the named mutex from TryLock.
 */
#include "simulator/companion/Region.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include <boost/interprocess/shared_memory_object.hpp>

namespace telk::simulator::companion {
namespace {

namespace bip = boost::interprocess;

// Exactly kIdSize characters, as ids are stored at full width without a closing null.
constexpr std::string_view kServer = "TELK-SDK-IPC-SRV";
constexpr size_t kIdSize = 16;

// Offsets in the region. The slots come first.
constexpr size_t kHeartbeat = 106400;
constexpr size_t kLockStamp = 106408;
constexpr size_t kRecoveryFlag = 106416;
constexpr size_t kClients = 106424;
constexpr size_t kClientSize = 32;
// Leaves 320 bytes for the clients, which is 10 entries of 32.
constexpr size_t kRegionSize = 106744;

// Offsets in a slot, which begins with its in-use word.
constexpr size_t kSender = 4;
constexpr size_t kReceiver = 20;
constexpr size_t kLength = 36;
constexpr size_t kData = 40;
// 100 slots of this size end at 106400, which is kHeartbeat, so the loops over the slots stop
// there.
constexpr size_t kSlotSize = 1064;
constexpr size_t kDataSize = kSlotSize - kData;

}  // namespace

Region::Region() {
    bip::shared_memory_object memory(bip::open_or_create, "TELKSDKSharedMemIPC", bip::read_write);
    memory.truncate(kRegionSize);
    m_mapping = bip::mapped_region(memory, bip::read_write);
}

std::int64_t Region::Now() {
    return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

void Region::SetHeartbeat(std::int64_t stamp) {
    // Atomic, because it is written without the lock and a reader must not see half a value.
    __atomic_store_n(At<std::int64_t>(kHeartbeat), stamp, __ATOMIC_SEQ_CST);
}

void Region::SetLockStamp(std::int64_t stamp) {
    __atomic_store_n(At<std::int64_t>(kLockStamp), stamp, __ATOMIC_SEQ_CST);
}

void Region::SetRecoveryFlag() {
    __atomic_store_n(At<std::uint8_t>(kRecoveryFlag), 1, __ATOMIC_SEQ_CST);
}

bool Region::TryLock() {
    // By name each time: a client may have replaced the lock.
    if (!m_mutex.emplace(bip::open_or_create, "TELKSDKSharedMemIPCMutex").try_lock()) {
        return false;
    }
    SetLockStamp(Now());
    return true;
}

void Region::Unlock() {
    // Needs a TryLock that returned true, as m_mutex has to be the object that took the lock.
    m_mutex->unlock();
}

std::vector<std::string> Region::Clients() const {
    std::vector<std::string> ids;
    for (auto entry = kClients; entry < kRegionSize; entry += kClientSize) {
        // An entry begins with a byte that is 1 when it is taken, and the id follows.
        if (*At<char>(entry) == 1) {
            ids.emplace_back(At<char>(entry + 1), kIdSize);
        }
    }
    return ids;
}

std::vector<Region::Message> Region::Take() {
    std::vector<Message> messages;
    for (size_t slot = 0; slot < kHeartbeat; slot += kSlotSize) {
        auto& inUse = *At<std::uint32_t>(slot);
        if (inUse != 0 && std::string_view(At<char>(slot + kReceiver), kIdSize) == kServer) {
            // The sender's claim may exceed the slot: 2000 is cut to 1024, so the copy stays
            // inside.
            const auto length = std::min<size_t>(*At<std::uint32_t>(slot + kLength), kDataSize);
            messages.push_back({{At<char>(slot + kSender), kIdSize}, {At<char>(slot + kData), length}});
            // Freed only after both strings are copied out, since Put may then overwrite the slot.
            inUse = 0;
        }
    }
    return messages;
}

bool Region::Put(const std::string& receiver, const std::string& payload, std::uint32_t length) {
    for (size_t slot = 0; slot < kHeartbeat; slot += kSlotSize) {
        auto& inUse = *At<std::uint32_t>(slot);
        if (inUse == 0) {
            kServer.copy(At<char>(slot + kSender), kIdSize);
            receiver.copy(At<char>(slot + kReceiver), kIdSize);
            // Copies at most 1024 bytes and leaves the rest of the slot as it was. The length is
            // stored as given, so a slot can claim more than was written.
            payload.copy(At<char>(slot + kData), kDataSize);
            *At<std::uint32_t>(slot + kLength) = length;
            inUse = 1;
            return true;
        }
    }
    return false;
}

}  // namespace telk::simulator::companion
