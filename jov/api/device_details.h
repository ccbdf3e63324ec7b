#pragma once

#include <optional>
#include <string>

#include "jov/base/hardware_id.h"
#include "jov/tables/firmware_enums.h"

namespace vorn::jov {

struct device_capabilities_t {
    bool audio_render = false;
    bool audio_capture = false;
    bool video = false;
    bool audio_via_offhook = false;  // The device opens its audio link only while it is off hook.

    bool operator==(const device_capabilities_t&) const = default;
};

// What is known about a device at one moment. A text that is not known is empty.
struct device_details_t {
    usb_id_t usb_id;
    std::string vendor;
    std::string product;
    std::string device_id;      // The serial number, or failing that a form of the wireless address.
    std::string serial_number;  // Only one that has passed validation.
    std::string reserved_text;
    std::string wireless_address;
    std::string firmware_version;
    std::optional<std::string> display_name;
    std::optional<std::string> product_guid;

    // A serial number as log lines may show it: its last four characters, and of a long one the first six as well.
    static std::string obfuscate_serial(const std::string& serial);
};

// A part of a device that has a firmware of its own.
struct component_info_t {
    component_type_e type{};
    std::string product_name;
    usb_id_t usb_id;
    std::string device_id;
    std::string firmware_version;
    // Both are set for the component that stands for the device as a whole.
    bool first_flag = false;
    bool second_flag = false;
};

}  // namespace vorn::jov
