#pragma once

#include <string>

namespace telk::callcontrol::sdk {

// The forms in which values appear in log lines.

inline std::string FlagText(bool flag) {
    return flag ? "1" : "0";
}

// "0x" and lower-case hexadecimal digits.
std::string AddressText(const void* address);

}  // namespace telk::callcontrol::sdk
