#include <cstdlib>
#include <limits>

#include "jov/base/format_logger.h"
#include "jov/macos/uvc_video_settings.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {
namespace {

using enum uvc_request_codes_e;
using enum video_feature_e;

constexpr std::int32_t kArcSecondsPerDegree = 3600;
constexpr std::int32_t kMostDegrees = std::numeric_limits<std::int32_t>::max() / kArcSecondsPerDegree;

bool is_absolute(video_feature_e feature) {
    return feature == PanAbsolute || feature == TiltAbsolute;
}

bool is_relative(video_feature_e feature) {
    return feature == PanRelative || feature == TiltRelative;
}

bool is_pan(video_feature_e feature) {
    return feature == PanAbsolute || feature == PanRelative;
}

std::int8_t direction_of(int velocity) {
    return static_cast<std::int8_t>((velocity > 0) - (velocity < 0));
}

std::uint8_t speed_of(int velocity) {
    return static_cast<std::uint8_t>(std::llabs(velocity));
}

// The ranges give a speed as a signed byte.
std::int32_t signed_speed(std::uint8_t speed) {
    return std::int32_t{static_cast<std::int8_t>(speed)};
}

}  // namespace

bool UvcVideoSettings::is_pan_tilt(video_feature_e feature) {
    return is_absolute(feature) || is_relative(feature);
}

result_e UvcVideoSettings::get_pan_tilt_ranges(video_feature_e feature, feature_ranges_t& ranges) {
    feature_ranges_t pan;
    feature_ranges_t tilt;
    const result_e result = is_absolute(feature) ? get_ranges_and_defaults_pantilt_absolute(feature, pan, tilt)
                                                 : get_ranges_and_defaults_pantilt_relative(feature, pan, tilt);
    ranges = is_pan(feature) ? pan : tilt;
    return result;
}

result_e UvcVideoSettings::get_ranges_and_defaults_pantilt_absolute(video_feature_e feature, feature_ranges_t& pan,
                                                                    feature_ranges_t& tilt) {
    for (const auto& [code, field] : kRangeAttributes) {
        uvc_pan_tilt_abs_t answer;
        if (const result_e result = request(code, control_of(feature), answer); result != result_e::Success) {
            return result;
        }
        pan.*field = answer.pan / kArcSecondsPerDegree;
        tilt.*field = answer.tilt / kArcSecondsPerDegree;
    }
    return result_e::Success;
}

result_e UvcVideoSettings::get_ranges_and_defaults_pantilt_relative(video_feature_e feature, feature_ranges_t& pan,
                                                                    feature_ranges_t& tilt) {
    uvc_pan_tilt_rel_t fastest;
    if (const result_e result = request(UVC_GET_MAX, control_of(feature), fastest); result != result_e::Success) {
        return result;
    }
    pan = {.minimum = -signed_speed(fastest.pan_speed), .maximum = signed_speed(fastest.pan_speed)};
    tilt = {.minimum = -signed_speed(fastest.tilt_speed), .maximum = signed_speed(fastest.tilt_speed)};

    uvc_pan_tilt_rel_t step;
    if (const result_e result = request(UVC_GET_RES, control_of(feature), step); result != result_e::Success) {
        return result;
    }
    pan.step = signed_speed(step.pan_speed);
    tilt.step = signed_speed(step.tilt_speed);
    return result_e::Success;
}

result_e UvcVideoSettings::get_pan_tilt(video_setting_t& setting) {
    const control_t control = control_of(setting.feature);
    if (is_relative(setting.feature)) {
        uvc_pan_tilt_rel_t payload;
        if (const result_e result = request(UVC_GET_CUR, control, payload); result != result_e::Success) {
            format_logger.error(
                "UvcVideoSettings::get_setting: Failed to get pan tilt relative setting value from device");
            return result;
        }
        return convert_uvc_to_video(payload, setting);
    }

    uvc_pan_tilt_abs_t payload;
    if (const result_e result = request(UVC_GET_CUR, control, payload); result != result_e::Success) {
        format_logger.error("UvcVideoSettings::get_setting: Failed to get pan tilt absolute setting value from device");
        return result;
    }
    format_logger.debug("UvcVideoSettings::get_setting: pan_tilt_abs ({})", payload.pan);
    return convert_uvc_to_video(payload, setting);
}

result_e UvcVideoSettings::set_pan_tilt(const video_setting_t& setting) {
    const control_t control = control_of(setting.feature);
    if (is_relative(setting.feature)) {
        uvc_pan_tilt_rel_t payload;
        if (const result_e result = convert_video_to_uvc(setting, payload); result != result_e::Success) {
            return result;
        }
        format_logger.debug("UvcVideoSettings::set_setting: pan_til_rel ({}, {}, {}, {})", payload.pan_direction,
                            payload.pan_speed, payload.tilt_direction, payload.tilt_speed);
        return request(UVC_SET_CUR, control, payload);
    }

    uvc_pan_tilt_abs_t payload;
    if (const result_e result = convert_video_to_uvc(setting, payload); result != result_e::Success) {
        return result;
    }
    format_logger.debug("UvcVideoSettings::set_setting: pan_til_abs ({}, {})", payload.pan, payload.tilt);
    return request(UVC_SET_CUR, control, payload);
}

result_e UvcVideoSettings::convert_video_to_uvc(const video_setting_t& setting, uvc_pan_tilt_abs_t& payload) {
    if (!is_absolute(setting.feature)) {
        format_logger.critical("UvcVideoSettings::convert_video_to_uvc: feature {} can't convert to uvc_pan_tilt_abs_t",
                               setting.feature);
        return result_e::InvalidParameter;
    }
    if (setting.value < -kMostDegrees || setting.value > kMostDegrees) {
        return result_e::InvalidParameter;
    }
    const bool pans = is_pan(setting.feature);
    video_setting_t other{.feature = pans ? TiltAbsolute : PanAbsolute};
    if (const result_e result = get_setting(other); result != result_e::Success) {
        return result;
    }
    payload.pan = (pans ? setting : other).value * kArcSecondsPerDegree;
    payload.tilt = (pans ? other : setting).value * kArcSecondsPerDegree;
    return result_e::Success;
}

result_e UvcVideoSettings::convert_video_to_uvc(const video_setting_t& setting, uvc_pan_tilt_rel_t& payload) {
    if (!is_relative(setting.feature)) {
        format_logger.critical("UvcVideoSettings::convert_video_to_uvc: feature {} can't convert to uvc_pan_tilt_rel_t",
                               setting.feature);
        return result_e::InvalidParameter;
    }
    const bool pans = is_pan(setting.feature);
    video_setting_t other{.feature = pans ? TiltRelative : PanRelative};
    if (const result_e result = get_setting(other); result != result_e::Success) {
        format_logger.error("UvcVideoSettings::convert_video_to_uvc: get feature {} failed with error {}",
                            other.feature, result);
        return result;
    }
    set_pantilt_uvc_value((pans ? setting : other).value, (pans ? other : setting).value, payload);
    return result_e::Success;
}

result_e UvcVideoSettings::convert_uvc_to_video(const uvc_pan_tilt_abs_t& payload, video_setting_t& setting) {
    if (!is_absolute(setting.feature)) {
        format_logger.critical(
            "UvcVideoSettings::convert_uvc_to_video: feature {} can't convert from uvc_pan_tilt_abs_t",
            setting.feature);
        return result_e::InvalidParameter;
    }
    setting.value = (is_pan(setting.feature) ? payload.pan : payload.tilt) / kArcSecondsPerDegree;
    return result_e::Success;
}

result_e UvcVideoSettings::convert_uvc_to_video(const uvc_pan_tilt_rel_t& payload, video_setting_t& setting) {
    if (!is_relative(setting.feature)) {
        format_logger.critical(
            "UvcVideoSettings::convert_uvc_to_video: feature {} can't convert from uvc_pan_tilt_rel_t",
            setting.feature);
        return result_e::InvalidParameter;
    }
    setting.value = is_pan(setting.feature) ? payload.pan_direction * payload.pan_speed
                                            : payload.tilt_direction * payload.tilt_speed;
    return result_e::Success;
}

void UvcVideoSettings::set_pantilt_uvc_value(int pan, int tilt, uvc_pan_tilt_rel_t& payload) {
    payload = {direction_of(pan), speed_of(pan), direction_of(tilt), speed_of(tilt)};
}

}  // namespace vorn::jov
