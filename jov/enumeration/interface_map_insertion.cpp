// How interfaces and nested devices enter the map.

#include <algorithm>
#include <utility>

#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/enumeration/interface_map.h"
#include "jov/tables/device_ids.h"

namespace vorn::jov {
namespace {

using result_t = InterfaceMap::interface_added_result_t;
using outcome_e = result_t::outcome_e;

constexpr usage_t kHubBoardUsage{0xFF00, 0x0001};

// Asks the interface once in an insertion.
const hardware_id_t& identity_of(os_interface_t& os_interface, result_t& result) {
    return result.hardware_id ? *result.hardware_id : result.hardware_id.emplace(os_interface.query_hardware_id());
}

// Adds what a monitored interface tells of its device, and returns the device's identity.
const hardware_id_t& update_identity(InterfaceMap::device_entry_t& entry, os_interface_t& os_interface,
                                     result_t& result) {
    if (!entry.hardware_id || result.outcome == outcome_e::Returned) {
        return entry.hardware_id.emplace(identity_of(os_interface, result));
    }
    hardware_id_t& id = *entry.hardware_id;
    if (os_interface.is<hid_interface_t>()) {
        id.usages.splice(id.usages.end(), os_interface.as<hid_interface_t>().get_usages());
    }
    return id;
}

}  // namespace

void InterfaceMap::interface_added(std::unique_ptr<os_interface_t> os_interface) {
    telk::UniqueLock lock(mutex_);
    const result_t result = insert_into_interface_map(std::move(os_interface));
    lock.unlock();

    if (result.outcome == outcome_e::Nothing) {
        return;
    }
    if (result.outcome == outcome_e::Returned && result.hardware_id) {
        result.device->device_returned(*result.hardware_id);
    }
    notify_device_about_new_audio_interfaces(*result.device, result.interface_ids);
    if (result.outcome == outcome_e::Created) {
        result.device->init(CDevice::sync_mode_e::Async);
    }
}

void InterfaceMap::add_nested_device(const std::shared_ptr<CDevice>& device) {
    telk::UniqueLock lock(mutex_);
    if (find_entry(*device) != nullptr) {
        format_logger.critical("InterfaceMap::add_nested_device: Nested device '{}' already found in interface map",
                               device->get_product());
        return;
    }
    entries_.emplace_back().device = device;
    format_logger.debug("InterfaceMap::add_nested_device: Nested device '{}' added to interface map",
                        device->get_product());
    lock.unlock();
    device->init(CDevice::sync_mode_e::Sync);
}

bool InterfaceMap::is_ykush_device(const device_entry_t& entry, os_interface_t& os_interface, result_t& result) {
    if (entry.hardware_id && entry.hardware_id->usb_id.vid == device_ids::ykush::vendor_id) {
        return true;
    }
    return os_interface.is<hid_interface_t>() &&
           os_interface.as<hid_interface_t>().get_usages() == std::list<usage_t>{kHubBoardUsage} &&
           identity_of(os_interface, result).usb_id.vid == device_ids::ykush::vendor_id;
}

result_t InterfaceMap::insert_into_interface_map(std::unique_ptr<os_interface_t> os_interface) {
    result_t result;
    device_entry_t& entry = choose_entry(*os_interface, result);
    if (os_interface->is_monitored()) {
        const hardware_id_t& id = update_identity(entry, *os_interface, result);
        if (!entry.device && (!interface_filter_ || interface_filter_(id))) {
            create_device(entry, id, *os_interface, result);
        }
    }
    if (result.outcome != outcome_e::Created) {
        format_logger.debug("InterfaceMap::insert_into_interface_map: Interface '{}' added to existing entry",
                            os_interface->get_name());
    }

    if (entry.device) {
        result.device = entry.device;
        result.interface_ids.push_back(os_interface->get_id());
        if (result.outcome == outcome_e::Nothing) {
            result.outcome = outcome_e::Joined;
        }
    }
    entry.interfaces.push_back(std::move(os_interface));
    return result;
}

InterfaceMap::device_entry_t& InterfaceMap::choose_entry(os_interface_t& os_interface, result_t& result) {
    const auto returning = find_returning_device(os_interface, result);
    if (returning == entries_.end()) {
        const auto existing = find_existing_entry(os_interface);
        return existing != entries_.end() ? *existing : entries_.emplace_back();
    }

    if (!os_interface.is_monitored()) {
        format_logger.debug("InterfaceMap::insert_into_interface_map: Returning device '{}' is not ready yet",
                            returning->device->get_product());
    } else if (returning->has_monitored_interface()) {
        format_logger.debug(
            "InterfaceMap::insert_into_interface_map: Received a monitored interface for device '{}' about to be rebooted",
            returning->device->get_product());
    } else {
        result.outcome = outcome_e::Returned;
    }
    return *returning;
}

InterfaceMap::entries_t::iterator InterfaceMap::find_returning_device(os_interface_t& os_interface, result_t& result) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const device_entry_t& entry) {
        if (!entry.device || !entry.device->is_reboot_requested()) {
            return false;
        }
        if (entry.device->get_device_connection() == device_connection_e::BluetoothViaDongle) {
            format_logger.info(
                "InterfaceMap::find_returning_device: ignoring serial match for dongle-connected device '{}', USB instance returned while waiting for dongle connection",
                entry.device->get_product());
            return false;
        }
        auto status = CDevice::returned_device_status_t::DifferentDevice;
        entry.device->detect_returned_device(identity_of(os_interface, result), status);
        return status == CDevice::returned_device_status_t::SameDevice;
    });
}

InterfaceMap::entries_t::iterator InterfaceMap::find_existing_entry(const os_interface_t& os_interface) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const device_entry_t& entry) {
        return std::any_of(entry.interfaces.begin(), entry.interfaces.end(),
                           [&](const auto& member) { return member->belongs_to_same_device(os_interface); });
    });
}

void InterfaceMap::create_device(device_entry_t& entry, const hardware_id_t& id, const os_interface_t& os_interface,
                                 result_t& result) {
    entry.device = factory_.create_device(
        id, os_interface.is<bt_interface_t>() ? device_connection_e::BluetoothClassic : device_connection_e::USB);
    entry.device->get_details().revalidate_serial(entry.device->get_serial_validator());
    for (const auto& member : entry.interfaces) {
        result.interface_ids.push_back(member->get_id());
    }
    format_logger.info(
        "InterfaceMap::insert_into_interface_map: Creating new device for interface '{}', product name: '{}'",
        os_interface.get_name(), entry.device->get_product());
    result.outcome = outcome_e::Created;
}

void InterfaceMap::notify_device_about_new_audio_interfaces(CDevice& device, const std::list<std::string>& ids) const {
    telk::UniqueLock lock(mutex_);
    const device_entry_t* entry = find_entry(device);
    if (entry == nullptr) {
        format_logger.critical(
            "InterfaceMap::notify_device_about_new_audio_interfaces: Device '{}' not found in interface map",
            device.get_product());
        return;
    }

    std::vector<std::string> endpoints;
    for (const auto& member : entry->interfaces) {
        if (member->is<audio_endpoint_interface_t>() &&
            std::find(ids.begin(), ids.end(), member->get_id()) != ids.end()) {
            format_logger.debug(
                "InterfaceMap::notify_device_about_new_audio_interfaces: Notifying device '{}' about new interface '{}'",
                device.get_product(), member->get_name());
            endpoints.push_back(member->as<audio_endpoint_interface_t>().get_endpoint());
        }
    }
    lock.unlock();

    for (const std::string& endpoint : endpoints) {
        device.on_adding_audio_endpoint(endpoint);
    }
}

}  // namespace vorn::jov
