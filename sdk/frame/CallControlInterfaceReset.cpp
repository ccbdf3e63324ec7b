// Deleting an interface.
#include <future>
#include <utility>

#include "sdk/executor/TaskLock.h"
#include "sdk/frame/CallControlInterface.h"
#include "sdk/frame/InterfaceParts.h"

namespace telk::callcontrol::sdk {

CCallControlInterface::~CCallControlInterface() {
    Log(LogLevel::Debug, "CCallControlInterface destructor ");
    Close();
    Log(LogLevel::Info, "CallControlInterface dtor completed");
}

void CCallControlInterface::Close() {
    {
        const CTaskLock lock;
        Log(LogLevel::Debug, " Acquired mutex");
        Log(LogLevel::Info, "CCallControlInterface ResetSoftphone handler");
        if (m_pHandlerExecutor) {
            m_pHandlerExecutor->ResetSoftphoneHandler();
        }
        if (m_mode == OperatingMode::Companion) {
            Log(LogLevel::Info, "Adding task to reset IPC members");
        } else if (IsInProcess()) {
            Log(LogLevel::Info, IsSingleInstance() ? "Adding task to reset last remaining standalone members"
                                                   : "Adding task to reset adapter members");
        }
    }

    const auto logger = m_pParts->logger;
    const auto sharedLogger = m_pParts->sharedLogger;
    ExecuteResetTasks();
    logger->Close();
    if (m_bWasLast) {
        sharedLogger->Close();
    }

    Log(LogLevel::Info, "CCallControlInterface TaskExecutor reset");
    m_pExecutor.reset();
    Log(LogLevel::Info, "CCallControlInterface TaskExecutor reset is complete");
}

// Runs the teardown behind the reports that are already queued: on the spot when called from inside a callback, else on
// the task thread. It goes to this interface's own copy of the executor, which a host cannot take away.
void CCallControlInterface::ExecuteResetTasks() {
    const auto finished = std::make_shared<std::promise<void>>();
    const auto whenFinished = finished->get_future();

    Log(LogLevel::Debug, "Adding reset task");
    m_pExecutor->AddTaskToQueue(
        // This function does not return before the task has run, so `this` is safe.
        [this, finished] {
            TearDown();
            // The task may be running inline, in a callback that one of the parts made and has yet to return from.
            CTaskLock::WhenUnwound([parts = std::move(m_pParts), finished]() mutable {
                parts.reset();
                finished->set_value();
            });
        },
        true);
    if (!CTaskLock::IsHeld()) {
        Log(LogLevel::Debug, "Waiting for completion of task");
        whenFinished.wait();
    }
    Log(LogLevel::Debug, "Task completed");
}

void CCallControlInterface::TearDown() {
    // Decided only now: the tasks before this one may have created and deleted other interfaces.
    m_bWasLast = --m_numInstances == 0;

    if (m_mode == OperatingMode::Companion) {
        ResetSecureIPCClient();
    } else if (IsInProcess() && m_bWasLast) {
        ResetTELKSDKStandalone();
    } else if (IsInProcess()) {
        ResetTELKSDKAdapterInstance();
    }

    if (m_pParts->listener) {
        m_pParts->listener->Close();
    }
    if (m_bWasLast) {
        Log(LogLevel::Info, "CCallControlInterface TaskExecutor DestroyInstance");
        m_pExecutor->DestroyInstance();
        m_pSharedLogger->reset();
    }
}

// Calls no listener, so nothing can come between its steps.
void CCallControlInterface::ResetTELKSDKStandalone() const {
    const auto& parts = *m_pParts;
    Log(LogLevel::Info, "CCallControlInterface ResetTELKSDKStandalone");
    if (parts.deviceScanner) {
        Log(LogLevel::Info, "Stopping the Device Scanner");
        parts.deviceScanner->StopScanner();
        Log(LogLevel::Info, "Stopped the Device Scanner");
    }
    if (parts.sessionManager) {
        Log(LogLevel::Info, "Destroying session manager");
        parts.sessionManager->DestroyInstance();
        Log(LogLevel::Info, "Session manager destroyed");
    }
    if (parts.busylightController) {
        parts.busylightController->ResetBLController();
    }
    if (parts.headsetController) {
        Log(LogLevel::Info, "No softphones connected, resetting headset controller");
        parts.headsetController->ResetHeadsetController();
        Log(LogLevel::Info, "CCallControlInterface HSController reset completed");
    }
    Log(LogLevel::Info, "CCallControlInterface ResetTELKSDKStandalone completed");
    // Last, because it closes the devices, and the busylights had to be written first.
    if (parts.deviceScanner) {
        parts.deviceScanner->ResetDeviceScanner();
    }
}

void CCallControlInterface::ResetTELKSDKAdapterInstance() const {
    const auto& parts = *m_pParts;
    Log(LogLevel::Info, "CCallControlInterface ResetTELKSDKAdapterInstance");
    if (parts.sessionManager) {
        parts.sessionManager->RemoveEventHandlers(m_softphoneInfo.softphoneName, parts.softphoneEventHandler.get());
    }
    Log(LogLevel::Debug, "CCallControlInterface ResetTELKSDKAdapterInstance completed");
}

void CCallControlInterface::ResetSecureIPCClient() const {
    if (const auto& client = m_pParts->ipcClient) {
        Log(LogLevel::Debug, "[CCallControlInterface] ResetSecureIPCClientInstance-Start");
        client->Disconnect();
        client->DestroyClientInstance();
        Log(LogLevel::Debug, "[CCallControlInterface] ResetSecureIPCClientInstance completed");
    }
}

}  // namespace telk::callcontrol::sdk
