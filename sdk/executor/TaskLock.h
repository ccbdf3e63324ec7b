#pragma once

#include <functional>

#include "util/ThreadAnnotations.h"
#include "util/ThreadChecks.h"

namespace telk::callcontrol::sdk {

// The task lock as the analysis of locks names it: GUARDED_BY(kTaskLock), REQUIRES(kTaskLock).
struct CAPABILITY("mutex") CTaskLockCapability {};
inline constexpr CTaskLockCapability kTaskLock{};

// A hold on the one lock that guards the sessions, the controllers and all else that tasks touch.
//
// The task thread holds it while a task runs; a host's thread holds it to create an interface or to run a platform
// operation. It is recursive, because a listener may do either. It comes before every other lock of the library, and
// the library's other threads never take it, so its holder may join them. A debug build stops a thread that the
// library marked as its own (MarkLibraryThread) when it tries.
class SCOPED_CAPABILITY CTaskLock {
public:
    CTaskLock() ACQUIRE(kTaskLock);
    ~CTaskLock() RELEASE();

    CTaskLock(const CTaskLock&) = delete;
    CTaskLock& operator=(const CTaskLock&) = delete;

    // Whether the calling thread holds the lock.
    static bool IsHeld();

    // For an operation that its caller runs under the lock: a debug build stops the process here if the calling
    // thread does not hold it.
    static void AssertHeld() ASSERT_CAPABILITY(kTaskLock) {
#if TELK_THREAD_CHECKS
        if (!IsHeld()) {
            FailThreadCheck("this operation runs under the task lock, and the calling thread does not hold it");
        }
#endif
    }

    // Runs the action, and then destroys it, when the calling thread's outermost hold ends: the first moment at which
    // no operation of the library is under way further up its stack.
    static void WhenUnwound(std::function<void()> action) REQUIRES(kTaskLock);
};

}  // namespace telk::callcontrol::sdk
