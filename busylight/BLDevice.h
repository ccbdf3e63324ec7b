#pragma once

#include <memory>

#include "busylight/IBLDevice.h"
#include "busylight/IBusyLightLogger.h"

namespace telk_sdk::busylight {

// A busylight of the device library, whose failures become log lines. Owned by the controller, whose logger it uses.
class CBLDevice final : public IBLDevice {
public:
    // Without a busylight every write fails.
    CBLDevice(std::shared_ptr<vorn::jov::Busylight> busylight, IBusyLightLogger& logger);

    bool SetBLDeviceState(vorn::jov::Busylight::busylight_state_t state) override
        REQUIRES(telk::callcontrol::sdk::kTaskLock);

private:
    const std::shared_ptr<vorn::jov::Busylight> m_pBusylight;
    IBusyLightLogger& m_logger;
};

}  // namespace telk_sdk::busylight
