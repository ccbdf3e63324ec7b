#include "interprocess/RecoveryFlag.h"

#include <utility>

#include "util/ScopeExit.h"

namespace telk::interprocess {

bool CRecoveryFlag::RunExclusively(std::atomic<std::uint8_t>& flag, const std::function<void()>& recovery, Stamp now) {
    std::uint8_t expected = 0;
    if (flag.compare_exchange_strong(expected, 1)) {
        Forget();
        const ScopeExit clear([&flag] { flag.store(0, std::memory_order_release); });
        recovery();
        return true;
    }
    if (!m_refusedSince) {
        m_refusedSince = now;
        Tell(true);
    } else if (Age(*m_refusedSince, now) > m_abandonedAfter.count()) {
        // Only cleared, not taken over: several processes may lose patience at once, and the next exchange picks one.
        Forget();
        flag.store(0, std::memory_order_release);
    }
    return false;
}

void CRecoveryFlag::Forget() {
    if (std::exchange(m_refusedSince, std::nullopt)) {
        Tell(false);
    }
}

void CRecoveryFlag::Tell(bool refused) const {
    if (m_watch) {
        m_watch(refused);
    }
}

}  // namespace telk::interprocess
