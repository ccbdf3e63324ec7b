// How interfaces and devices leave the map.

#include <algorithm>
#include <utility>

#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/enumeration/interface_map.h"

namespace vorn::jov {

void InterfaceMap::interface_removed(const std::string& id) {
    remove_interfaces([&](const os_interface_t& os_interface) { return os_interface.get_id() == id; });
}

void InterfaceMap::enumerator_removed(const std::string& name) {
    remove_interfaces([&](const os_interface_t& os_interface) {
        return os_interface.is<enumerator_interface_t>() &&
               os_interface.as<enumerator_interface_t>().get_enumerator_name() == name;
    });
}

void InterfaceMap::remove_device(const std::shared_ptr<CDevice>& device) {
    telk::UniqueLock lock(mutex_);
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const device_entry_t& candidate) { return candidate.device == device; });
    if (entry == entries_.end()) {
        return;
    }
    if (entry->has_monitored_interface()) {
        format_logger.critical("InterfaceMap::remove_device: orphaned device '{}' still has monitored interfaces",
                               device->get_product());
    }
    if (device->is_reboot_requested()) {
        format_logger.critical("InterfaceMap::remove_device: device '{}' is being removed while reboot is requested",
                               device->get_product());
    }
    entry->device.reset();
    if (entry->interfaces.empty()) {
        entries_.erase(entry);
    }
    lock.unlock();
    device->shutdown();
}

void InterfaceMap::remove_interfaces(const std::function<bool(const os_interface_t&)>& is_gone) {
    std::vector<std::pair<std::shared_ptr<CDevice>, std::string>> lost_endpoints;
    std::size_t removed = 0;

    telk::UniqueLock lock(mutex_);
    for (device_entry_t& entry : entries_) {
        removed += entry.interfaces.remove_if([&](const std::unique_ptr<os_interface_t>& member) {
            const bool gone = is_gone(*member);
            if (gone && entry.device && member->is<audio_endpoint_interface_t>()) {
                lost_endpoints.emplace_back(entry.device, member->as<audio_endpoint_interface_t>().get_endpoint());
            }
            return gone;
        });
    }
    const devices_t orphans = removed > 0 ? clean_orphaned_entries() : devices_t();
    lock.unlock();

    for (const auto& [device, endpoint] : lost_endpoints) {
        device->on_removing_audio_endpoint(endpoint);
    }
    for (const auto& device : orphans) {
        device->suspend_or_remove();
    }
}

// Takes out the devices that have no monitored interface left. One that is expected back, or never had any, stays.
InterfaceMap::devices_t InterfaceMap::clean_orphaned_entries() {
    devices_t orphans;
    for (device_entry_t& entry : entries_) {
        if (entry.device && !entry.device->is_reboot_requested() && !entry.device->is_nested() &&
            !entry.has_monitored_interface()) {
            orphans.push_back(std::exchange(entry.device, nullptr));
        }
    }
    entries_.remove_if([](const device_entry_t& entry) { return entry.interfaces.empty() && !entry.device; });
    return orphans;
}

}  // namespace vorn::jov
