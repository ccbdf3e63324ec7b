#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vorn::jov {

// A Bluetooth device address, in the order in which its bytes were received. The obfuscated forms are for log lines,
// which must not carry a whole address.
struct bdaddr_t {
    std::array<std::uint8_t, 6> bytes{};

    bool operator==(const bdaddr_t&) const = default;

    // All zeros stand for no address.
    bool empty() const { return *this == bdaddr_t{}; }

    std::string to_string() const;                      // 12:34:56:78:9a:bc
    std::string to_fallback_string() const;             // 120-39612-86-4660
    std::string to_obfuscated_string() const;           // 12:34:**:**:**:bc
    std::string to_obfuscated_fallback_string() const;  // 120-**-4660
};

// A DECT address.
struct dect_addr_t {
    std::array<std::uint8_t, 5> bytes{};

    bool operator==(const dect_addr_t&) const = default;

    // All zeros stand for no address.
    bool empty() const { return *this == dect_addr_t{}; }

    std::string to_string() const;             // 1-2-3-4-5
    std::string to_obfuscated_string() const;  // 0x0001-0x0002-**-**-0x0005
};

}  // namespace vorn::jov
