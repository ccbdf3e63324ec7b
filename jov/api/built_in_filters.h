#pragma once

#include <initializer_list>
#include <list>
#include <memory>

#include "jov/api/device_filter.h"

namespace vorn::jov {

// Passes a device that any of its patterns matches.
class DefaultDeviceFilter final : public DeviceFilter {
public:
    explicit DefaultDeviceFilter(const hardware_id_t& pattern);
    explicit DefaultDeviceFilter(const std::list<hardware_id_t>& patterns);

    // Joins the lists in their order.
    DefaultDeviceFilter(std::initializer_list<std::list<hardware_id_t>> lists);

    bool match(const hardware_id_t& id) const override;

private:
    std::list<hardware_id_t> patterns_;
};

// Passes the maker's products that have a call-control interface, or may yet turn out to, and its busylight.
class CallControlDeviceFilter final : public DeviceFilter {
public:
    bool match(const hardware_id_t& id) const override;
};

// The filter of that type as a library with that patch version builds it.
std::shared_ptr<DeviceFilter> make_built_in_filter(DeviceFilter::type_e type, int patch_version);

}  // namespace vorn::jov
