#pragma once

#include <functional>
#include <string>

#include "interprocess/NamedMutex.h"
#include "util/ThreadAnnotations.h"

namespace telk::interprocess {

// A lock between processes that is held for one short visit to a shared region and can be replaced when its holder has
// died. The region's owner judges that, from a time stamp that it keeps there.
//
// Not thread-safe: one thread makes the visits.
class CAPABILITY("named mutex") CRecoverableLock {
public:
    enum class Event { Creating, OpenFailed, RecoveryStarted, RemoveFailed, RecoveryEnded };
    // Lets the owner log in its own words. `reason` is the system's text for a failure, else empty.
    using Report = std::function<void(Event event, const std::string& reason)>;

    // Opens or creates the mutex, with the permissions that the region's format gives it. A failure is reported, not
    // thrown: each Acquire tries again.
    CRecoverableLock(std::string name, int permissions, Report report);

    // Takes a handle to the mutex that carries the name now, creating one if none does. Throws when that creation
    // fails.
    void Open();
    // Never waits. Opens the mutex anew each time, since another process may have replaced it.
    bool Acquire() TRY_ACQUIRE(true);
    // Does nothing unless the lock is held.
    void Release() noexcept RELEASE();
    // Replaces an abandoned mutex with a new one and tries to acquire that.
    bool Recover() TRY_ACQUIRE(true);

private:
    const int m_permissions;
    const Report m_report;
    CNamedMutex m_mutex;
    bool m_bLocked = false;
};

}  // namespace telk::interprocess
