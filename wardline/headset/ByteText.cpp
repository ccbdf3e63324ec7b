#include "wardline/headset/ByteText.h"

#include <array>
#include <charconv>

namespace wardline {

std::string Decimal2Hex(int value) {
    std::array<char, 2 * sizeof(value)> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<unsigned>(value), 16);
    return {digits.data(), written.ptr};
}

std::string ByteText(std::uint8_t byte) {
    return std::to_string(byte) + " hex: " + Decimal2Hex(byte);
}

}  // namespace wardline
