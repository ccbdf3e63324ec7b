#include "jov/enumeration/interface_map.h"

#include <algorithm>
#include <set>

#include "jov/device/cdevice.h"

namespace vorn::jov {

bool InterfaceMap::device_entry_t::has_monitored_interface() const {
    return std::any_of(interfaces.begin(), interfaces.end(), [](const auto& member) { return member->is_monitored(); });
}

void InterfaceMap::set_interface_filter(const interface_filter_t& filter) {
    const telk::MutexLock lock(mutex_);
    interface_filter_ = filter;
}

void InterfaceMap::for_each_interface_on_device(const CDevice& device, const interface_visitor_t& visitor) const {
    const telk::MutexLock lock(mutex_);
    if (const device_entry_t* entry = find_entry(device)) {
        for (const auto& os_interface : entry->interfaces) {
            visitor(*os_interface);
        }
    }
}

std::vector<std::shared_ptr<CDevice>> InterfaceMap::get_devices() const {
    const telk::MutexLock lock(mutex_);
    devices_t devices;
    for (const device_entry_t& entry : entries_) {
        if (entry.device) {
            devices.push_back(entry.device);
        }
    }
    return devices;
}

void InterfaceMap::shutdown() {
    for_each_device([](CDevice& device) { device.shutdown(); });
}

void InterfaceMap::stop_nested_enumerations() const {
    for_each_device([](CDevice& device) { device.get_nested_enumerator()->stop(); });
}

// A worker that has not been stopped yet may add a nested device meanwhile, so this looks again until none is new.
void InterfaceMap::for_each_device(const std::function<void(CDevice&)>& call) const {
    std::set<std::shared_ptr<CDevice>> done;
    for (bool found_new = true; found_new;) {
        found_new = false;
        for (const auto& device : get_devices()) {
            if (done.insert(device).second) {
                call(*device);
                found_new = true;
            }
        }
    }
}

const InterfaceMap::device_entry_t* InterfaceMap::find_entry(const CDevice& device) const {
    for (const device_entry_t& entry : entries_) {
        if (entry.device.get() == &device) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace vorn::jov
