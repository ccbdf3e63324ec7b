#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "jov/seam/usb_io.h"
#include "jov/seam/video_settings.h"

namespace vorn::jov {

// A camera's settings, as requests of the USB Video Class to its video-control interface. Apart from pan and tilt it
// serves controls of one or two bytes. Owner and threads are as video_settings.h describes.
class UvcVideoSettings final : public IVideoSettings {
public:
    explicit UvcVideoSettings(std::unique_ptr<USBIO> io) : io_(std::move(io)) {}

    result_e is_feature_supported(video_feature_e feature) override;
    result_e get_feature_properties(video_feature_e feature, feature_property_t& properties) override;
    result_e set_setting(const video_setting_t& setting) override;
    result_e get_setting(video_setting_t& setting) override;

private:
    // Pan and tilt share one control, so each payload holds both.
    struct uvc_pan_tilt_abs_t {
        std::int32_t pan = 0;  // In arc seconds.
        std::int32_t tilt = 0;
    };

    struct uvc_pan_tilt_rel_t {
        std::int8_t pan_direction = 0;  // 1, -1, or 0 to stop.
        std::uint8_t pan_speed = 0;
        std::int8_t tilt_direction = 0;
        std::uint8_t tilt_speed = 0;
    };

    // Payloads go over the wire as they lie in memory.
    static_assert(std::endian::native == std::endian::little);
    static_assert(sizeof(uvc_pan_tilt_abs_t) == 8 && sizeof(uvc_pan_tilt_rel_t) == 4);

    struct control_t {
        std::uint16_t selector = 0;
        std::uint16_t unit = 0;
    };

    // The attributes that make up the ranges, in the order in which they are read.
    static constexpr std::pair<uvc_request_codes_e, std::int32_t feature_ranges_t::*> kRangeAttributes[] = {
        {uvc_request_codes_e::UVC_GET_MIN, &feature_ranges_t::minimum},
        {uvc_request_codes_e::UVC_GET_MAX, &feature_ranges_t::maximum},
        {uvc_request_codes_e::UVC_GET_RES, &feature_ranges_t::step},
        {uvc_request_codes_e::UVC_GET_DEF, &feature_ranges_t::default_value},
    };

    static result_e check_feature(video_feature_e feature);
    // For a feature that has passed the check.
    static control_t control_of(video_feature_e feature, bool automatic = false);

    // The payload is both what is sent and the room for the answer.
    result_e request(uvc_request_codes_e code, control_t control, void* payload, std::size_t size);
    template <typename Payload>
    result_e request(uvc_request_codes_e code, control_t control, Payload& payload) {
        return request(code, control, &payload, sizeof payload);
    }

    // Controls of one or two bytes.
    template <typename T>
    result_e get_ranges_and_defaults(video_feature_e feature, feature_ranges_t& ranges);
    template <typename T>
    result_e get_value(video_setting_t& setting);
    template <typename T>
    result_e set_value(const video_setting_t& setting);
    result_e get_plain_setting(video_setting_t& setting);
    result_e set_plain_setting(const video_setting_t& setting);
    result_e set_white_balance(const video_setting_t& setting);

    // Pan and tilt.
    static bool is_pan_tilt(video_feature_e feature);
    result_e get_pan_tilt_ranges(video_feature_e feature, feature_ranges_t& ranges);
    result_e get_pan_tilt(video_setting_t& setting);
    result_e set_pan_tilt(const video_setting_t& setting);
    result_e get_ranges_and_defaults_pantilt_absolute(video_feature_e feature, feature_ranges_t& pan,
                                                      feature_ranges_t& tilt);
    result_e get_ranges_and_defaults_pantilt_relative(video_feature_e feature, feature_ranges_t& pan,
                                                      feature_ranges_t& tilt);
    // Both read the other axis from the camera, so that it stays as it is.
    result_e convert_video_to_uvc(const video_setting_t& setting, uvc_pan_tilt_abs_t& payload);
    result_e convert_video_to_uvc(const video_setting_t& setting, uvc_pan_tilt_rel_t& payload);
    static result_e convert_uvc_to_video(const uvc_pan_tilt_abs_t& payload, video_setting_t& setting);
    static result_e convert_uvc_to_video(const uvc_pan_tilt_rel_t& payload, video_setting_t& setting);
    static void set_pantilt_uvc_value(int pan, int tilt, uvc_pan_tilt_rel_t& payload);

    const std::unique_ptr<USBIO> io_;
};

}  // namespace vorn::jov
