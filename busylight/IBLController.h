#pragma once

#include <string>

#include <telk/IPlatformListener.h>
#include <telk/Types.h>

#include "busylight/StateInfo.h"

namespace telk_sdk::busylight {

namespace sdk = telk::callcontrol::sdk;

// The busylight controller as the softphones and the platform interface use it. Called under CTaskLock.
class IBLController {
public:
    virtual ~IBLController() = default;

    // Darkens the busylights if every softphone has logged out, and ends this object's time as the process's
    // controller.
    virtual void ResetBLController() = 0;

    virtual void HandleStateInfo(const StateInfo& info) = 0;
    virtual void SoftphoneLoggedOut(const std::string& softphoneName) = 0;
    virtual void SetDefaultSoftphone(const std::string& softphoneName) = 0;

    // Shows or ends the upgrade display; true when every busylight took the state.
    virtual bool ProcessDeviceUpgrade(sdk::DeviceUpgrade kind, bool inProgress) = 0;
    virtual void ProcessBLConfigurationSettings(const sdk::BLConfigValues& settings) = 0;

    // The presence shown, and in `softphoneName` whose it is.
    virtual std::string GetBLPresenceState(std::string& softphoneName) const = 0;
    // Defines how a custom presence looks, without writing the busylights.
    virtual void SetBLControlPresenceStatus(const std::string& presence, const std::string& colour,
                                            const std::string& pattern) const = 0;

    // There is one listener at a time.
    virtual void AddPlatformListener(sdk::IPlatformListener* listener) = 0;
    virtual void RemovePlatformListener() = 0;
};

}  // namespace telk_sdk::busylight
