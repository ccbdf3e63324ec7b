#pragma once

#include <cstdint>
#include <list>
#include <string>

namespace vorn::jov {

// A HID usage.
struct usage_t {
    std::uint16_t usage_page = 0;
    std::uint16_t usage = 0;

    bool operator==(const usage_t&) const = default;

    // As in 0xff00:0x0001.
    std::string to_string() const;
};

// Vendor id, product id and release number of a USB device.
struct usb_id_t {
    std::uint16_t vid = 0;
    std::uint16_t pid = 0;
    std::uint16_t bcd = 0;

    bool operator==(const usb_id_t&) const = default;

    // As in 0x1234:0x0042:0x0100.
    std::string to_string() const;
};

// The identity of a device or of one of its interfaces, as the system reports it. Also serves as a pattern.
struct hardware_id_t {
    hardware_id_t() = default;
    hardware_id_t(usb_id_t id, std::list<usage_t> hid_usages, std::string manufacturer_name, std::string product_name,
                  std::string serial_number);

    // Whether the other identity fits this pattern. The pattern's serial decides alone when it has one; else the
    // product name when both have one; else the ids and one common usage, where a 0 in the pattern, or an empty list
    // on either side, fits anything.
    bool match(const hardware_id_t& other) const;

    usb_id_t usb_id;
    std::list<usage_t> usages;  // In the order in which they arrived.
    std::string manufacturer;
    std::string product;
    std::string serial;  // May be empty.
};

}  // namespace vorn::jov
