#pragma once

#include <memory>
#include <string>

#include <boost/interprocess/interprocess_fwd.hpp>

#include "interprocess/Error.h"
#include "util/ThreadAnnotations.h"

namespace telk::interprocess {

// A handle to a mutex that processes share by name. It is a POSIX named semaphore underneath: one thread may unlock
// what another locked, and a process that dies leaves it locked.
//
// Not thread-safe. Destroying the handle neither unlocks the mutex nor removes its name.
class CAPABILITY("named mutex") CNamedMutex {
public:
    explicit CNamedMutex(std::string name);
    ~CNamedMutex();

    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    // Takes a handle to the mutex that carries the name now; false when none does. A failure keeps the earlier handle.
    bool Open();
    // Creates the mutex, unlocked, or opens the one that another process has just created.
    void Create(int permissions);
    void Close();
    bool IsOpen() const { return m_pMutex != nullptr; }

    // Frees the name for a new mutex; handles to the old one stay valid. On false, errno tells why.
    bool Remove();

    // Never waits. False without a handle.
    bool TryLock() TRY_ACQUIRE(true);
    void Unlock() noexcept RELEASE();

private:
    const std::string m_name;
    std::unique_ptr<boost::interprocess::named_mutex> m_pMutex;
};

}  // namespace telk::interprocess
