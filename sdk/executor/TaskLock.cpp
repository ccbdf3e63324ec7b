#include "sdk/executor/TaskLock.h"

#include <mutex>
#include <utility>
#include <vector>

#include "util/NoDestructor.h"

namespace telk::callcontrol::sdk {
namespace {

NoDestructor<std::mutex> g_mutex;
NoDestructor<std::vector<std::function<void()>>> g_whenUnwound;  // Guarded by g_mutex.
thread_local int t_holds = 0;

}  // namespace

CTaskLock::CTaskLock() {
    if (t_holds == 0) {
        g_mutex->lock();
    }
    ++t_holds;
}

CTaskLock::~CTaskLock() {
    while (t_holds == 1 && !g_whenUnwound->empty()) {
        for (auto& action : std::exchange(*g_whenUnwound, {})) {
            std::exchange(action, nullptr)();
        }
    }
    if (--t_holds == 0) {
        g_mutex->unlock();
    }
}

bool CTaskLock::IsHeld() {
    return t_holds > 0;
}

void CTaskLock::WhenUnwound(std::function<void()> action) {
    g_whenUnwound->push_back(std::move(action));
}

}  // namespace telk::callcontrol::sdk
