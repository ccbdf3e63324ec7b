#pragma once

#include <string>

#include <telk/IPlatformListener.h>
#include <telk/Types.h>

#include "busylight/StateInfo.h"
#include "sdk/executor/TaskLock.h"

namespace telk_sdk::busylight {

namespace sdk = telk::callcontrol::sdk;

// The busylight controller as the softphones and the platform interface use it. Called under CTaskLock.
class IBLController {
public:
    virtual ~IBLController() = default;

    // Darkens the busylights if every softphone has logged out, and ends this object's time as the process's
    // controller.
    virtual void ResetBLController() REQUIRES(sdk::kTaskLock) = 0;

    virtual void HandleStateInfo(const StateInfo& info) REQUIRES(sdk::kTaskLock) = 0;
    virtual void SoftphoneLoggedOut(const std::string& softphoneName) REQUIRES(sdk::kTaskLock) = 0;
    virtual void SetDefaultSoftphone(const std::string& softphoneName) REQUIRES(sdk::kTaskLock) = 0;

    // Shows or ends the upgrade display; true when every busylight took the state.
    virtual bool ProcessDeviceUpgrade(sdk::DeviceUpgrade kind, bool inProgress) REQUIRES(sdk::kTaskLock) = 0;
    virtual void ProcessBLConfigurationSettings(const sdk::BLConfigValues& settings) REQUIRES(sdk::kTaskLock) = 0;

    // The presence shown, and in `softphoneName` whose it is.
    virtual std::string GetBLPresenceState(std::string& softphoneName) const REQUIRES(sdk::kTaskLock) = 0;
    // Defines how a custom presence looks, without writing the busylights.
    virtual void SetBLControlPresenceStatus(const std::string& presence, const std::string& colour,
                                            const std::string& pattern) const REQUIRES(sdk::kTaskLock) = 0;

    // There is one listener at a time.
    virtual void AddPlatformListener(sdk::IPlatformListener* listener) REQUIRES(sdk::kTaskLock) = 0;
    virtual void RemovePlatformListener() REQUIRES(sdk::kTaskLock) = 0;
};

}  // namespace telk_sdk::busylight
