#pragma once

#include <memory>

#include "busylight/BLController.h"
#include "ipc/SDKEventHandler.h"
#include "ipc/SecureIPCClient.h"
#include "sdk/frame/HostGates.h"
#include "wardline/headset/DeviceScanner.h"
#include "wardline/headset/HeadsetController.h"
#include "wardline/sessions/SessionManager.h"

namespace telk::callcontrol::sdk {

// The objects that one call-control interface keeps alive. They go together, under CTaskLock, in the reverse of this
// order: each before those that it refers to.
struct InterfaceParts {
    std::shared_ptr<CLoggerGate> m_pSharedLogger;  // For the objects that the interfaces of the process share.
    std::shared_ptr<CLoggerGate> m_pLogger;        // For this softphone's own.
    std::unique_ptr<CListenerGate> m_pListener;    // Empty for an interface without a listener.

    // In-process mode; shared.
    std::shared_ptr<telk_sdk::busylight::CBLController> m_pBusylightController;
    std::shared_ptr<wardline::CHeadsetController> m_pHSController;
    std::shared_ptr<wardline::CDeviceScanner> m_pDeviceScanner;
    std::shared_ptr<wardline::CSessionManager> m_pSessionMgr;

    // Companion mode; the client is shared.
    std::shared_ptr<telk_sdk::internal::secure_ipc_client::ISecureIPCClient> m_pIPCClient;
    std::shared_ptr<wardline::CSDKEventHandler> m_pSDKEventHandler;

    // The mode's handlers for this softphone.
    std::shared_ptr<wardline::IHeadsetEventListener> m_pHeadsetEventHandler;
    std::shared_ptr<ISoftphoneEventHandler> m_pSoftphoneEventHandler;
};

}  // namespace telk::callcontrol::sdk
