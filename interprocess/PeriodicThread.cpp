/*
 * Runs the given body on a thread of its own and ends it through a flag, guarded by m_threadMutex,
 * that the body's waits watch.
 */
#include "interprocess/PeriodicThread.h"

#include <utility>

#include "util/ThreadChecks.h"

namespace telk::interprocess {

void CPeriodicThread::Start(std::function<void()> body) {
    if (IsRunning()) {
        return;
    }
    const telk::MutexLock lock(m_threadMutex);
    // Clears the flag that an earlier Stop() left set; otherwise the new body would end at its
    // first wait.
    m_bStopThread = false;
    m_thread = std::thread([body = std::move(body)] {
        MarkLibraryThread();
        body();
    });
}

void CPeriodicThread::Stop() {
    if (!IsRunning()) {
        return;
    }
    {
        const telk::MutexLock lock(m_threadMutex);
        m_bStopThread = true;
    }
    m_threadCondition.notify_one();
    // After the join IsRunning() is false, which lets Start() work again.
    m_thread.join();
}

bool CPeriodicThread::WaitForNextPass() {
    telk::UniqueLock lock(m_threadMutex);
    // wait_for() returns the flag: false after a full period, so the body gets true and makes
    // another pass.
    return !m_threadCondition.wait_for(lock.native(), m_period,
                                       [this]() REQUIRES(m_threadMutex) { return m_bStopThread; });
}

bool CPeriodicThread::IsStopRequested() const {
    const telk::MutexLock lock(m_threadMutex);
    return m_bStopThread;
}

}  // namespace telk::interprocess
