#include <optional>
#include <utility>

#include "jov/base/format_logger.h"
#include "jov/macos/device_interface.h"
#include "jov/macos/interface_enumerator.h"
#include "jov/tables/formatters.h"

namespace vorn::jov::macos {
namespace {

using device_table_t = IOUSBDeviceStruct942;

// 0 when the call fails.
template <typename T>
T read_value(device_table_t** device, IOReturn (*device_table_t::*getter)(void*, T*)) {
    T value = 0;
    call(device, getter, &value);
    return value;
}

bool has_interface(const std::vector<std::uint8_t>& configuration, USBIO::interface_class_e interface_class,
                   USBIO::interface_subclass_e interface_subclass) {
    std::uint8_t number = 0;
    return USBIO::find_interface_number(configuration, interface_class, interface_subclass, std::nullopt, number) ==
           result_e::Success;
}

// A string that cannot be read stays empty.
void read_strings(device_table_t** device, hardware_id_t& id) {
    const auto read = [&](UInt8 index, std::string& text, fmt::format_string<const result_e&> failure) {
        const result_e result = InterfaceEnumerator::get_usb_string_descriptor(device, index, text);
        if (result != result_e::Success) {
            format_logger.error(failure, result);
        }
    };
    const UInt8 manufacturer_index = read_value(device, &device_table_t::USBGetManufacturerStringIndex);
    const UInt8 product_index = read_value(device, &device_table_t::USBGetProductStringIndex);
    const UInt8 serial_index = read_value(device, &device_table_t::USBGetSerialNumberStringIndex);
    read(manufacturer_index, id.manufacturer,
         "InterfaceEnumerator::add_usb_device: failed to read vendor string from device, res={}");
    read(product_index, id.product,
         "InterfaceEnumerator::add_usb_device: failed to read product string from device, res={}");
    read(serial_index, id.serial,
         "InterfaceEnumerator::add_usb_device: failed to read serial string from device, res={}");

    format_logger.info("InterfaceEnumerator::add_usb_device: vendor  = '{}'", id.manufacturer);
    format_logger.info("InterfaceEnumerator::add_usb_device: product = '{}'", id.product);
    format_logger.info("InterfaceEnumerator::add_usb_device: serial  = '{}'", id.serial);
}

}  // namespace

std::string InterfaceEnumerator::generate_usb_interface_id(io_service_t service) {
    return fmt::format("usb:{}", service);
}

void InterfaceEnumerator::add_usb_device(io_service_t service) {
    format_logger.info("=== InterfaceEnumerator::add_usb_device: adding {:#08x}", service);
    const std::string name = get_registry_path(service);
    const usb_device_ptr device = get_raw_usb_device(service);
    if (!device) {
        format_logger.error("InterfaceEnumerator::add_usb_device: could not get raw usb pointer, ignoring device");
        return;
    }

    hardware_id_t id;
    usb_id_t& usb = id.usb_id;
    usb.vid = read_value(device.get(), &device_table_t::GetDeviceVendor);
    usb.pid = read_value(device.get(), &device_table_t::GetDeviceProduct);
    usb.bcd = read_value(device.get(), &device_table_t::GetDeviceReleaseNumber);
    const UInt32 location = read_value(device.get(), &device_table_t::GetLocationID);
    format_logger.info(
        "InterfaceEnumerator::add_usb_device: processing device {:#08x} with PID: {:#04x}, VID: {:#04x}, BCD: {:#04x}",
        service, usb.pid, usb.vid, usb.bcd);
    if (!passes_pre_filter(id)) {
        format_logger.debug("InterfaceEnumerator::add_usb_device: filtered out device with vid={:#06x}, pid={:#06x}",
                            usb.vid, usb.pid);
        return;
    }

    std::atomic<bool> removed = false;
    std::vector<std::uint8_t> configuration;
    const result_e result = get_configuration_descriptor(device.get(), removed, configuration);
    if (result != result_e::Success || removed) {
        format_logger.error(
            "InterfaceEnumerator::add_usb_device: failed to read device interface configuration, res={}, device_removed={}",
            result, removed.load());
        return;
    }

    const bool has_dfu =
        has_interface(configuration, USBIO::interface_class_e::ApplicationSpecific, USBIO::interface_subclass_e::Dfu);
    const bool has_video =
        has_interface(configuration, USBIO::interface_class_e::Video, USBIO::interface_subclass_e::VideoControl);
    format_logger.info("InterfaceEnumerator::add_usb_device: has_usb_dfu_interface={}, has_video_interfaces={}",
                       has_dfu, has_video);
    if (!has_dfu && !has_video) {
        return;
    }

    read_strings(device.get(), id);
    format_logger.info(
        "InterfaceEnumerator::add_usb_device: detected raw usb device: {:#04x}:{:#04x}:{:#04x} @ {:#08x}", usb.vid,
        usb.pid, usb.bcd, location);

    if (has_video) {
        add_interface(std::make_unique<VideoDeviceInterface>(IoObject::retain(service), name, location, configuration,
                                                             id, generate_usb_interface_id(service)));
        if (has_dfu) {
            format_logger.error(
                "InterfaceEnumerator::add_usb_device: unsupported scenario, when both DFU and Video interfaces are present, we only add video");
        }
    } else {
        add_interface(std::make_unique<DFUDeviceInterface>(IoObject::retain(service), name, location, configuration, id,
                                                           generate_usb_interface_id(service)));
    }
}

void InterfaceEnumerator::remove_usb_device(io_service_t service) {
    format_logger.info("InterfaceEnumerator::remove_usb_device: removing {:#08x}", service);
    remove_interface(generate_usb_interface_id(service));
}

}  // namespace vorn::jov::macos
