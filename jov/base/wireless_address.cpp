#include "jov/base/wireless_address.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace vorn::jov {
namespace {

int word(std::uint8_t high, std::uint8_t low) {
    return high << 8 | low;
}

}  // namespace

std::string bdaddr_t::to_string() const {
    return fmt::format("{:02x}", fmt::join(bytes, ":"));
}

std::string bdaddr_t::to_fallback_string() const {
    return fmt::format("{}-{}-{}-{}", bytes[3], word(bytes[4], bytes[5]), bytes[2], word(bytes[0], bytes[1]));
}

std::string bdaddr_t::to_obfuscated_string() const {
    return fmt::format("{:02x}:{:02x}:**:**:**:{:02x}", bytes[0], bytes[1], bytes[5]);
}

std::string bdaddr_t::to_obfuscated_fallback_string() const {
    return fmt::format("{}-**-{}", bytes[3], word(bytes[0], bytes[1]));
}

std::string dect_addr_t::to_string() const {
    return fmt::format("{}", fmt::join(bytes, "-"));
}

std::string dect_addr_t::to_obfuscated_string() const {
    return fmt::format("{:#06x}-{:#06x}-**-**-{:#06x}", bytes[0], bytes[1], bytes[4]);
}

}  // namespace vorn::jov
