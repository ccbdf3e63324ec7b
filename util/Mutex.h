#pragma once

#include <mutex>
#include <shared_mutex>
#include <utility>

#include "util/ThreadAnnotations.h"

namespace telk {

// A std::mutex that the analysis of locks knows as one. The wrappers keep the standard's names.
class CAPABILITY("mutex") Mutex {
public:
    void lock() ACQUIRE() { m_mutex.lock(); }
    void unlock() RELEASE() { m_mutex.unlock(); }
    bool try_lock() TRY_ACQUIRE(true) { return m_mutex.try_lock(); }

private:
    friend class ReturnedLock;
    friend class UniqueLock;

    std::mutex m_mutex;
};

// A hold on a mutex that a function takes and returns to its caller. The analysis cannot follow a lock through a
// return, so the function names its mutex with RETURN_CAPABILITY and the caller keeps the hold in a UniqueLock, where
// the analysis sees it:
//
//     ReturnedLock acquire_lock() RETURN_CAPABILITY(m_mutex);
//     const UniqueLock lock(token.acquire_lock());
class [[nodiscard]] CAPABILITY("mutex") ReturnedLock {
public:
    explicit ReturnedLock(Mutex& mutex) : m_lock(mutex.m_mutex) {}

private:
    friend class UniqueLock;

    std::unique_lock<std::mutex> m_lock;
};

// Holds a mutex for its lifetime.
class SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : m_mutex(mutex) { m_mutex.lock(); }
    ~MutexLock() RELEASE() { m_mutex.unlock(); }

    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& m_mutex;
};

// Holds a mutex until it is destroyed or unlocked, and lets a std::condition_variable wait on it.
class SCOPED_CAPABILITY UniqueLock {
public:
    explicit UniqueLock(Mutex& mutex) ACQUIRE(mutex) : m_lock(mutex.m_mutex) {}
    // Takes over a hold that the caller has.
    UniqueLock(Mutex& mutex, std::adopt_lock_t) REQUIRES(mutex) : m_lock(mutex.m_mutex, std::adopt_lock) {}
    // Takes over the hold that a function returned.
    explicit UniqueLock(ReturnedLock&& held) ACQUIRE(held) : m_lock(std::move(held.m_lock)) {}
    ~UniqueLock() RELEASE() {}

    UniqueLock(const UniqueLock&) = delete;
    UniqueLock& operator=(const UniqueLock&) = delete;

    void lock() ACQUIRE() { m_lock.lock(); }
    void unlock() RELEASE() { m_lock.unlock(); }

    // For a wait, which gives the mutex up and has it back on return. A predicate that reads guarded fields says that
    // it runs with the mutex held: [this]() REQUIRES(m_mutex) { ... }.
    std::unique_lock<std::mutex>& native() { return m_lock; }

private:
    std::unique_lock<std::mutex> m_lock;
};

// Takes over a hold that the caller has on a lock of another kind, a named mutex for one, and gives the lock back
// through its own release when the scope ends, however the scope ends. The release must not throw.
//
//     if (lock.AcquireLock()) {
//         const HeldLock<CNamedLock, &CNamedLock::ReleaseLock> held(lock);
template <typename Lock, auto Release>
class SCOPED_CAPABILITY HeldLock {
public:
    explicit HeldLock(Lock& lock) REQUIRES(lock) : m_lock(lock) {}
    ~HeldLock() RELEASE() { (m_lock.*Release)(); }

    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    Lock& m_lock;
};

// A std::shared_mutex that the analysis of locks knows as one.
class CAPABILITY("mutex") SharedMutex {
public:
    void lock() ACQUIRE() { m_mutex.lock(); }
    void unlock() RELEASE() { m_mutex.unlock(); }
    void lock_shared() ACQUIRE_SHARED() { m_mutex.lock_shared(); }
    void unlock_shared() RELEASE_SHARED() { m_mutex.unlock_shared(); }

private:
    std::shared_mutex m_mutex;
};

// Holds a shared mutex, alone, for its lifetime.
class SCOPED_CAPABILITY ExclusiveLock {
public:
    explicit ExclusiveLock(SharedMutex& mutex) ACQUIRE(mutex) : m_mutex(mutex) { m_mutex.lock(); }
    ~ExclusiveLock() RELEASE() { m_mutex.unlock(); }

    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    SharedMutex& m_mutex;
};

// Holds a shared mutex, beside other readers, for its lifetime.
class SCOPED_CAPABILITY SharedLock {
public:
    explicit SharedLock(SharedMutex& mutex) ACQUIRE_SHARED(mutex) : m_mutex(mutex) { m_mutex.lock_shared(); }
    ~SharedLock() RELEASE() { m_mutex.unlock_shared(); }

    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

private:
    SharedMutex& m_mutex;
};

}  // namespace telk
