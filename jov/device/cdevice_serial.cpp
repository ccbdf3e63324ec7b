// What counts as a device's serial number.

#include <algorithm>
#include <iterator>
#include <random>
#include <string_view>

#include "jov/base/format_logger.h"
#include "jov/base/platform.h"
#include "jov/device/cdevice.h"

namespace vorn::jov {
namespace {

constexpr std::size_t kSerialLength = 16;

// What devices report that were never given a serial number.
constexpr std::string_view kPlaceholderPrefix = "00000000";
constexpr std::string_view kPlaceholders[] = {
    "          ",       "FFFFFFFFFF",       "F000000000",       "                ", "1234567890123456",
    "FFFFFFFFFFFFFFFF", "FBFBFFFFFFFFFFFF", "A001800000000000", "A001670000000000", "ABCDEF0123456789",
};

// The prefix test refuses every serial that begins with eight zeros, whatever follows. The list
// needs an exact match, so "FFFFFFFFFF" counts as a placeholder here but "FFFFFFFFFF12" does not.
bool is_placeholder(std::string_view serial) {
    return serial.starts_with(kPlaceholderPrefix) ||
           std::find(std::begin(kPlaceholders), std::end(kPlaceholders), serial) != std::end(kPlaceholders);
}

bool is_serial_character(char c) {
    return Platform::isalnum(c) || c == '-';
}

}  // namespace

bool CDevice::validate_serial_number(const std::string& serial) const {
    if (serial.empty() || is_placeholder(serial) || !std::all_of(serial.begin(), serial.end(), is_serial_character)) {
        return false;
    }
    // One matching size is enough. A size that does not fit is logged even if a later one in the
    // list does.
    for (const std::size_t size : get_valid_serial_number_sizes()) {
        if (serial.size() == size) {
            return true;
        }
        format_logger.info("CDevice::validate_serial_number: {} vs {} mismatch", serial.size(), size);
    }
    return false;
}

std::vector<std::size_t> CDevice::get_valid_serial_number_sizes() const {
    return {kSerialLength};
}

// The validator keeps a bare pointer to this device, so it must not be called once the device is
// gone.
internal_device_details_t::validator_t CDevice::get_serial_validator() const {
    return [this](const std::string& serial) { return validate_serial_number(serial); };
}

// Gives 'R' followed by size - 1 random digits, or an empty string for size 0. The leading 'R'
// keeps the result clear of every placeholder above.
std::string CDevice::generate_random_device_serial(std::size_t size) {
    std::random_device source("/dev/urandom");
    std::string serial;
    while (serial.size() < size) {
        // Four random bits give 0 to 15. Values from 10 up are thrown away rather than wrapped,
        // which keeps the ten digits equally likely.
        if (const unsigned digit = source() & 0xFU; digit <= 9) {
            serial += serial.empty() ? 'R' : static_cast<char>('0' + digit);
        }
    }
    return serial;
}

}  // namespace vorn::jov
