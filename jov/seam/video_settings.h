#pragma once

#include <cstdint>
#include <optional>

#include "jov/base/result.h"
#include "jov/tables/video_enums.h"

namespace vorn::jov {

struct video_setting_t {
    video_feature_e feature = video_feature_e::Unknown;
    std::int32_t value = 0;  // Degrees for absolute pan and tilt, a signed speed for relative pan and tilt.
    bool automatic = false;  // The camera chooses the value itself; white balance only.

    bool operator==(const video_setting_t&) const = default;
};

struct feature_ranges_t {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t step = 0;
    std::int32_t default_value = 0;

    bool operator==(const feature_ranges_t&) const = default;
};

struct feature_range_property_t {
    feature_ranges_t ranges;
    bool has_automatic_mode = false;

    bool operator==(const feature_range_property_t&) const = default;
};

// What is known about a feature apart from its current value.
struct feature_property_t {
    std::optional<feature_range_property_t> range;
};

// The controls of a camera. It belongs to whoever opened it and serves one thread at a time; each operation waits for
// the camera's answer.
class IVideoSettings {
public:
    virtual ~IVideoSettings() = default;

    // Success when the feature can be both read and written at the moment, FeatureUnsupported when not.
    virtual result_e is_feature_supported(video_feature_e feature) = 0;

    // A failure half way may leave the ranges filled as far as they were read.
    virtual result_e get_feature_properties(video_feature_e feature, feature_property_t& properties) = 0;

    virtual result_e set_setting(const video_setting_t& setting) = 0;

    // Reads the feature that the setting names into it.
    virtual result_e get_setting(video_setting_t& setting) = 0;
};

}  // namespace vorn::jov
