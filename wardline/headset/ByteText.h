#pragma once

#include <cstdint>
#include <string>

namespace wardline {

// Lower-case hexadecimal digits, without prefix or padding.
std::string Decimal2Hex(int value);

// A report's byte as log lines show it: "137 hex: 89".
std::string ByteText(std::uint8_t byte);

}  // namespace wardline
