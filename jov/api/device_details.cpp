/*
 * Masks a serial number so that log lines can show it.
 */
#include "jov/api/device_details.h"

#include <cstddef>

namespace vorn::jov {
namespace {

constexpr std::size_t kShownHead = 6;
constexpr std::size_t kShownTail = 4;
constexpr std::size_t kLongSerial = 16;

}  // namespace

std::string device_details_t::obfuscate_serial(const std::string& serial) {
    if (serial.size() <= kShownTail) {
        return serial;
    }
    // Below 16 characters no head is shown: 12345678 gives ****5678, while ABCDEF0123456789 gives
    // ABCDEF****6789.
    const std::size_t head = serial.size() >= kLongSerial ? kShownHead : 0;
    return serial.substr(0, head) + "****" + serial.substr(serial.size() - kShownTail);
}

}  // namespace vorn::jov
