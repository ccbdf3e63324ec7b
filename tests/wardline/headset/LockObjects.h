#pragma once

#include <string>

#include <boost/interprocess/shared_memory_object.hpp>

#include "interprocess/NamedMutex.h"
#include "wardline/headset/GlobalIPCLockLayout.h"

namespace telk::test {

// A headset's semaphore, as a process sees it that writes no heartbeat. Neither it nor its record exists before this
// object or after it.
class LockObjects {
public:
    explicit LockObjects(const std::string& key)
        : recordName("TELK_" + key + "_Mem"), semaphore("TELK_" + key + "_Mtx") {
        Remove();
    }
    ~LockObjects() { Remove(); }

    // Takes the semaphore that carries the name now.
    bool Take() {
        semaphore.Create(wardline::kGlobalLockPermissions);
        return semaphore.TryLock();
    }

    bool IsFree() {
        const bool taken = Take();
        if (taken) {
            semaphore.Unlock();
        }
        return taken;
    }

    const std::string recordName;
    interprocess::CNamedMutex semaphore;

private:
    void Remove() {
        semaphore.Remove();
        boost::interprocess::shared_memory_object::remove(recordName.c_str());
    }
};

}  // namespace telk::test
