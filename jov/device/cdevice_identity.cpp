// Who a device is, and in which state.

#include <algorithm>
#include <array>
#include <string_view>

#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {
namespace {

constexpr std::string_view default_vendor_name = "VORN";
constexpr std::array<std::string_view, 3> kMakerNames = {default_vendor_name, "TELK", "Halvenmark"};

struct obstacle_t {
    device_state_e state;
    result_e result;
};

// In every other state the device can be used.
constexpr obstacle_t kObstacles[] = {
    {device_state_e::Maintenance, result_e::DeviceBusy},
    {device_state_e::Busy, result_e::DeviceBusy},
    {device_state_e::Recovery, result_e::DeviceIsInRecovery},
    {device_state_e::ServiceRequired, result_e::ServiceRequired},
    {device_state_e::NotResponding, result_e::DeviceNotResponding},
    {device_state_e::ChargingOnly, result_e::DeviceIsInChargingOnly},
    {device_state_e::FwUpdateOnlyMode, result_e::DeviceIsInFwUpdateModeOnly},
    {device_state_e::Inaccessible, result_e::DeviceIsInaccessible},
    {device_state_e::Removed, result_e::DeviceRemoved},
    {device_state_e::FwIncompatibleWithWeb, result_e::FirmwareIncompatibleWithWeb},
};

std::string_view instance_id_prefix(device_connection_e connection) {
    switch (connection) {
        case device_connection_e::Unknown:
            format_logger.warning("CDevice::get_instance_id: constructed unknown device ID for connection type {}",
                                  connection);
            return "unknown\\";
        case device_connection_e::USB:
            return "usb\\";
        case device_connection_e::BluetoothViaDongle:
            return "btd\\";
        case device_connection_e::BluetoothClassic:
            return "bt\\";
        case device_connection_e::BluetoothLowEnergy:
            return "ble\\";
        case device_connection_e::DECT:
            return "dect\\";
        case device_connection_e::AnalogJack:
            return "analog\\";
    }
    return {};
}

}  // namespace

result_e CDevice::is_device_accessible() const {
    const device_state_e state = get_device_state();
    for (const obstacle_t& obstacle : kObstacles) {
        if (obstacle.state == state) {
            return obstacle.result;
        }
    }
    return result_e::Success;
}

std::list<usage_t> CDevice::get_hid_usages() const {
    std::list<usage_t> usages;
    for_each_interface([&](os_interface_t& os_interface) {
        if (os_interface.is<hid_interface_t>()) {
            usages.splice(usages.end(), os_interface.as<hid_interface_t>().get_usages());
        }
    });
    return usages;
}

std::string CDevice::get_instance_id() const {
    std::string id;
    if (const auto parent = get_parent_device()) {
        id = parent->get_instance_id() + '\\';
    }
    id += instance_id_prefix(connection_);

    std::string product = get_product();
    std::replace(product.begin(), product.end(), ' ', '_');
    const std::string serial = get_usb_serial();
    return id + product + '#' + (serial.empty() && is_bt_device() ? get_bd_addr().to_string() : serial);
}

device_capabilities_t CDevice::get_device_capabilities() const {
    const usb_id_t id = get_usb_id();
    return {.audio_render = true,
            .audio_capture = true,
            .video = false,
            .audio_via_offhook =
                id.vid == device_ids::vendor_id && device_ids::rtx::always_audio_via_offhook_pid_list.Contains(id.pid)};
}

device_role_e CDevice::get_device_role() const {
    const usb_id_t id = get_usb_id();
    return id.vid == device_ids::vendor_id ? device_role(id.pid) : device_role_e::Unknown;
}

bool CDevice::is_bt_device() const {
    return connection_ == device_connection_e::BluetoothViaDongle ||
           connection_ == device_connection_e::BluetoothClassic ||
           connection_ == device_connection_e::BluetoothLowEnergy;
}

void CDevice::complete_hardware_id(hardware_id_t& id) {
    for (const pid_product_lookup_t& row : get_pid_to_product_lookup_table()) {
        if (id.usb_id.pid == 0 && !id.product.empty() && row.name == id.product) {
            id.usb_id.pid = row.id;
        }
    }
    for (const std::string_view name : kMakerNames) {
        if (id.usb_id.vid == 0 && id.manufacturer.find(name) != std::string::npos) {
            id.usb_id.vid = device_ids::vendor_id;
        }
    }
    if (id.manufacturer.empty()) {
        id.manufacturer = default_vendor_name;
    }
}

bool CDevice::has_hid_usage(const usage_t& usage) const {
    const std::list<usage_t> usages = get_hid_usages();
    return std::find(usages.begin(), usages.end(), usage) != usages.end();
}

device_state_e CDevice::change_state(device_state_e state) {
    device_state_e before = state_;
    while (before != device_state_e::Removed && !state_.compare_exchange_weak(before, state)) {
    }
    return before;
}

}  // namespace vorn::jov
