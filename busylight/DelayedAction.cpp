/*
 * Waits out a delay on a separate thread, then runs the action unless a cancel came first. m_mutex
 * decides between the two: whichever flag is set first under it, m_cancelled or m_started, settles
 * whether the action runs.
 */
#include "busylight/DelayedAction.h"

#include <chrono>
#include <utility>

#include "util/ThreadChecks.h"

DelayedAction::DelayedAction(std::int32_t delayMs, std::function<void()> action)
    : m_action(std::move(action)), m_delayMs(delayMs), m_thread(&DelayedAction::ExecuteThread, this) {}

DelayedAction::~DelayedAction() {
    CancelAction();
    telk::UniqueLock lock(m_mutex);
    if (m_started && m_thread.joinable()) {
        // The action may be what destroys this object, and a thread cannot join itself. Once
        // detached, it is skipped by the join in CancelAndWait.
        m_thread.detach();
    }
    lock.unlock();
    CancelAndWait();
}

void DelayedAction::CancelAction() {
    const telk::MutexLock lock(m_mutex);
    m_cancelled = true;
    m_condition.notify_all();
}

void DelayedAction::CancelAndWait() {
    CancelAction();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void DelayedAction::ExecuteThread() {
    telk::MarkLibraryThread();
    telk::UniqueLock lock(m_mutex);
    if (!WaitForTimeout(lock)) {
        return;
    }
    m_started = true;
    // Moved to the thread's own stack to outlive the object.
    const auto action = std::exchange(m_action, nullptr);
    // From here on this object may be gone.
    lock.unlock();
    action();
}

bool DelayedAction::WaitForTimeout(telk::UniqueLock& lock) {
    return !m_condition.wait_for(lock.native(), std::chrono::milliseconds(m_delayMs),
                                 [this]() REQUIRES(m_mutex) { return m_cancelled; });
}
