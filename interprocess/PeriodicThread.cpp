#include "interprocess/PeriodicThread.h"

#include <utility>

namespace telk::interprocess {

void CPeriodicThread::Start(std::function<void()> body) {
    if (IsRunning()) {
        return;
    }
    const std::lock_guard lock(m_threadMutex);
    m_bStopThread = false;
    m_thread = std::thread(std::move(body));
}

void CPeriodicThread::Stop() {
    if (!IsRunning()) {
        return;
    }
    {
        const std::lock_guard lock(m_threadMutex);
        m_bStopThread = true;
    }
    m_threadCondition.notify_one();
    m_thread.join();
}

bool CPeriodicThread::WaitForNextPass() {
    std::unique_lock lock(m_threadMutex);
    return !m_threadCondition.wait_for(lock, m_period, [this] { return m_bStopThread; });
}

bool CPeriodicThread::IsStopRequested() const {
    const std::lock_guard lock(m_threadMutex);
    return m_bStopThread;
}

}  // namespace telk::interprocess
