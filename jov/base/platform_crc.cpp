#include <array>
#include <span>

#include "jov/base/platform.h"

namespace vorn::jov {
namespace {

// The CRC-32 remainder of each byte.
constexpr auto crc_table = [] {
    constexpr std::uint32_t kReflectedPolynomial = 0xEDB88320;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? kReflectedPolynomial : 0);
        }
        table[byte] = crc;
    }
    return table;
}();

// Divides that many bits out of the top of a remainder.
template <typename Crc>
constexpr Crc shift_out(Crc crc, Crc polynomial, int bits) {
    constexpr unsigned kTopBit = 1U << (8 * sizeof(Crc) - 1);
    for (int bit = 0; bit < bits; ++bit) {
        crc = static_cast<Crc>((crc << 1) ^ ((crc & kTopBit) != 0 ? polynomial : 0));
    }
    return crc;
}

// The CRC-16 remainder of each nibble.
constexpr auto crc_table_16 = [] {
    std::array<std::uint16_t, 16> table{};
    for (std::size_t nibble = 0; nibble < table.size(); ++nibble) {
        table[nibble] = shift_out<std::uint16_t>(static_cast<std::uint16_t>(nibble << 12), 0x1021, 4);
    }
    return table;
}();

std::span<const std::uint8_t> bytes_of(const void* data, std::size_t length) {
    return {static_cast<const std::uint8_t*>(data), length};
}

}  // namespace

std::uint32_t Platform::calc_crc32(const void* data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const auto byte : bytes_of(data, length)) {
        crc = (crc >> 8) ^ crc_table[(crc ^ byte) & 0xFF];
    }
    return ~crc;
}

std::uint16_t Platform::calc_crc16(const void* data, std::size_t length) {
    std::uint16_t crc = 0;
    for (const auto byte : bytes_of(data, length)) {
        for (const int nibble : {byte >> 4, byte & 0xF}) {
            crc = static_cast<std::uint16_t>((crc << 4) ^ crc_table_16[(crc >> 12) ^ nibble]);
        }
    }
    return crc;
}

std::uint8_t Platform::calc_crc8(const void* data, std::size_t length) {
    std::uint8_t crc = 0xFF;
    for (const auto byte : bytes_of(data, length)) {
        crc = shift_out<std::uint8_t>(static_cast<std::uint8_t>(crc ^ byte), 0x07, 8);
    }
    return crc;
}

}  // namespace vorn::jov
