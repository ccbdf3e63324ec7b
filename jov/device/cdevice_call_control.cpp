// How a device opens its call-control channel.

#include <utility>

#include "jov/api/device_filter.h"
#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/device/ccall_control.h"
#include "jov/device/cdevice.h"
#include "jov/tables/formatters.h"
#include "util/NoDestructor.h"

namespace vorn::jov {
namespace {

struct report_ids_t {
    const telk::catalog::ProductIds& pids;
    std::uint8_t input_id;
    std::uint8_t output_id;
    bool may_shift = false;
};

constexpr report_ids_t kReportIds[] = {
    {device_ids::qtil::pid_list, 2, 2},        {device_ids::cxnt::pid_list, 2, 2},
    {device_ids::tovan::pid_list, 5, 5, true}, {device_ids::rtx::pid_list, 4, 5},
    {device_ids::cx31993::pid_list, 2, 2},     {device_ids::other_chips::pid_list, 2, 2},
};

}  // namespace

bool CDevice::supports_callcontrol() const {
    if (!is_usb_device()) {
        format_logger.debug("CDevice::supports_callcontrol: Call control not supported for connection type '{}'",
                            connection_);
        return false;
    }
    hardware_id_t id = details_.get_hardware_id();
    if (id.usb_id.vid == device_ids::vendor_id && id.usb_id.pid == device_ids::busylight_pid) {
        format_logger.trace("CDevice::supports_callcontrol: Busy light device doesn't support call control");
        return false;
    }
    // A device that has outlived its enumerator has no interface left, whereas the filter takes an identity without
    // usages for one whose interfaces are still to come. Held, the enumerator stays until the usages are read.
    const auto enumerator = get_shared_enumerator();
    if (!enumerator) {
        return false;
    }
    static const telk::NoDestructor<std::shared_ptr<DeviceFilter>> filter(
        DeviceFilter::get_device_filter(DeviceFilter::type_e::CallControl));
    id.usages = get_hid_usages();
    return (*filter)->match(id);
}

std::unique_ptr<CallControl> CDevice::create_callcontrol_interface() {
    const usb_id_t id = get_usb_id();
    if (id.vid != device_ids::vendor_id) {
        throw jov_exception(result_e::DeviceUnsupported, "Not supported vendor id");
    }
    for (const report_ids_t& row : kReportIds) {
        if (!row.pids.Contains(id.pid)) {
            continue;
        }
        bool shift = false;
        if (row.may_shift) {
            shift = check_tovan_hack();
            format_logger.info("CDevice need_tovan_hack = {}", shift);
        }
        return create_callcontrol_interface_with_report_ids(row.input_id, row.output_id, shift);
    }
    format_logger.info("Could not use predefined report IDs, attempt to auto-detect");
    return create_callcontrol_interface_with_report_ids(0, 0, false);
}

std::unique_ptr<CallControl> CDevice::create_callcontrol_interface_with_report_ids(std::uint8_t input_id,
                                                                                   std::uint8_t output_id, bool shift) {
    const usage_t wanted = shift ? kShiftedCallControlUsage : kCallControlUsage;
    std::unique_ptr<HIDDeviceIO> io;
    const auto open = [&](os_interface_t& os_interface) {
        if (!os_interface.is<hid_interface_t>()) {
            return false;
        }
        auto& hid = os_interface.as<hid_interface_t>();
        for (const usage_t& usage : hid.get_usages()) {
            format_logger.info("CDevice::create_callcontrol_interface: {}", usage.to_string());
            if (usage == wanted) {
                io = hid.create_hid_io();
                break;
            }
        }
        return io != nullptr;
    };
    look_up_interface(open, "Could not find CallControl interface");
    return std::make_unique<CCallControl>(std::move(io), input_id, output_id, shift);
}

}  // namespace vorn::jov
