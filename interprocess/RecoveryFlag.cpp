#include "interprocess/RecoveryFlag.h"

#include "util/ScopeExit.h"

namespace telk::interprocess {

bool CRecoveryFlag::RunExclusively(std::atomic<std::uint8_t>& flag, const std::function<void()>& recovery, Stamp now) {
    std::uint8_t expected = 0;
    if (flag.compare_exchange_strong(expected, 1)) {
        m_refusedSince.reset();
        const ScopeExit clear([&flag] { flag.store(0, std::memory_order_release); });
        recovery();
        return true;
    }
    if (!m_refusedSince) {
        m_refusedSince = now;
    } else if (Age(*m_refusedSince, now) > m_abandonedAfter.count()) {
        // Only cleared, not taken over: several processes may lose patience at once, and the next exchange picks one.
        m_refusedSince.reset();
        flag.store(0, std::memory_order_release);
    }
    return false;
}

}  // namespace telk::interprocess
