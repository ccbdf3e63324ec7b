#pragma once

#include <memory>
#include <string>
#include <vector>

#include <telk/ICallControlInterface.h>
#include <telk/ILogger.h>
#include <telk/IPlatformInterface.h>
#include <telk/IPlatformListener.h>

namespace telk_sdk::busylight {
class IBLController;
}

namespace wardline {
class CHeadsetController;
}

namespace telk::callcontrol::sdk {

// The managing application's interface. It keeps the library running through a call-control interface of its own, and
// works on the two controllers directly, under CTaskLock.
class CPlatformInterface final : public IPlatformInterface {
public:
    // Null while any call-control interface exists, and so also while another platform interface does.
    static IPlatformInterface* CreatePlatformInterfaceInstance(ILogger& logger, IPlatformListener& listener);

    ~CPlatformInterface() override;

    CPlatformInterface(const CPlatformInterface&) = delete;
    CPlatformInterface& operator=(const CPlatformInterface&) = delete;

    std::shared_ptr<ITaskExecutor> GetTaskExecutor() const override;
    std::string GetApplicationState() const override;
    std::vector<DeviceInfo> GetConnectedHSList() const override;
    std::vector<DeviceInfo> GetConnectedBLList() const override;
    void SetBLCurrentSettings(const BLConfigValues& values) override;
    std::string GetBLPresenceState(std::string& softphoneName) const override;
    void NotifyDeviceUpgrade(DeviceUpgrade kind, bool inProgress, const std::string& deviceInstanceId) override;
    void SetDefaultSoftphone(const std::string& softphoneName) override;
    std::string GetActiveDevice(const std::string& softphoneName) const override;
    void UpdateAudioLink(bool on) override;

private:
    CPlatformInterface(ILogger& logger, IPlatformListener& listener);

    void ResetPlatformInterface();

    IPlatformListener* const m_pPlatformListener;
    const std::unique_ptr<ICallControlInterface> m_pCallControlInterface;
    std::shared_ptr<ILogger> m_pLogger;
    std::shared_ptr<telk_sdk::busylight::IBLController> m_pBusylightController;
    std::shared_ptr<wardline::CHeadsetController> m_pHSController;
};

}  // namespace telk::callcontrol::sdk
