// Building an interface.
#include "sdk/frame/CallControlInterface.h"

#include <utility>

#include "busylight/BLControllerTaskExecutor.h"
#include "busylight/BusyLightLogger.h"
#include "ipc/SecureIPCLogger.h"
#include "ipc/SecureIPCTaskExecutor.h"
#include "ipc/SoftphoneEventHandlerSDK.h"
#include "sdk/executor/TaskLock.h"
#include "sdk/frame/InterfaceParts.h"
#include "sdk/logging/LogText.h"
#include "wardline/headset/CallEventSequencer.h"
#include "wardline/headset/HeadsetEventHandler.h"
#include "wardline/sessions/Product.h"
#include "wardline/sessions/SoftphoneEventHandler.h"
#include "wardline/sessions/SoftphoneEventHandlerExecutor.h"

namespace telk::callcontrol::sdk {

int CCallControlInterface::m_numInstances = 0;
OperatingMode CCallControlInterface::m_mode = OperatingMode::InProcess;
NoDestructor<std::shared_ptr<CLoggerGate>> CCallControlInterface::m_pSharedLogger;

CCallControlInterface::CCallControlInterface(SoftphoneInfoSt softphoneInfo, ICallControlListener* listener,
                                             ILogger& logger, const InterfaceOptions& options)
    : m_softphoneInfo(std::move(softphoneInfo)), m_logger(logger), m_pParts(std::make_shared<InterfaceParts>()) {
    const CTaskLock lock;
    const auto constructing = "CCallControlInterface constructor: " + AddressText(this);
    Log(LogLevel::Debug, constructing);
    if (options.forceInProcess) {
        Log(LogLevel::Debug, "f_bForceTelkStandalone status: true");
    }
    if (options.sequenceHeadsetEvents) {
        Log(LogLevel::Debug, "f_bSequenceHeadsetEvents status: true");
    }
    Log(LogLevel::Debug, constructing + " Acquired mutex");

    if (!AnyInstanceExists()) {
        if (!options.forceInProcess) {
            Log(LogLevel::Debug, "First instance of call control interface");
            m_mode = GetSDKConnectInfo(logger);
        }
        *m_pSharedLogger = std::make_shared<CLoggerGate>(logger);
    }
    m_pParts->sharedLogger = *m_pSharedLogger;
    m_pParts->logger = std::make_shared<CLoggerGate>(logger);
    if (listener) {
        m_pParts->listener = std::make_unique<CListenerGate>(*listener);
    }
    m_pExecutor = CTaskExecutor::CreateInstance();
    Log(LogLevel::Debug, "CCallControlInterface constructor: pTaskExecutor " + AddressText(m_pExecutor.get()));

    ++m_numInstances;
    try {
        Build(options);
    } catch (...) {
        // Out of memory or threads. No destructor will run, and the shared objects must not count this interface.
        Close();
        throw;
    }
}

std::string CCallControlInterface::GetVersion() const {
    return wardline::kProductVersion;
}

void CCallControlInterface::Build(const InterfaceOptions& options) {
    switch (m_mode) {
        case OperatingMode::InProcess:
            Log(LogLevel::Info, "Connected to standalone Telk");
            ExecuteTELKSDKStandalone(options);
            break;
        case OperatingMode::Companion:
            Log(LogLevel::Info, "Supported version of SDK is installed");
            ExecuteSecureIPCClient();
            break;
        case OperatingMode::Unsupported:
            m_pHandlerExecutor = std::make_shared<wardline::CSoftphoneEventHandlerExecutor>(nullptr);
            Log(LogLevel::Info,
                "[CCallControlInterface] Installed SDK version is less than supported version. Hence the call control is not supported.");
            if (m_pParts->listener && !options.telephonyPage) {
                m_pParts->listener->OnLoginStatusChanged(LoginStatus::NotSupported);
            }
            break;
    }
}

void CCallControlInterface::ExecuteTELKSDKStandalone(const InterfaceOptions& options) {
    using namespace wardline;
    auto& parts = *m_pParts;
    auto* listener = parts.listener.get();

    parts.busylightController = telk_sdk::busylight::CBLController::GetInstance(
        std::make_shared<CBusyLightLogger>(*parts.sharedLogger), options.forceInProcess,
        std::make_shared<telk_sdk::internal::bl_controller::CBLControllerTaskExecutor>());
    parts.headsetController = CHeadsetController::CreateHeadsetControllerInstance(*parts.sharedLogger);
    parts.sessionManager =
        CSessionManager::CreateInstance(*parts.sharedLogger, parts.headsetController, parts.busylightController);

    const auto callContext = std::make_shared<CCallContext>();
    const auto sequencer =
        options.sequenceHeadsetEvents ? std::make_shared<CCallEventSequencer>(*parts.logger) : nullptr;
    parts.softphoneEventHandler = std::make_shared<CSoftphoneEventHandler>(
        callContext, *parts.logger, sequencer, parts.headsetController, parts.busylightController, listener,
        *parts.sessionManager, m_softphoneInfo);
    if (listener) {
        parts.headsetEventHandler = std::make_shared<CHeadsetEventHandler>(callContext, *parts.logger, sequencer,
                                                                           listener, parts.headsetController);
    }
    m_pHandlerExecutor = std::make_shared<CSoftphoneEventHandlerExecutor>(parts.softphoneEventHandler);
    parts.sessionManager->SetEventHandlers(parts.softphoneEventHandler, parts.headsetEventHandler, listener,
                                           m_softphoneInfo, options.telephonyPage);

    parts.deviceScanner = CDeviceScanner::CreateDeviceScanner(*parts.sharedLogger, parts.headsetController,
                                                              parts.busylightController, options.verbose);
    if (IsSingleInstance()) {
        parts.deviceScanner->StartScanner();
    }
}

void CCallControlInterface::ExecuteSecureIPCClient() {
    using namespace telk_sdk::internal;
    auto& parts = *m_pParts;

    parts.sdkEventHandler = std::make_shared<wardline::CSDKEventHandler>(*parts.logger, parts.listener.get());
    parts.ipcClient = secure_ipc_client::CSecureIPCClient::GetInstance(
        parts.sdkEventHandler, std::make_shared<secure_ipc::CSecureIPCLogger>(*parts.sharedLogger),
        std::make_shared<secure_ipc::CSecureIPCTaskExecutor>());
    if (!parts.ipcClient->Connect()) {
        return;
    }

    const auto handler = std::make_shared<wardline::CSoftphoneEventHandlerSDK>(parts.ipcClient, *parts.logger,
                                                                               parts.listener.get(), m_softphoneInfo);
    parts.softphoneEventHandler = handler;
    parts.sdkEventHandler->SetSdkConnectionStatusCallBack(
        [handler](bool connected) { handler->SetSdkConnectionStatus(connected); });
    parts.sdkEventHandler->SetSdkLoginStatusCallBack(
        [handler](bool loggedIn) { handler->SetSdkLoginStatus(loggedIn); });
    m_pHandlerExecutor = std::make_shared<wardline::CSoftphoneEventHandlerExecutor>(handler);
}

}  // namespace telk::callcontrol::sdk
