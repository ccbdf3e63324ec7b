/*
 * Matches a device's identity against a pattern and prints identities for people. The object that
 * match() is called on is the pattern, and its empty or zero fields leave the matter open.
 */
#include "jov/base/hardware_id.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace vorn::jov {
namespace {

// Only a 0 in the pattern is a wildcard, so the order of the arguments matters here and in the
// callers.
bool fits(std::uint16_t pattern, std::uint16_t value) {
    return pattern == 0 || pattern == value;
}

bool ids_fit(const usb_id_t& pattern, const usb_id_t& id) {
    return fits(pattern.vid, id.vid) && fits(pattern.pid, id.pid) && fits(pattern.bcd, id.bcd);
}

bool usage_fits(const usage_t& pattern, const usage_t& usage) {
    return fits(pattern.usage_page, usage.usage_page) && fits(pattern.usage, usage.usage);
}

bool usages_fit(const std::list<usage_t>& patterns, const std::list<usage_t>& usages) {
    // One common usage is enough, and an empty list on either side rules nothing out.
    return patterns.empty() || usages.empty() ||
           std::find_first_of(patterns.begin(), patterns.end(), usages.begin(), usages.end(), usage_fits) !=
               patterns.end();
}

}  // namespace

std::string usage_t::to_string() const {
    return fmt::format("{:#06x}:{:#06x}", usage_page, usage);
}

std::string usb_id_t::to_string() const {
    return fmt::format("{:#06x}:{:#06x}:{:#06x}", vid, pid, bcd);
}

hardware_id_t::hardware_id_t(usb_id_t id, std::list<usage_t> hid_usages, std::string manufacturer_name,
                             std::string product_name, std::string serial_number)
    : usb_id(id),
      usages(std::move(hid_usages)),
      manufacturer(std::move(manufacturer_name)),
      product(std::move(product_name)),
      serial(std::move(serial_number)) {}

bool hardware_id_t::match(const hardware_id_t& other) const {
    // A serial number in the pattern decides alone; a device without one does not match.
    if (!serial.empty()) {
        return serial == other.serial;
    }
    // Names decide only if both sides have one. Otherwise the numbers do, so a pattern with just a
    // vid takes all products of that vid.
    if (!product.empty() && !other.product.empty()) {
        return product == other.product;
    }
    return ids_fit(usb_id, other.usb_id) && usages_fit(usages, other.usages);
}

}  // namespace vorn::jov
