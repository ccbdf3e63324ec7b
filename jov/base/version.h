#pragma once

namespace vorn::jov {

// The device library's own version, which moves independently of the SDK's.
inline constexpr int kVersionMajor = 26;
inline constexpr int kVersionMinor = 9;
inline constexpr int kVersionPatch = 1;
inline constexpr int kVersionBuild = 10;

}  // namespace vorn::jov
