#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "jov/base/hardware_id.h"

namespace vorn::jov {

// Decides from its identity alone whether a device is taken into service. A filter is shared and never changes, so any
// number of threads may ask it at once.
class DeviceFilter {
public:
    // The built-in filters. In a version whose patch number is 0, each list includes its unreleased products.
    enum class type_e : std::int32_t {
        All = 0,          // Every device that the library has a list for.
        VornConnect = 1,  // The products of the companion application.
        CallControl = 2,  // The maker's call-control devices, and its busylight.
        Pelkan = 3,       // The partner's products.
        Unreleased = 4,   // The products that the other lists leave out for now.
    };

    virtual bool match(const hardware_id_t& id) const = 0;

    virtual ~DeviceFilter() = default;

    // Passes what the pattern matches, or any of the patterns; see hardware_id_t::match(). No pattern, no device.
    static std::shared_ptr<DeviceFilter> get_device_filter(const hardware_id_t& id);
    static std::shared_ptr<DeviceFilter> get_device_filter(const std::list<hardware_id_t>& ids);

    // Throws jov_exception with InvalidParameter for a value outside the enumeration.
    static std::shared_ptr<DeviceFilter> get_device_filter(type_e type);
};

}  // namespace vorn::jov
