#pragma once

#include <cstdint>

#include "jov/base/result.h"
#include "jov/tables/video_enums.h"

namespace vorn::jov {

// The entities of our cameras. They are fixed, and not read from the descriptors.
inline constexpr std::uint8_t camera_terminal_id = 1;
inline constexpr std::uint8_t processing_unit_id = 3;
inline constexpr std::uint8_t zuvo_extension_unit_id_1 = 0x10;
inline constexpr std::uint8_t zuvo_extension_unit_id_2 = 0x21;

// Finds the control of a feature; `automatic` picks the switch of its automatic mode, where it has one. Answers
// FeatureUnsupported for a feature without a control, and InvalidParameter for a command or a number that is no
// feature. Only success writes the selector and the unit.
result_e video_setting_to_uvc(video_feature_e feature, std::uint16_t& selector, std::uint16_t& unit, bool automatic);

}  // namespace vorn::jov
