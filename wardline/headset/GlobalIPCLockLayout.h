#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "interprocess/SharedClock.h"

// A headset's lock as every process that uses the headset sees it, whatever the version of its library: a named
// semaphore and a record beside it. The others rely on the record's layout, the timings and the permissions below
// alike, and may leave any bytes in the record.
namespace wardline {

// What the processes that use one headset share beside its semaphore.
struct stGlobalLockRecord {
    std::atomic<telk::interprocess::Stamp> heartbeat;  // The last sign of life of whoever has the semaphore.
    std::atomic<std::uint8_t> recovering;              // 1 while a process replaces the semaphore.
};

static_assert(sizeof(stGlobalLockRecord) == 16 && offsetof(stGlobalLockRecord, recovering) == 8);

// A waiter tries the semaphore once a period, and its holder renews the heartbeat as often.
inline constexpr std::chrono::milliseconds kGlobalLockPeriod{800};
// A holder whose heartbeat is older than this has died, and a waiter replaces its semaphore.
inline constexpr std::chrono::milliseconds kGlobalLockStaleAfter{2000};
// A recovery takes a moment: a flag that stays set this long was left by a process that died while it recovered, and
// the others clear it.
inline constexpr std::chrono::milliseconds kGlobalLockRecoveryAbandonedAfter{2000};
// Of the semaphore and the record, for whichever process creates them.
inline constexpr int kGlobalLockPermissions = 0644;

// A live holder's heartbeat is at most a period old, give or take the scheduler. A waiter judges it after two refusals
// a period apart, and the second must find any live holder's heartbeat fresh.
static_assert(kGlobalLockStaleAfter >= 2 * kGlobalLockPeriod);
// A waiter looks at the flag once a period. Two live recoveries met one after the other must not add up to a dead one.
static_assert(kGlobalLockRecoveryAbandonedAfter >= 2 * kGlobalLockPeriod);

}  // namespace wardline
