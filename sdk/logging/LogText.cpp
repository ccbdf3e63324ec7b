/*
 * Writes an address with the C library's %p into a 32-byte buffer that snprintf terminates.
 */
#include "sdk/logging/LogText.h"

#include <array>
#include <cstdio>

namespace telk::callcontrol::sdk {

std::string AddressText(const void* address) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%p", address);
    return text.data();
}

}  // namespace telk::callcontrol::sdk
