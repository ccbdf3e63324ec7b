// Deleting an interface.
#include <algorithm>
#include <future>
#include <utility>

#include "sdk/executor/TaskLock.h"
#include "sdk/frame/CallControlInterface.h"
#include "sdk/frame/InterfaceParts.h"

namespace telk::callcontrol::sdk {

// NOLINTNEXTLINE(bugprone-exception-escape): the teardown throws only when memory runs out.
CCallControlInterface::~CCallControlInterface() {
    Log(LogLevel::Debug, "CCallControlInterface destructor ");
    Close();
    Log(LogLevel::Info, "CallControlInterface dtor completed");
}

void CCallControlInterface::Close() {
    // Kept to the end: the loggers, so that the lines of the tasks that run meanwhile still reach the host, and the
    // scanner for its reset.
    const auto logger = m_pParts->m_pLogger;
    const auto sharedLogger = m_pParts->m_pSharedLogger;
    const auto scanner = m_pParts->m_pDeviceScanner;
    OperatingMode mode = OperatingMode::Unsupported;
    {
        const CTaskLock lock;
        mode = m_mode;
        Log(LogLevel::Debug, " Acquired mutex");
        Log(LogLevel::Info, "CCallControlInterface ResetSoftphone handler");
        if (m_pHandlerExecutor) {
            m_pHandlerExecutor->ResetSoftphoneHandler();
        }
        if (mode == OperatingMode::Companion) {
            Log(LogLevel::Info, "Adding task to reset IPC members");
        } else if (mode == OperatingMode::InProcess) {
            Log(LogLevel::Info, IsSingleInstance() ? "Adding task to reset last remaining standalone members"
                                                   : "Adding task to reset adapter members");
        } else {
            // Nothing was built that a task would have to take down.
            TearDown();
        }
    }
    if (mode != OperatingMode::Unsupported) {
        ExecuteResetTasks();
    }

    if (m_bWasLast) {
        const CTaskLock lock;
        // An interface made since the teardown uses the executor.
        if (!AnyInstanceExists()) {
            Log(LogLevel::Info, "CCallControlInterface TaskExecutor DestroyInstance");
            m_pExecutor->DestroyInstance();
        }
    }
    Log(LogLevel::Info, "CCallControlInterface TaskExecutor reset");
    m_pExecutor.reset();
    Log(LogLevel::Info, "CCallControlInterface TaskExecutor reset is complete");
    if (m_bWasLast && scanner) {
        const CTaskLock lock;
        scanner->ResetDeviceScanner();
    }
    logger->Close();
    if (m_bWasLast) {
        sharedLogger->Close();
    }
}

// Runs the teardown behind the reports that are already queued: on the spot when called from inside a callback, else on
// the task thread. It goes to this interface's own copy of the executor, which a host cannot take away.
void CCallControlInterface::ExecuteResetTasks() {
    const auto finished = std::make_shared<std::promise<void>>();
    const auto whenFinished = finished->get_future();

    Log(LogLevel::Debug, "Adding reset task");
    m_pExecutor->AddTeardownTask(
        // This function does not return before the task has run, so `this` is safe.
        [this, finished] {
            CTaskLock::AssertHeld();
            TearDown();
            CTaskLock::WhenUnwound([finished] { finished->set_value(); });
        });
    if (!CTaskLock::IsHeld()) {
        Log(LogLevel::Debug, "Waiting for completion of task");
        whenFinished.wait();
    }
    Log(LogLevel::Debug, "Task completed");
}

void CCallControlInterface::TearDown() {
    // Decided only now: the tasks before this one may have created and deleted other interfaces.
    if (m_numInstances >= 1) {
        --m_numInstances;
    } else {
        Log(LogLevel::Error, "Unexpected value for n_numInstances : " + std::to_string(m_numInstances));
    }
    m_bWasLast = m_numInstances == 0;

    if (m_mode == OperatingMode::Companion) {
        ResetSecureIPCClient();
    } else if (IsInProcess() && m_bWasLast) {
        ResetTELKSDKStandalone();
    } else if (IsInProcess()) {
        ResetTELKSDKAdapterInstance();
    }

    if (const auto mine = std::find(m_liveLoggers->begin(), m_liveLoggers->end(), &m_logger);
        mine != m_liveLoggers->end()) {
        m_liveLoggers->erase(mine);
    }
    if (*m_pSharedLogger && !m_liveLoggers->empty()) {
        (*m_pSharedLogger)->Redirect(*m_liveLoggers->front());
    }
    if (m_pParts->m_pListener) {
        m_pParts->m_pListener->Close();
    }
    if (m_bWasLast) {
        m_pSharedLogger->reset();
    }
    // This may be running inline, in a callback that one of the parts made and has yet to return from.
    CTaskLock::WhenUnwound([parts = std::move(m_pParts)]() mutable { parts.reset(); });
}

// Calls no listener, so nothing can come between its steps.
void CCallControlInterface::ResetTELKSDKStandalone() const {
    const auto& parts = *m_pParts;
    Log(LogLevel::Info, "CCallControlInterface ResetTELKSDKStandalone");
    if (parts.m_pDeviceScanner) {
        Log(LogLevel::Info, "Stopping the Device Scanner");
        parts.m_pDeviceScanner->StopScanner();
        Log(LogLevel::Info, "Stopped the Device Scanner");
    }
    if (parts.m_pSessionMgr) {
        Log(LogLevel::Info, "Destroying session manager");
        parts.m_pSessionMgr->DestroyInstance();
        Log(LogLevel::Info, "Session manager destroyed");
    }
    if (parts.m_pBusylightController) {
        parts.m_pBusylightController->ResetBLController();
    }
    if (parts.m_pHSController) {
        Log(LogLevel::Info, "No softphones connected, resetting headset controller");
        parts.m_pHSController->ResetHeadsetController();
        Log(LogLevel::Info, "CCallControlInterface HSController reset completed");
    }
    // A softphone made while a platform interface was being deleted, after that had let the controllers go and before
    // its own interface went, made controllers of its own. They write to the shared logger, which goes with this
    // interface, so they go now too.
    if (const auto later = telk_sdk::busylight::CBLController::CurrentInstance()) {
        later->ResetBLController();
    }
    if (const auto later = wardline::CHeadsetController::CurrentInstance()) {
        later->ResetHeadsetController();
    }
    Log(LogLevel::Info, "CCallControlInterface ResetTELKSDKStandalone completed");
    // Last, because it closes the devices, and the busylights had to be written first.
    if (parts.m_pDeviceScanner) {
        parts.m_pDeviceScanner->EndDeviceTracking();
    }
}

void CCallControlInterface::ResetTELKSDKAdapterInstance() const {
    Log(LogLevel::Info, "CCallControlInterface ResetTELKSDKAdapterInstance");
    RemoveSession();
    Log(LogLevel::Debug, "CCallControlInterface ResetTELKSDKAdapterInstance completed");
}

void CCallControlInterface::ResetTELKSDKAdapterInstanceNoWait() const {
    const CTaskLock lock;
    // The listener hears of the logout, and may delete this object.
    const auto logger = m_pParts->m_pLogger;
    logger->WriteLog(LogLevel::Info, "CCallControlInterface ResetTELKSDKAdapterInstanceNoWait");
    RemoveSession();
    logger->WriteLog(LogLevel::Debug, "CCallControlInterface ResetTELKSDKAdapterInstanceNoWait completed");
}

void CCallControlInterface::RemoveSession() const {
    if (const auto& sessions = m_pParts->m_pSessionMgr) {
        const auto name = m_softphoneInfo.softphoneName;  // A copy, for this object may go before the call returns.
        sessions->RemoveEventHandlers(name, m_pParts->m_pSoftphoneEventHandler.get());
    }
}

void CCallControlInterface::ResetSecureIPCClient() const {
    if (const auto& client = m_pParts->m_pIPCClient) {
        Log(LogLevel::Debug, "[CCallControlInterface] ResetSecureIPCClientInstance-Start");
        client->Disconnect();
        client->DestroyClientInstance();
        Log(LogLevel::Debug, "[CCallControlInterface] ResetSecureIPCClientInstance completed");
    }
}

}  // namespace telk::callcontrol::sdk
