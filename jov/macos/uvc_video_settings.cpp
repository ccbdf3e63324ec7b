#include "jov/macos/uvc_video_settings.h"

#include "jov/base/format_logger.h"
#include "jov/macos/uvc_controls.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {
namespace {

using enum uvc_request_codes_e;

// The bits of a control's info byte.
constexpr std::uint8_t kCanGetAndSet = 0x03;
constexpr std::uint8_t kDisabledByAutomaticMode = 0x04;
constexpr std::uint8_t kDisabledByCommitState = 0x20;

}  // namespace

result_e UvcVideoSettings::check_feature(video_feature_e feature) {
    control_t control;
    return video_setting_to_uvc(feature, control.selector, control.unit, false);
}

UvcVideoSettings::control_t UvcVideoSettings::control_of(video_feature_e feature, bool automatic) {
    control_t control;
    video_setting_to_uvc(feature, control.selector, control.unit, automatic);
    return control;
}

result_e UvcVideoSettings::request(uvc_request_codes_e code, control_t control, void* payload, std::size_t size) {
    const USBIO::setup_packet_t setup{
        .direction = code == UVC_SET_CUR ? USBIO::direction_e::HostToDevice : USBIO::direction_e::DeviceToHost,
        .type = USBIO::request_type_e::Class,
        .recipient = USBIO::recipient_e::Interface,
        .request = static_cast<std::uint8_t>(code),
        .value = static_cast<std::uint16_t>(control.selector << 8),
        .index = static_cast<std::uint16_t>(control.unit << 8 | io_->get_interface_number())};
    std::size_t transferred = 0;
    return io_->control_request(setup, payload, size, payload, size, transferred);
}

result_e UvcVideoSettings::is_feature_supported(video_feature_e feature) {
    if (const result_e refusal = check_feature(feature); refusal != result_e::Success) {
        return refusal;
    }
    std::uint8_t answer[4] = {};
    const result_e result = request(UVC_GET_INFO, control_of(feature, true), answer);
    const std::uint8_t info = answer[0];
    format_logger.debug("UvcVideoSettings::is_feature_supported: feature {}, result {}", feature, result);

    if (result == result_e::IoPipeStalled) {
        format_logger.info("UvcVideoSettings::is_feature_supported: info feature {} not supported result {}", feature,
                           result);
    } else if (result != result_e::Success) {
        format_logger.error(
            "UvcVideoSettings::is_feature_supported: get info failed for feature '{}', info={:#04x}, error '{}'",
            feature, info, result);
        return result;
    } else if ((info & kDisabledByAutomaticMode) != 0) {
        format_logger.info("UvcVideoSettings::is_feature_supported: feature {}, disabled do to automatic mode",
                           feature);
    } else if ((info & kDisabledByCommitState) != 0) {
        format_logger.info("UvcVideoSettings::is_feature_supported: feature {}, disabled do to commit state", feature);
    } else if ((info & kCanGetAndSet) == kCanGetAndSet) {
        return result_e::Success;
    }
    return result_e::FeatureUnsupported;
}

template <typename T>
result_e UvcVideoSettings::get_ranges_and_defaults(video_feature_e feature, feature_ranges_t& ranges) {
    for (const auto& [code, field] : kRangeAttributes) {
        T value = 0;
        if (const result_e result = request(code, control_of(feature), value); result != result_e::Success) {
            return result;
        }
        ranges.*field = std::int32_t{value};
    }
    return result_e::Success;
}

result_e UvcVideoSettings::get_feature_properties(video_feature_e feature, feature_property_t& properties) {
    format_logger.trace("UvcVideoSettings::get_feature_properties feature {}", feature);
    if (feature == video_feature_e::ResetAllSettings) {
        format_logger.critical(
            "UvcVideoSettings::get_feature_properties: ResetAllSettings is a command not a property");
        return result_e::FeatureIsAnAction;
    }
    result_e result = check_feature(feature);
    if (result != result_e::Success) {
        return result;
    }

    feature_ranges_t ranges;
    std::uint16_t length = 0;
    if (is_pan_tilt(feature)) {
        result = get_pan_tilt_ranges(feature, ranges);
    } else if (result = request(UVC_GET_LEN, control_of(feature), length); result != result_e::Success) {
        format_logger.error("UvcVideoSettings::get_feature_properties: failed to get len for feature {} result {}",
                            feature, result);
        return result;
    } else if (length == 2) {
        result = get_ranges_and_defaults<std::int16_t>(feature, ranges);
    } else if (length == 1) {
        result = get_ranges_and_defaults<std::int8_t>(feature, ranges);
    } else {
        format_logger.critical("UvcVideoSettings::get_feature_properties: wrong length {} for feature {}", length,
                               feature);
        return result_e::GenericFailure;
    }

    if (result != result_e::Success) {
        format_logger.error("UvcVideoSettings::get_feature_properties: failed with {} to get properties for feature {}",
                            result, feature);
    }
    properties.range = feature_range_property_t{ranges, feature == video_feature_e::WhiteBalanceTemperature};
    return result;
}

result_e UvcVideoSettings::get_setting(video_setting_t& setting) {
    format_logger.trace("UvcVideoSettings::get_setting: feature {}", setting.feature);
    if (const result_e refusal = check_feature(setting.feature); refusal != result_e::Success) {
        return refusal;
    }
    result_e result = is_pan_tilt(setting.feature) ? get_pan_tilt(setting) : get_plain_setting(setting);
    if (result == result_e::Success && setting.feature == video_feature_e::WhiteBalanceTemperature) {
        std::uint16_t automatic = 0;
        result = request(UVC_GET_CUR, control_of(setting.feature, true), automatic);
        if (result == result_e::Success && automatic == 1) {
            setting.automatic = true;
        }
    }
    return result;
}

template <typename T>
result_e UvcVideoSettings::get_value(video_setting_t& setting) {
    T value = 0;
    const result_e result = request(UVC_GET_CUR, control_of(setting.feature, setting.automatic), value);
    setting.value = std::int32_t{value};
    if constexpr (sizeof value == 2) {
        format_logger.debug("UvcVideoSettings::get_setting: len=2 ({})", value);
    } else {
        format_logger.debug("UvcVideoSettings::get_setting: len=1 ({})", value);
    }
    return result;
}

result_e UvcVideoSettings::get_plain_setting(video_setting_t& setting) {
    std::uint16_t length = 0;
    if (const result_e result = request(UVC_GET_LEN, control_of(setting.feature), length);
        result != result_e::Success) {
        format_logger.error("UvcVideoSettings::get_setting: failed to get len for feature {} result {}",
                            setting.feature, result);
        return result;
    }
    if (length != 1 && length != 2) {
        format_logger.error("UvcVideoSettings::get_setting: wrong UVC_GET_LEN ({})", length);
        return result_e::GenericFailure;
    }
    return length == 2 ? get_value<std::int16_t>(setting) : get_value<std::int8_t>(setting);
}

result_e UvcVideoSettings::set_setting(const video_setting_t& setting) {
    format_logger.trace("UvcVideoSettings::set_setting: feature {}", setting.feature);
    if (const result_e refusal = check_feature(setting.feature); refusal != result_e::Success) {
        return refusal;
    }
    if (setting.feature == video_feature_e::WhiteBalanceTemperature) {
        return set_white_balance(setting);
    }
    return is_pan_tilt(setting.feature) ? set_pan_tilt(setting) : set_plain_setting(setting);
}

template <typename T>
result_e UvcVideoSettings::set_value(const video_setting_t& setting) {
    auto value = static_cast<T>(setting.value);
    if constexpr (sizeof value == 2) {
        format_logger.debug("UvcVideoSettings::set_setting: len=2 ({})", value);
    } else {
        format_logger.debug("UvcVideoSettings::set_setting: len=1 ({})", value);
    }
    return request(UVC_SET_CUR, control_of(setting.feature, setting.automatic), value);
}

result_e UvcVideoSettings::set_plain_setting(const video_setting_t& setting) {
    std::uint16_t length = 0;
    if (const result_e result = request(UVC_GET_LEN, control_of(setting.feature), length);
        result != result_e::Success) {
        format_logger.error("UvcVideoSettings::set_setting: failed to get len feature={}, res={}", setting.feature,
                            result);
        return result;
    }
    if (length != 1 && length != 2) {
        format_logger.error("UvcVideoSettings::set_setting: wrong UVC_GET_LEN ({})", length);
        return result_e::GenericFailure;
    }
    return length == 2 ? set_value<std::int16_t>(setting) : set_value<std::int8_t>(setting);
}

result_e UvcVideoSettings::set_white_balance(const video_setting_t& setting) {
    const control_t mode = control_of(setting.feature, true);
    std::uint8_t automatic = setting.automatic ? 1 : 0;
    result_e result = request(UVC_SET_CUR, mode, automatic);
    if (setting.automatic) {
        format_logger.debug("UvcVideoSettings::set_setting: WhiteBalance ENABLE auto, uvc={}, value={}, res={}",
                            mode.selector, automatic, result);
        return result;
    }
    format_logger.debug("UvcVideoSettings::set_setting: WhiteBalance DISABLE auto, uvc={}, value={}, res={}",
                        mode.selector, automatic, result);
    if (result != result_e::Success) {
        return result;
    }

    const control_t temperature = control_of(setting.feature);
    auto value = static_cast<std::int16_t>(setting.value);
    result = request(UVC_SET_CUR, temperature, value);
    format_logger.debug("UvcVideoSettings::set_setting: WhiteBalance SET manual, uvc={}, VALUE={}, res={}",
                        temperature.selector, value, result);
    return result;
}

}  // namespace vorn::jov
