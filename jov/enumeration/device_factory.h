#pragma once

#include <memory>

#include "jov/base/hardware_id.h"
#include "jov/device/enumeration_device_interface.h"
#include "jov/tables/device_enums.h"

namespace vorn::jov {

// Both factories are called under the interface map's mutex. They return a device that is not started yet, or throw.

// Builds the devices of one interface map.
class DeviceFactory {
public:
    virtual ~DeviceFactory() = default;

    virtual std::shared_ptr<CDevice> create_device(const hardware_id_t& id, device_connection_e connection) = 0;
};

// Chooses the class that stands for a device. The enumerator owns it.
class DeviceFactoryForEnumerator {
public:
    // Tells busylights, the maker's other products and the devices of other vendors apart.
    static std::unique_ptr<DeviceFactoryForEnumerator> create_default_factory();

    virtual ~DeviceFactoryForEnumerator() = default;

    virtual std::shared_ptr<CDevice> create_device(const std::weak_ptr<EnumerationDeviceInterface>& enumerator,
                                                   const hardware_id_t& id, device_connection_e connection) = 0;
};

}  // namespace vorn::jov
