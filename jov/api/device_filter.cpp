/*
 * Builds the filters: from hardware patterns directly, or from a built-in list chosen by type.
 */
#include "jov/api/device_filter.h"

#include "jov/api/built_in_filters.h"
#include "jov/base/version.h"

namespace vorn::jov {

std::shared_ptr<DeviceFilter> DeviceFilter::get_device_filter(const hardware_id_t& id) {
    return std::make_shared<DefaultDeviceFilter>(id);
}

std::shared_ptr<DeviceFilter> DeviceFilter::get_device_filter(const std::list<hardware_id_t>& ids) {
    return std::make_shared<DefaultDeviceFilter>(ids);
}

std::shared_ptr<DeviceFilter> DeviceFilter::get_device_filter(type_e type) {
    // The patch number goes along because it decides whether unreleased products are in the list.
    return make_built_in_filter(type, jov_patch_version);
}

}  // namespace vorn::jov
