// The controller's life, and its listener.
#include "busylight/BLController.h"

#include <utility>

#include "sdk/executor/TaskLock.h"

namespace telk_sdk::busylight {

// Guards only the static pointer; the controller's own state is under the task lock. Where both
// are needed, the task lock is taken first, and any new code must keep that order.
telk::NoDestructor<telk::Mutex> CBLController::m_instanceMutex;
telk::NoDestructor<std::shared_ptr<CBLController>> CBLController::m_pBLController;

std::shared_ptr<CBLController> CBLController::GetInstance(std::shared_ptr<IBusyLightLogger> logger,
                                                          bool forceStandalone,
                                                          std::shared_ptr<ITaskQueue> taskExecutor) {
    sdk::CTaskLock::AssertHeld();
    const telk::MutexLock lock(*m_instanceMutex);
    if (!*m_pBLController) {
        std::shared_ptr<CBLController> controller(
            new CBLController(std::move(logger), !forceStandalone, std::move(taskExecutor)));
        // Not in the constructor: the table thread needs a weak pointer to the controller.
        if (controller->m_bUseSharedMemory) {
            controller->OpenSharedTable();
        }
        *m_pBLController = std::move(controller);
    }
    return *m_pBLController;
}

std::shared_ptr<CBLController> CBLController::CurrentInstance() {
    sdk::CTaskLock::AssertHeld();
    const telk::MutexLock lock(*m_instanceMutex);
    return *m_pBLController;
}

CBLController::CBLController(std::shared_ptr<IBusyLightLogger> logger, bool useSharedMemory,
                             std::shared_ptr<ITaskQueue> taskExecutor)
    : m_pLogger(std::move(logger)), m_pTaskExecutor(std::move(taskExecutor)), m_bUseSharedMemory(useSharedMemory) {
    InitializeBLSettings();
}

CBLController::~CBLController() {
    StopThreads();
}

// Works once per controller: the flag is set before anything else, so a repeated or nested call
// returns at once.
void CBLController::ResetBLController() {
    sdk::CTaskLock::AssertHeld();
    if (m_bReset) {
        return;
    }
    Log(LogLevel::Info, "[ResetBLController]Reset Busylight Instance");
    m_bReset = true;
    m_strFinalState.clear();
    m_bRingtonePreview = false;
    m_bSoftphoneIntegration = true;

    Log(LogLevel::Info,
        "Set busylight to offline when there is no softphone loggedIn: " + std::to_string(m_mapBLStateInfo.size()));
    // Has to come before StopThreads, which empties the map. In shared mode the map also holds
    // softphones of other processes, so the busylights go dark only when none of those is left
    // either.
    if (m_mapBLStateInfo.empty()) {
        SetBLDevice(kOfflineState);
    } else if (!m_bUseSharedMemory) {
        for (const auto& [name, record] : m_mapBLStateInfo) {
            Log(LogLevel::Warning, "[ResetBLController] Softphone not loggedOut: " + name);
        }
    }
    StopThreads();

    // Goes after the lock, since it may be the last reference.
    std::shared_ptr<CBLController> released;
    // Locals are destroyed in reverse order, so the mutex is unlocked before `released` lets go of
    // the controller. The comparison leaves the pointer alone if it names another controller.
    const telk::MutexLock lock(*m_instanceMutex);
    if (m_pBLController->get() == this) {
        released.swap(*m_pBLController);
    }
}

// The timers go with their records.
void CBLController::StopThreads() {
    m_pBLSharedMem.reset();
    m_mapBLStateInfo.clear();
}

// The task holds only a weak pointer, so a queued task does not prolong the controller's life,
// while a running one keeps it alive until it returns.
void CBLController::QueueTask(std::function<void(CBLController&)> task) {
    m_pTaskExecutor->AddTask([controller = weak_from_this(), task = std::move(task)] {
        if (const auto alive = controller.lock()) {
            task(*alive);
        }
    });
}

// There is one slot: a second listener replaces the first, and null leaves the present one in
// place. The pointer is not owned, so the listener must be removed before it is destroyed.
void CBLController::AddPlatformListener(sdk::IPlatformListener* listener) {
    sdk::CTaskLock::AssertHeld();
    if (listener == nullptr) {
        Log(LogLevel::Error, "[AddPlatformListener]Invalid Platform Listener");
        return;
    }
    Log(LogLevel::Info, "[AddPlatformListener]Add Platform Listener");
    m_pPlatformListener = listener;
}

void CBLController::RemovePlatformListener() {
    sdk::CTaskLock::AssertHeld();
    Log(LogLevel::Info, m_pPlatformListener != nullptr
                            ? "[RemovePlatformListener] Remove Platform Listener"
                            : "[RemovePlatformListener] Attempte to remove invalid Platform Listener");
    m_pPlatformListener = nullptr;
}

}  // namespace telk_sdk::busylight
