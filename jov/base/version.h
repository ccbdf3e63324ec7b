#pragma once

#include <cstdint>

namespace vorn::jov {

// The device library's own version, which moves independently of the SDK's.
inline constexpr std::uint16_t jov_major_version = 26;
inline constexpr std::uint16_t jov_minor_version = 9;
inline constexpr std::uint16_t jov_patch_version = 1;
inline constexpr std::uint16_t jov_build_version = 10;

}  // namespace vorn::jov
