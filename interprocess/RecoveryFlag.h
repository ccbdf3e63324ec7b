#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "interprocess/SharedClock.h"

namespace telk::interprocess {

// One process's use of the shared byte that lets a single process at a time recover an abandoned lock.
//
// A process that dies while it recovers leaves the byte set, and the region does not say since when. So each process
// times for itself how long it has been turned away in a row, and clears a byte that no live recovery would hold that
// long.
class CRecoveryFlag {
public:
    // Hears, on the user's thread, that a run of refusals begins (true) or ends (false).
    using Watch = std::function<void(bool refused)>;

    // Longer than this, by the region's format, no live recovery holds the flag.
    explicit CRecoveryFlag(std::chrono::milliseconds abandonedAfter, Watch watch = {})
        : m_abandonedAfter(abandonedAfter), m_watch(std::move(watch)) {}

    // Runs the recovery with the flag set, unless another process has it; says whether it ran.
    bool RunExclusively(std::atomic<std::uint8_t>& flag, const std::function<void()>& recovery, Stamp now = Now());

    // Ends a run of refusals. The user calls it after each attempt that was not refused: it took the lock, found
    // nothing to recover, or met no lock at all. A later refusal belongs to another recovery, with its whole time.
    void Forget();

private:
    void Tell(bool refused) const;

    const std::chrono::milliseconds m_abandonedAfter;
    const Watch m_watch;
    std::optional<Stamp> m_refusedSince;
};

}  // namespace telk::interprocess
