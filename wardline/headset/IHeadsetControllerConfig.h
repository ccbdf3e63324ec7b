#pragma once

#include <string>
#include <vector>

#include <telk/IPlatformListener.h>

#include "sdk/executor/TaskLock.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

// The headset controller as the platform interface uses it. Called under CTaskLock.
class IHeadsetControllerConfig {
public:
    virtual ~IHeadsetControllerConfig() = default;

    // There is one listener at a time. A new one hears of the connected headsets at once.
    virtual void AddPlatformListener(sdk::IPlatformListener* listener) REQUIRES(sdk::kTaskLock) = 0;
    virtual void RemovePlatformListener(sdk::IPlatformListener* listener) REQUIRES(sdk::kTaskLock) = 0;

    // "Active" or "Idle".
    virtual std::string GetDeviceState() const REQUIRES(sdk::kTaskLock) = 0;
    virtual std::vector<sdk::DeviceInfo> GetDeviceList() const REQUIRES(sdk::kTaskLock) = 0;
    virtual void SetAudioLink(bool on) REQUIRES(sdk::kTaskLock) = 0;
    virtual void SetDefaultSoftphone(const std::string& softphoneName) REQUIRES(sdk::kTaskLock) = 0;
    virtual std::string GetActiveDevice(const std::string& softphoneName) const REQUIRES(sdk::kTaskLock) = 0;
    // A headset refuses every write while its firmware is being upgraded.
    virtual void SetDeviceUpdate(bool inProgress, const std::string& instanceId) REQUIRES(sdk::kTaskLock) = 0;
};

}  // namespace wardline
