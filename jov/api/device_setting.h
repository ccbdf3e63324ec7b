#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "jov/tables/setting_enums.h"
#include "jov/tables/setting_values.h"

namespace vorn::jov {

// One of a setting's named values, a number from its range, or a text.
using setting_value_t = std::variant<feature_value_e, std::int32_t, std::string>;

struct device_setting_t {
    device_feature_e feature{};
    setting_value_t value;

    bool operator==(const device_setting_t&) const = default;
};

}  // namespace vorn::jov
