#pragma once

#include <functional>

namespace telk::callcontrol::sdk {

// A hold on the one lock that guards the sessions, the controllers and all else that tasks touch.
//
// The task thread holds it while a task runs; a host's thread holds it to create an interface or to run a platform
// operation. It is recursive, because a listener may do either. It comes before every other lock of the library, and
// the library's other threads never take it, so its holder may join them.
class CTaskLock {
public:
    CTaskLock();
    ~CTaskLock();

    CTaskLock(const CTaskLock&) = delete;
    CTaskLock& operator=(const CTaskLock&) = delete;

    // Whether the calling thread holds the lock.
    static bool IsHeld();

    // Runs the action, and then destroys it, when the calling thread's outermost hold ends: the first moment at which
    // no operation of the library is under way further up its stack. The caller holds the lock.
    static void WhenUnwound(std::function<void()> action);
};

}  // namespace telk::callcontrol::sdk
