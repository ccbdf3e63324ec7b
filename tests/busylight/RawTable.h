/*
 * Gives tests access to the shared table by byte offset, so that they can inspect what the
 * controller wrote or play another process. Create and Open both map the region, which the object
 * keeps for as long as it lives.
 */
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include <boost/interprocess/shared_memory_object.hpp>

#include "interprocess/NamedMutex.h"
#include "interprocess/SharedClock.h"
#include "interprocess/SharedRegion.h"

namespace telk::test {

// The shared table as a stranger sees it: bytes at offsets, without the library's layout.
class RawTable {
public:
    static constexpr const char* kName = "TarvikBusylightSharedMem";
    static constexpr const char* kMutexName = "TarvikBLSharedMemMutex";
    // Twenty slots of 1184 bytes end at 23680, where the fields for the whole table begin with
    // kLockTime.
    static constexpr size_t kSize = 23704, kSlots = 20, kSlotSize = 1184;
    // Counted from the start of a slot: the presence of slot 2 lies at 2 * 1184 + 66 = 2434.
    static constexpr size_t kSoftphone = 34, kPresence = 66, kCallState = 98, kChanged = 136, kRefreshed = 144;
    static constexpr size_t kInUse = 152, kLockTime = 23680, kRecoveryFlag = 23688, kRecoveryStart = 23696;

    // A time that does not grow old while a test runs.
    static std::int64_t Lasting() { return interprocess::Now() + 3'600'000; }

    // Shared memory can outlast the process that made it, so the rig calls this before it makes a
    // controller.
    static void RemoveFromMachine() {
        boost::interprocess::shared_memory_object::remove(kName);
        interprocess::CNamedMutex(kMutexName).Remove();
    }
    static RawTable Create() { return RawTable(interprocess::CSharedRegion::Create(kName, 0666)); }
    static RawTable Open() { return RawTable(interprocess::CSharedRegion::Open(kName)); }

    template <typename T>
    T Get(size_t offset) const {
        // Copying bytes works at any alignment, but needs a T that is trivially copyable.
        T value;
        std::memcpy(&value, m_bytes + offset, sizeof value);
        return value;
    }
    template <typename T>
    void Put(size_t offset, T value) {
        std::memcpy(m_bytes + offset, &value, sizeof value);
    }
    std::string Bytes(size_t offset, size_t count) const { return {m_bytes + offset, count}; }
    // Adds no terminating null, while Text() reads up to one.
    void PutBytes(size_t offset, const std::string& bytes) { bytes.copy(m_bytes + offset, bytes.size()); }

    bool InUse(size_t slot) const { return Get<char>(slot * kSlotSize + kInUse) != 0; }
    std::string Text(size_t slot, size_t field) const { return m_bytes + slot * kSlotSize + field; }

    // Another process's softphone, whose presence is older than any that a test reports.
    void Occupy(size_t slot, const std::string& name, const std::string& presence = "Away") {
        const size_t base = slot * kSlotSize;
        PutBytes(base + kSoftphone, name);
        PutBytes(base + kPresence, presence);
        PutBytes(base + kCallState, "UNDEFINED");
        Put<std::int64_t>(base + kChanged, 1);
        Put(base + kRefreshed, Lasting());
        Put<char>(base + kInUse, 1);
    }

private:
    explicit RawTable(interprocess::CSharedRegion region)
        : m_region(std::move(region)), m_bytes(m_region.Map<std::array<char, kSize>>()->data()) {}

    // Must stay declared before m_bytes, which is initialised from this member's mapping.
    interprocess::CSharedRegion m_region;
    char* m_bytes;
};

}  // namespace telk::test
