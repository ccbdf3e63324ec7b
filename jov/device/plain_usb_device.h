#pragma once

#include <memory>
#include <utility>

#include "jov/device/cdevice.h"

namespace vorn::jov {

// The base of the device classes that sit directly on USB and offer neither firmware updates nor settings.
class PlainUsbDevice : public CDevice {
public:
    PlainUsbDevice(std::weak_ptr<EnumerationDeviceInterface> enumerator, const hardware_id_t& id,
                   device_family_e family = device_family_e::Unknown)
        : CDevice(std::move(enumerator), id, family, ConstructionFlags::None, device_connection_e::USB) {}

    bool supports_firmware_update() override { return false; }
    std::shared_ptr<FirmwareUpdater> get_fwupdate_interface() override { return nullptr; }
    bool supports_settings() const override { return false; }
    std::unique_ptr<DeviceSettings> create_settings_interface() override { return nullptr; }
};

}  // namespace vorn::jov
