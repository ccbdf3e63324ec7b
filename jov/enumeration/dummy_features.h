#pragma once

#include <array>

#include "jov/api/device_setting.h"
#include "jov/base/result.h"

namespace vorn::jov {

// The protocol of a device that has no hardware behind it: its settings are plain values.
struct DummyProtocol {
    feature_value_e audio_limiter = feature_value_e::Undefined;
    feature_value_e voiceprompts_lockable = feature_value_e::Undefined;
};

// One setting of that protocol.
struct dummy_feature_t {
    device_feature_e feature;
    std::array<feature_value_e, 2> allowed_values;
    result_e (*get)(DummyProtocol& protocol, setting_value_t& value);
    // Throws std::bad_variant_access for a number or a text.
    result_e (*set)(DummyProtocol& protocol, const setting_value_t& value);
};

extern const dummy_feature_t audio_limiter;
extern const dummy_feature_t voiceprompts_lockable;

}  // namespace vorn::jov
