#pragma once

#include <array>
#include <cstdint>

#include "jov/api/device_setting.h"
#include "jov/base/result.h"
#include "jov/tables/device_enums.h"

namespace vorn::jov {

// The protocol of a device that has no hardware behind it: its settings are plain values.
struct DummyProtocol {
    feature_value_e audio_limiter = feature_value_e::Undefined;
    feature_value_e voiceprompts_lockable = feature_value_e::Undefined;
};

// How a setting presents itself. These values describe one that no user gets to see.
struct dummy_feature_description_t {
    std::uint32_t flags = 0x10000;
    lock_mechanism_e lock = lock_mechanism_e::none;
    reboot_option_e reboot = reboot_option_e::NoReboot;
    device_feature_category_e category = device_feature_category_e::Internal;
    feature_control_type_e control = feature_control_type_e::Unsupported;
};

// One setting of that protocol.
struct dummy_feature_t {
    device_feature_e feature;
    dummy_feature_description_t description;
    std::array<feature_value_e, 2> allowed_values;
    result_e (*get)(DummyProtocol& protocol, setting_value_t& value);
    // Throws std::bad_variant_access for a number or a text.
    result_e (*set)(DummyProtocol& protocol, const setting_value_t& value);
};

extern const dummy_feature_t audio_limiter;
extern const dummy_feature_t voiceprompts_lockable;

}  // namespace vorn::jov
