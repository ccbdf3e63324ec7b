// Waiting for a device whose reboot is planned, and knowing it again when it comes back.

#include <algorithm>

#include <fmt/chrono.h>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/tables/device_id_filters.h"

namespace vorn::jov {
namespace {

bool is_same_product(const usb_id_t& a, const usb_id_t& b) {
    return a.vid == b.vid && a.pid == b.pid;
}

bool holds_product(const std::vector<usb_id_t>& group, const usb_id_t& id) {
    return std::any_of(group.begin(), group.end(), [&](const usb_id_t& member) { return is_same_product(member, id); });
}

jov_exception did_not_return(std::chrono::milliseconds timeout) {
    return {result_e::DeviceDidNotReturn,
            fmt::format("Device did not reappear within the {} timeout after a planned reboot", timeout)};
}

}  // namespace

bool CDevice::wait_for_settings_reboot(const std::chrono::milliseconds& timeout) {
    if (wait_for_fwu_reboot(timeout, fwu_reboot_expectation_e::MayNotReturn)) {
        return true;
    }
    if (const auto enumerator = get_shared_enumerator()) {
        enumerator->check_and_cleanup_removed_device(shared_from_this());
    }
    throw did_not_return(timeout);
}

bool CDevice::wait_for_fwu_reboot(const std::chrono::milliseconds& timeout, fwu_reboot_expectation_e expectation) {
    format_logger.info("Waiting for up to {} for device to return...", timeout);
    const auto kind = returned_state_.get_requested_reboot();
    using notification_e = DeviceListener::device_notification_e;
    const auto notify = [&](notification_e for_update, notification_e for_settings) {
        if (kind) {
            send_event(enumerator_event_t(*kind == reboot_kind_e::FirmwareUpdate ? for_update : for_settings));
        }
    };

    notify(notification_e::DeviceRebootingForUpdate, notification_e::DeviceRebootingForSettings);
    invalidate_io_interfaces();
    if (returned_state_.wait_for_return(timeout)) {
        notify(notification_e::DeviceRebootedForUpdate, notification_e::DeviceRebootedForSettings);
        return true;
    }

    bool still_present = false;
    for_each_interface([&](os_interface_t& os_interface) { still_present |= os_interface.is_monitored(); });
    if (still_present && expectation != fwu_reboot_expectation_e::MayNotReboot) {
        throw jov_exception(
            result_e::DeviceNotRebooted,
            fmt::format("Device did not reboot within the {} timeout after a planned reboot was scheduled", timeout));
    }
    if (!still_present && expectation != fwu_reboot_expectation_e::MayNotReturn) {
        throw did_not_return(timeout);
    }
    return false;
}

void CDevice::detect_returned_device(const hardware_id_t& id, returned_device_status_t& status) {
    format_logger.info("CDevice::detect_returned_device: check if this is the same device after reboot");
    format_logger.info("CDevice::detect_returned_device: USB ID is: {:#06x}/{:#06x}/{:#06x}; USB serial: '{}'",
                       id.usb_id.vid, id.usb_id.pid, id.usb_id.bcd, id.serial);
    internal_device_details_t candidate(id);
    candidate.revalidate_serial(get_serial_validator());
    const std::string serial = candidate.get_validated_serial();

    bool same = true;
    if (!serial.empty()) {
        const std::string own_hardware_serial = details_.get_hardware_serial();
        const std::string own_serial = details_.get_validated_serial();
        const std::string own_device_id = details_.get_device_id();
        same = serial == own_hardware_serial || serial == own_serial || serial == own_device_id;
        format_logger.info(
            "CDevice::detect_returned_device: device returned with usb serial number '{}' (sanitized '{}'), current device has usb serial number '{}', sanitized usb serial number '{}', device id '{}', and result is {}",
            candidate.get_hardware_serial(), serial, own_hardware_serial, own_serial, own_device_id, same);
    } else if (is_same_device_in_recovery(id)) {
        format_logger.info(
            "CDevice::detect_returned_device: serial is not verified (is missing or invalid), but VID/PID match recovery VID/PID, assume this is the same device");
    } else if (assume_same_device_from_usb_id(id.usb_id)) {
        format_logger.info(
            "CDevice::detect_returned_device: serial is not verified (is missing or invalid), but VID/PID match (PID {:#06x}->{:#06x}), assume this is the same device",
            get_pid(), id.usb_id.pid);
    } else {
        same = false;
    }
    status = same ? returned_device_status_t::SameDevice : returned_device_status_t::DifferentDevice;
}

bool CDevice::assume_same_device_from_usb_id(const usb_id_t& other) const {
    const usb_id_t own = get_usb_id();
    const auto& groups = device_id_filters::same_device_list();
    return is_same_product(own, other) || std::any_of(groups.begin(), groups.end(), [&](const auto& group) {
               return holds_product(group, other) && holds_product(group, own);
           });
}

void CDevice::device_returned(const hardware_id_t& id) {
    format_logger.info("CDevice::device_returned: signal any waiting threads that device has returned");
    details_.set_hw_id(id, get_serial_validator());
    returned_state_.signal_return();
}

}  // namespace vorn::jov
