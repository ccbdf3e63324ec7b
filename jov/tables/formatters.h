#pragma once

#include <string>

#include <fmt/format.h>

#include "jov/base/number_formatter.h"
#include "jov/base/platform.h"
#include "jov/base/result.h"
#include "jov/tables/audio_enums.h"
#include "jov/tables/device_enums.h"
#include "jov/tables/enum_string_map.h"
#include "jov/tables/video_enums.h"

namespace vorn::jov {

// The base of the fmt::formatter of an enumeration that log lines print by name. "{}" gives the text; any
// specification, even a mere width, gives the number.
template <typename Enum>
class NameFormatter {
public:
    constexpr auto parse(fmt::format_parse_context& context) {
        as_number_ = context.begin() != context.end() && *context.begin() != '}';
        return as_number_ ? number_formatter_.parse(context) : context.begin();
    }

    auto format(Enum value, fmt::format_context& context) const {
        if (as_number_) {
            return number_formatter_.format(value, context);
        }
        const std::string text = Platform::to_utf8(EnumStringMap<Enum>::to_string_with_fallback(value));
        return fmt::formatter<fmt::string_view>().format(fmt::string_view(text), context);
    }

private:
    bool as_number_ = false;
    NumberFormatter<Enum> number_formatter_;
};

}  // namespace vorn::jov

template <>
struct fmt::formatter<vorn::jov::result_e> : vorn::jov::NameFormatter<vorn::jov::result_e> {};

template <>
struct fmt::formatter<vorn::jov::device_state_e> : vorn::jov::NameFormatter<vorn::jov::device_state_e> {};

template <>
struct fmt::formatter<vorn::jov::device_status_e> : vorn::jov::NameFormatter<vorn::jov::device_status_e> {};

template <>
struct fmt::formatter<vorn::jov::device_family_e> : vorn::jov::NameFormatter<vorn::jov::device_family_e> {};

template <>
struct fmt::formatter<vorn::jov::device_connection_e> : vorn::jov::NameFormatter<vorn::jov::device_connection_e> {};

template <>
struct fmt::formatter<vorn::jov::audio_endpoint_e> : vorn::jov::NameFormatter<vorn::jov::audio_endpoint_e> {};

template <>
struct fmt::formatter<vorn::jov::video_feature_e> : vorn::jov::NameFormatter<vorn::jov::video_feature_e> {};
