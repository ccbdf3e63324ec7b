/*
 * Lets a managing application watch and steer headsets and busylights through two controllers that
 * the whole process shares. Construction first starts a private call-control interface in forced
 * in-process mode, then fetches the controllers and registers the platform listener with both.
 * After that most methods just forward to a controller under CTaskLock. Teardown unregisters the
 * listener, resets what no other interface needs, and leaves the release of the controllers until
 * the calls in progress have unwound.
 */
#include "sdk/frame/PlatformInterface.h"

#include <utility>

#include "busylight/BLController.h"
#include "busylight/BLControllerTaskExecutor.h"
#include "busylight/BusyLightLogger.h"
#include "sdk/executor/TaskLock.h"
#include "sdk/frame/CallControlInterface.h"
#include "wardline/headset/HeadsetController.h"

namespace telk::callcontrol::sdk {

// The lock spans the test and the construction, so no other thread that takes CTaskLock can come
// between them.
IPlatformInterface* CPlatformInterface::CreatePlatformInterfaceInstance(ILogger& logger, IPlatformListener& listener) {
    const CTaskLock lock;
    if (CCallControlInterface::AnyInstanceExists()) {
        logger.WriteLog(LogLevel::Error,
                        "CreatePlatformInterfaceInstance() should be called first, before CreateCallControlInterface");
        return nullptr;
    }
    return new CPlatformInterface(logger, listener);
}

// Members are initialised in the order of their declaration, and m_pLogger is declared after
// m_pCallControlInterface: SharedLogger() is asked only once that interface has been built. Keep
// that order in the header.
CPlatformInterface::CPlatformInterface(ILogger& logger, IPlatformListener& listener)
    : m_pPlatformListener(&listener),
      m_pCallControlInterface(std::make_unique<CCallControlInterface>(
          SoftphoneInfoSt("TELK_SDK", "TELK", "1.0.0"), nullptr, logger, InterfaceOptions{.forceInProcess = true})),
      m_pLogger(CCallControlInterface::SharedLogger()) {
    if (const auto handler = m_pCallControlInterface->GetSoftphoneEventHandler()) {
        handler->SendActiveDeviceChanged(false, {});
    }
    m_pBusylightController = telk_sdk::busylight::CBLController::GetInstance(
        std::make_shared<CBusyLightLogger>(*m_pLogger), true,
        std::make_shared<telk_sdk::internal::bl_controller::CBLControllerTaskExecutor>());
    m_pBusylightController->AddPlatformListener(m_pPlatformListener);
    m_pHSController = wardline::CHeadsetController::CreateHeadsetControllerInstance(*m_pLogger);
    m_pHSController->AddPlatformListener(m_pPlatformListener);
}

// The members are still there while this body runs, so the private call-control interface exists
// when IsSingleInstance() is asked. It goes afterwards, when the lock taken in the reset has been
// released.
CPlatformInterface::~CPlatformInterface() {
    ResetPlatformInterface();
}

void CPlatformInterface::ResetPlatformInterface() {
    const CTaskLock lock;
    // In-process the other interfaces of the process use the same controllers, through a session manager and a scanner
    // that keep them: reset, they would never see a device again. The last interface resets them then.
    const bool othersNeedTheDevices =
        CCallControlInterface::IsInProcess() && !CCallControlInterface::IsSingleInstance();
    // With a softphone's interface still open in-process, the flag is true: the listener leaves
    // both controllers but ResetBLController() is skipped. With only the private interface left it
    // is false, and the busylights are reset too.
    m_pHSController->RemovePlatformListener(m_pPlatformListener, othersNeedTheDevices);
    m_pBusylightController->RemovePlatformListener();
    if (!othersNeedTheDevices) {
        m_pBusylightController->ResetBLController();
    }
    // The listener may be deleting this object from inside a call that one of the controllers made.
    CTaskLock::WhenUnwound([logger = m_pLogger, headsets = std::move(m_pHSController),
                            busylights = std::move(m_pBusylightController)]() mutable {
        // The two members were moved into this closure and are null from then on. The captured
        // logger is destroyed with the closure, after both resets, so it outlasts these references
        // to the controllers.
        headsets.reset();
        busylights.reset();
    });
}

std::shared_ptr<ITaskExecutor> CPlatformInterface::GetTaskExecutor() const {
    return CTaskExecutor::CreateInstance();
}

std::string CPlatformInterface::GetApplicationState() const {
    const CTaskLock lock;
    return m_pHSController->GetDeviceState();
}

std::vector<DeviceInfo> CPlatformInterface::GetConnectedHSList() const {
    const CTaskLock lock;
    m_pLogger->WriteLog(LogLevel::Info, "Connected Headset List");
    return m_pHSController->GetDeviceList();
}

std::vector<DeviceInfo> CPlatformInterface::GetConnectedBLList() const {
    m_pLogger->WriteLog(LogLevel::Info, "Connected Busylight List");
    return {};
}

void CPlatformInterface::SetBLCurrentSettings(const BLConfigValues& values) {
    const CTaskLock lock;
    m_pLogger->WriteLog(LogLevel::Info, "Set BusyLight Current Settings");
    m_pBusylightController->ProcessBLConfigurationSettings(values);
}

// The name travels on as a non-const reference, so the controller is able to change the caller's
// string.
std::string CPlatformInterface::GetBLPresenceState(std::string& softphoneName) const {
    const CTaskLock lock;
    m_pLogger->WriteLog(LogLevel::Info, "Get Busylight current state");
    return m_pBusylightController->GetBLPresenceState(softphoneName);
}

void CPlatformInterface::NotifyDeviceUpgrade(DeviceUpgrade kind, bool inProgress, const std::string& deviceInstanceId) {
    const CTaskLock lock;
    // The busylight controller calls the listener, which may delete this object.
    const auto logger = m_pLogger;
    const auto headsets = m_pHSController;

    logger->WriteLog(LogLevel::Info, "Process Device Upgrade Settings");
    // From here on only locals and parameters are used, since the members may be gone. The
    // busylight controller needs no local copy: a reset during this call passes it to WhenUnwound,
    // which keeps it until the call is over.
    m_pBusylightController->ProcessDeviceUpgrade(kind, inProgress);
    if (kind == DeviceUpgrade::HeadsetUpgrade) {
        logger->WriteLog(LogLevel::Info, "Process HS upgrade: " + deviceInstanceId);
        headsets->SetDeviceUpdate(inProgress, deviceInstanceId);
    }
}

// Both controllers get the name under one lock, so no other holder of CTaskLock finds them with
// different defaults.
void CPlatformInterface::SetDefaultSoftphone(const std::string& softphoneName) {
    const CTaskLock lock;
    m_pLogger->WriteLog(LogLevel::Info, "New Default Softphone" + softphoneName);
    m_pHSController->SetDefaultSoftphone(softphoneName);
    m_pBusylightController->SetDefaultSoftphone(softphoneName);
}

// The returned string is built before the lock is released, as locals are destroyed after the
// return value is made.
std::string CPlatformInterface::GetActiveDevice(const std::string& softphoneName) const {
    const CTaskLock lock;
    return m_pHSController->GetActiveDevice(softphoneName);
}

void CPlatformInterface::UpdateAudioLink(bool on) {
    const CTaskLock lock;
    m_pLogger->WriteLog(LogLevel::Info, "In UpdateAudioLink");
    m_pHSController->SetAudioLink(on);
}

}  // namespace telk::callcontrol::sdk
