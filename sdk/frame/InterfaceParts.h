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
    std::shared_ptr<CLoggerGate> sharedLogger;  // For the objects that the interfaces of the process share.
    std::shared_ptr<CLoggerGate> logger;        // For this softphone's own.
    std::unique_ptr<CListenerGate> listener;    // Empty for an interface without a listener.

    // In-process mode; shared.
    std::shared_ptr<telk_sdk::busylight::CBLController> busylightController;
    std::shared_ptr<wardline::CHeadsetController> headsetController;
    std::shared_ptr<wardline::CDeviceScanner> deviceScanner;
    std::shared_ptr<wardline::CSessionManager> sessionManager;

    // Companion mode; the client is shared.
    std::shared_ptr<telk_sdk::internal::secure_ipc_client::ISecureIPCClient> ipcClient;
    std::shared_ptr<wardline::CSDKEventHandler> sdkEventHandler;

    // The mode's handlers for this softphone.
    std::shared_ptr<wardline::IHeadsetEventListener> headsetEventHandler;
    std::shared_ptr<ISoftphoneEventHandler> softphoneEventHandler;
};

}  // namespace telk::callcontrol::sdk
