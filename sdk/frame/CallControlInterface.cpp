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

// A count of 0 makes the next interface the first, which sets up the shared logger. The teardown
// that brings the count back to 0 drops that logger but leaves m_mode as it was.
int CCallControlInterface::m_numInstances = 0;
OperatingMode CCallControlInterface::m_mode = OperatingMode::InProcess;
NoDestructor<std::shared_ptr<CLoggerGate>> CCallControlInterface::m_pSharedLogger;
NoDestructor<std::deque<ILogger*>> CCallControlInterface::m_liveLoggers;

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

    // This interface is not counted yet, so the test asks about others. If the first one is forced
    // in process and no probe has ever run, m_mode is still InProcess, and a second one made
    // beside it uses that mode without probing, whatever its own options say.
    if (!AnyInstanceExists()) {
        if (!options.forceInProcess) {
            Log(LogLevel::Debug, "First instance of call control interface");
            m_mode = GetSDKConnectInfo(logger);
        }
        *m_pSharedLogger = std::make_shared<CLoggerGate>(logger);
    }
    m_pParts->m_pSharedLogger = *m_pSharedLogger;
    m_pParts->m_pLogger = std::make_shared<CLoggerGate>(logger);
    if (listener) {
        m_pParts->m_pListener = std::make_unique<CListenerGate>(*listener);
    }
    // Needed before Build, since Close uses m_pExecutor without a null check.
    m_pExecutor = CTaskExecutor::CreateInstance();
    Log(LogLevel::Debug, "CCallControlInterface constructor: pTaskExecutor " + AddressText(m_pExecutor.get()));

    // The count and the logger list change together and before Build, because TearDown undoes both
    // even when Build fails halfway.
    ++m_numInstances;
    m_liveLoggers->push_back(&m_logger);
    // The task lock is still held in the handler, so Close runs the teardown on this thread;
    // waiting for the task thread would deadlock, as it needs the same lock. The reset steps skip
    // parts that are null, so a half-built interface can be taken down.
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
            // Wrapping a null handler still gives the host an object from
            // GetSoftphoneEventHandler. This mode builds no shared parts, so Close tears down
            // directly instead of queueing a task.
            m_pHandlerExecutor = std::make_shared<wardline::CSoftphoneEventHandlerExecutor>(nullptr);
            Log(LogLevel::Info,
                "[CCallControlInterface] Installed SDK version is less than supported version. Hence the call control is not supported.");
            if (m_pParts->m_pListener && !options.telephonyPage) {
                m_pParts->m_pListener->OnLoginStatusChanged(LoginStatus::NotSupported);
            }
            break;
    }
}

// Builds in order of dependency: the controllers, the session manager that takes both, this
// interface's handlers, then the scanner. Objects that interfaces share get the shared logger,
// which is redirected when its host's interface goes; the handlers and the sequencer get this
// interface's own.
void CCallControlInterface::ExecuteTELKSDKStandalone(const InterfaceOptions& options) {
    using namespace wardline;
    auto& parts = *m_pParts;
    auto* listener = parts.m_pListener.get();

    parts.m_pBusylightController = telk_sdk::busylight::CBLController::GetInstance(
        std::make_shared<CBusyLightLogger>(*parts.m_pSharedLogger), options.forceInProcess,
        std::make_shared<telk_sdk::internal::bl_controller::CBLControllerTaskExecutor>());
    parts.m_pHSController = CHeadsetController::CreateHeadsetControllerInstance(*parts.m_pSharedLogger);
    parts.m_pSessionMgr =
        CSessionManager::CreateInstance(*parts.m_pSharedLogger, parts.m_pHSController, parts.m_pBusylightController);

    // The softphone and headset handlers must receive the same context and the same sequencer,
    // which is null when the option is off.
    const auto callContext = std::make_shared<CCallContext>();
    const auto sequencer =
        options.sequenceHeadsetEvents ? std::make_shared<CCallEventSequencer>(*parts.m_pLogger) : nullptr;
    parts.m_pSoftphoneEventHandler = std::make_shared<CSoftphoneEventHandler>(
        callContext, *parts.m_pLogger, sequencer, parts.m_pHSController, parts.m_pBusylightController, listener,
        *parts.m_pSessionMgr, m_softphoneInfo);
    // Without a listener there is no headset handler, and SetEventHandlers below receives a null
    // one.
    if (listener) {
        parts.m_pHeadsetEventHandler = std::make_shared<CHeadsetEventHandler>(callContext, *parts.m_pLogger, sequencer,
                                                                              listener, parts.m_pHSController);
    }
    m_pHandlerExecutor = std::make_shared<CSoftphoneEventHandlerExecutor>(parts.m_pSoftphoneEventHandler);
    // RemoveSession later identifies this registration by the softphone's name and the same
    // handler pointer.
    parts.m_pSessionMgr->SetEventHandlers(parts.m_pSoftphoneEventHandler, parts.m_pHeadsetEventHandler, listener,
                                          m_softphoneInfo, options.telephonyPage);

    parts.m_pDeviceScanner = CDeviceScanner::CreateDeviceScanner(*parts.m_pSharedLogger, parts.m_pHSController,
                                                                 parts.m_pBusylightController, options.verbose);
    // The constructor has already counted this interface, so 1 means it is alone: the first starts
    // the scanner, while a second sees 2 and leaves it as it is. The last teardown stops it.
    if (IsSingleInstance()) {
        parts.m_pDeviceScanner->StartScanner();
    }
}

void CCallControlInterface::ExecuteSecureIPCClient() {
    using namespace telk_sdk::internal;
    auto& parts = *m_pParts;

    parts.m_pSDKEventHandler = std::make_shared<wardline::CSDKEventHandler>(*parts.m_pLogger, parts.m_pListener.get());
    parts.m_pIPCClient = secure_ipc_client::CSecureIPCClient::GetInstance(
        parts.m_pSDKEventHandler, std::make_shared<secure_ipc::CSecureIPCLogger>(*parts.m_pSharedLogger),
        std::make_shared<secure_ipc::CSecureIPCTaskExecutor>());
    // After a failed connection m_pHandlerExecutor stays null, and so does the result of
    // GetSoftphoneEventHandler. m_pIPCClient is already stored, so the teardown still disconnects
    // and destroys it.
    if (!parts.m_pIPCClient->Connect()) {
        return;
    }

    const auto handler = std::make_shared<wardline::CSoftphoneEventHandlerSDK>(
        parts.m_pIPCClient, *parts.m_pLogger, parts.m_pListener.get(), m_softphoneInfo);
    parts.m_pSoftphoneEventHandler = handler;
    // Both callbacks hold a shared reference to the handler, so it lives at least as long as they
    // are stored. They must be called under the task lock.
    parts.m_pSDKEventHandler->SetSdkConnectionStatusCallBack(
        [handler](bool connected) REQUIRES(kTaskLock) { handler->SetSdkConnectionStatus(connected); });
    parts.m_pSDKEventHandler->SetSdkLoginStatusCallBack(
        [handler](bool loggedIn) REQUIRES(kTaskLock) { handler->SetSdkLoginStatus(loggedIn); });
    m_pHandlerExecutor = std::make_shared<wardline::CSoftphoneEventHandlerExecutor>(handler);
}

}  // namespace telk::callcontrol::sdk
