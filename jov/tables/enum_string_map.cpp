#include "jov/tables/enum_string_map.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

#include <fmt/format.h>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/base/logger.h"
#include "jov/base/result.h"
#include "jov/tables/audio_enums.h"
#include "jov/tables/battery_enums.h"
#include "jov/tables/device_enums.h"
#include "jov/tables/event_enums.h"
#include "jov/tables/firmware_enums.h"
#include "jov/tables/setting_enums.h"
#include "jov/tables/setting_values.h"
#include "jov/tables/video_enums.h"
#include "util/NoDestructor.h"

namespace vorn::jov {

struct enum_row_t {
    std::int32_t value;
    std::string_view text;
};

// The rows of an enumeration, as they are listed. Specialised at the end of this file.
template <typename E>
struct enum_listing_t;

namespace {

template <typename E>
std::map<E, std::string> build_map() {
    std::map<E, std::string> map;
    for (const enum_row_t& row : enum_listing_t<E>::kRows) {
        // Does nothing for a value that has its text already.
        map.emplace(static_cast<E>(row.value), row.text);
    }
    return map;
}

// Built on first use, so a host pays only for the tables that are read, and statics may log in any order.
template <typename E>
const std::map<E, std::string>& texts() {
    static const telk::NoDestructor<std::map<E, std::string>> m_map(build_map<E>());
    return *m_map;
}

}  // namespace

template <typename E>
E EnumStringMap<E>::to_enum(const std::string& text) {
    E value{};
    if (!try_to_enum(text, value)) {
        throw jov_exception(result_e::InvalidParameter, fmt::format("No enumeration value for string {} in {}", text,
                                                                    format_utf8(typeid(E).name())));
    }
    return value;
}

template <typename E>
bool EnumStringMap<E>::try_to_enum(const std::string& text, E& value) {
    for (const auto& [known_value, known_text] : texts<E>()) {
        if (known_text == text) {
            value = known_value;
            return true;
        }
    }
    return false;
}

template <typename E>
const std::string& EnumStringMap<E>::to_string(E value) {
    const auto entry = texts<E>().find(value);
    if (entry == texts<E>().end()) {
        throw jov_exception(result_e::InvalidParameter,
                            fmt::format("Unknown enumeration value {} in {}", static_cast<std::int32_t>(value),
                                        format_utf8(typeid(E).name())));
    }
    return entry->second;
}

template <typename E>
std::string EnumStringMap<E>::to_string_with_fallback(E value) {
    const auto entry = texts<E>().find(value);
    if (entry == texts<E>().end()) {
        return fmt::format("(unknown value {}/{:#x})", static_cast<std::int32_t>(value),
                           static_cast<std::uint32_t>(value));
    }
    return entry->second;
}

#define JOV_TEXT_ROW(name, value) enum_row_t{(value), #name},
#define JOV_TEXT_TABLE(Enum, ROWS)                                  \
    template <>                                                     \
    struct enum_listing_t<Enum> {                                   \
        static constexpr enum_row_t kRows[] = {ROWS(JOV_TEXT_ROW)}; \
    };                                                              \
    template class EnumStringMap<Enum>

JOV_TEXT_TABLE(result_e, JOV_RESULT_ROWS);
JOV_TEXT_TABLE(device_state_e, JOV_DEVICE_STATE_ROWS);
JOV_TEXT_TABLE(device_status_e, JOV_DEVICE_STATUS_ROWS);
JOV_TEXT_TABLE(component_status_e, JOV_COMPONENT_STATUS_ROWS);
JOV_TEXT_TABLE(device_notification_e, JOV_DEVICE_NOTIFICATION_ROWS);
JOV_TEXT_TABLE(device_role_e, JOV_DEVICE_ROLE_ROWS);
JOV_TEXT_TABLE(device_family_e, JOV_DEVICE_FAMILY_ROWS);
JOV_TEXT_TABLE(device_connection_e, JOV_DEVICE_CONNECTION_ROWS);
JOV_TEXT_TABLE(audio_endpoint_e, JOV_AUDIO_ENDPOINT_ROWS);
JOV_TEXT_TABLE(enumerator_event_e, JOV_ENUMERATOR_EVENT_ROWS);
JOV_TEXT_TABLE(Logger::warning_level_e, JOV_WARNING_LEVEL_ROWS);
JOV_TEXT_TABLE(channel_number_e, JOV_CHANNEL_NUMBER_ROWS);
JOV_TEXT_TABLE(lock_mechanism_e, JOV_LOCK_MECHANISM_ROWS);
JOV_TEXT_TABLE(reboot_option_e, JOV_REBOOT_OPTION_ROWS);
JOV_TEXT_TABLE(device_feature_e, JOV_DEVICE_FEATURE_ROWS);
JOV_TEXT_TABLE(feature_value_e, JOV_FEATURE_VALUE_ROWS);
JOV_TEXT_TABLE(device_feature_category_e, JOV_DEVICE_FEATURE_CATEGORY_ROWS);
JOV_TEXT_TABLE(device_feature_group_e, JOV_DEVICE_FEATURE_GROUP_ROWS);
JOV_TEXT_TABLE(feature_control_type_e, JOV_FEATURE_CONTROL_TYPE_ROWS);
JOV_TEXT_TABLE(battery_status_t::state_e, JOV_BATTERY_STATE_ROWS);
JOV_TEXT_TABLE(battery_status_t::device_type_e, JOV_BATTERY_DEVICE_TYPE_ROWS);
JOV_TEXT_TABLE(battery_status_t::discharging_info_e, JOV_DISCHARGING_INFO_ROWS);
JOV_TEXT_TABLE(battery_status_t::charging_info_t::mode_e, JOV_CHARGING_MODE_ROWS);
JOV_TEXT_TABLE(battery_status_t::charging_info_t::type_e, JOV_CHARGING_TYPE_ROWS);
JOV_TEXT_TABLE(battery_status_t::charging_error_e, JOV_CHARGING_ERROR_ROWS);
JOV_TEXT_TABLE(fw_update_stage_e, JOV_FW_UPDATE_STAGE_ROWS);
JOV_TEXT_TABLE(fw_update_status_e, JOV_FW_UPDATE_STATUS_ROWS);
JOV_TEXT_TABLE(fw_update_feature_e, JOV_FW_UPDATE_FEATURE_ROWS);
JOV_TEXT_TABLE(fw_update_value_e, JOV_FW_UPDATE_VALUE_ROWS);
JOV_TEXT_TABLE(component_type_e, JOV_COMPONENT_TYPE_ROWS);
JOV_TEXT_TABLE(brask_errors_e, JOV_BRASK_ERRORS_ROWS);
JOV_TEXT_TABLE(video_feature_e, JOV_VIDEO_FEATURE_ROWS);
JOV_TEXT_TABLE(uvc_request_codes_e, JOV_UVC_REQUEST_CODES_ROWS);
JOV_TEXT_TABLE(default_audio_device_notification_t::flow_e, JOV_AUDIO_FLOW_ROWS);
JOV_TEXT_TABLE(default_audio_device_notification_t::role_e, JOV_AUDIO_ROLE_ROWS);

}  // namespace vorn::jov
