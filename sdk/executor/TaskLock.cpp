#include "sdk/executor/TaskLock.h"

#include <utility>
#include <vector>

#include "util/Mutex.h"
#include "util/NoDestructor.h"

namespace telk::callcontrol::sdk {
namespace {

NoDestructor<Mutex> g_mutex;
NoDestructor<std::vector<std::function<void()>>> g_whenUnwound GUARDED_BY(kTaskLock);
thread_local int t_holds = 0;

}  // namespace

// The lock is recursive: only the outermost hold takes the mutex, which the analysis cannot follow.
CTaskLock::CTaskLock() NO_THREAD_SAFETY_ANALYSIS {
    if (IsLibraryThread()) {
        FailThreadCheck("a thread of the library takes the task lock, whose holder may be joining it");
    }
    if (t_holds == 0) {
        g_mutex->lock();
    }
    ++t_holds;
}

// As the constructor: only the outermost hold gives the mutex up.
CTaskLock::~CTaskLock() NO_THREAD_SAFETY_ANALYSIS {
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
    AssertHeld();
    g_whenUnwound->push_back(std::move(action));
}

}  // namespace telk::callcontrol::sdk
