#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "interprocess/SharedClock.h"

// The table as every instance of the library on the machine reads and writes it, whatever its version. The others rely
// on its names, its layout, the timings and the permissions below alike, and may leave any bytes in it.
namespace telk_sdk::busylight::internal {

using telk::interprocess::Stamp;

inline constexpr const char* g_strBLSharedMemName = "TarvikBusylightSharedMem";
inline constexpr const char* g_strBLSharedMemLockName = "TarvikBLSharedMemMutex";

// Every instance visits the table once a period, and refreshes its record at each visit.
inline constexpr std::chrono::milliseconds kBLVisitPeriod{400};
// A record that no visit has refreshed for this long has lost its process, and any visit frees its slot.
inline constexpr std::chrono::milliseconds kBLRecordExpiresAfter{2000};
// The named mutex, held for one visit, has lost its holder when it was taken longer ago than this.
inline constexpr std::chrono::milliseconds kBLLockAbandonedAfter{10000};
// A recovery of the mutex, which takes a moment, has lost its process when it began longer ago than this.
inline constexpr std::chrono::milliseconds kBLRecoveryAbandonedAfter{2000};
// Of the table and the mutex, for whichever process creates them.
inline constexpr int kBLPermissions = 0666;

// A live owner refreshes its record once a period, and may miss a visit while another process holds the mutex.
static_assert(kBLRecordExpiresAfter >= 2 * kBLVisitPeriod);
// A holder stamps the lock time a moment after it takes the mutex. A waiter judges the time after two refusals a
// period apart, and the second must find any live holder's stamp fresh.
static_assert(kBLLockAbandonedAfter >= 2 * kBLVisitPeriod);

// A text and the zero bytes that fill its field.
struct stBLSharedMemText {
    static constexpr std::size_t kMaxLength = 31;

    // Stays inside the field, also without a terminator.
    std::string Get() const { return {bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0')}; }

    void Set(std::string_view text) {
        bytes.fill('\0');
        text.copy(bytes.data(), kMaxLength);
    }

    std::array<char, kMaxLength + 1> bytes;
};

struct stBLSharedMemRecord {
    std::uint8_t imNotification;
    std::uint8_t presentingContent;
    std::array<std::uint8_t, 32> reserved1;
    stBLSharedMemText softphoneName;  // Stays when the slot is freed, so that the softphone finds its slot again.
    stBLSharedMemText presence;
    stBLSharedMemText callState;
    Stamp presenceChangedTime;
    Stamp refreshTime;                // 0 for never.
    std::atomic<std::uint8_t> inUse;  // Stored after the other fields.
    std::array<std::uint8_t, 1031> reserved2;
};

struct stBLSharedMemTable {
    std::array<stBLSharedMemRecord, 20> records;  // Guarded by the named mutex.
    std::atomic<Stamp> lockTime;                  // When the named mutex was last taken.
    std::atomic<std::uint8_t> recoveryFlag;       // Set while a process replaces an abandoned mutex.
    std::atomic<Stamp> recoveryStartTime;
};

static_assert(sizeof(stBLSharedMemRecord) == 1184);
static_assert(offsetof(stBLSharedMemRecord, imNotification) == 0);
static_assert(offsetof(stBLSharedMemRecord, presentingContent) == 1);
static_assert(offsetof(stBLSharedMemRecord, softphoneName) == 34);
static_assert(offsetof(stBLSharedMemRecord, presence) == 66);
static_assert(offsetof(stBLSharedMemRecord, callState) == 98);
static_assert(offsetof(stBLSharedMemRecord, presenceChangedTime) == 136);
static_assert(offsetof(stBLSharedMemRecord, refreshTime) == 144);
static_assert(offsetof(stBLSharedMemRecord, inUse) == 152);

static_assert(sizeof(stBLSharedMemTable) == 23704);
static_assert(offsetof(stBLSharedMemTable, lockTime) == 23680);
static_assert(offsetof(stBLSharedMemTable, recoveryFlag) == 23688);
static_assert(offsetof(stBLSharedMemTable, recoveryStartTime) == 23696);

}  // namespace telk_sdk::busylight::internal
