#include "jov/macos/uvc_controls.h"

#include "jov/base/format_logger.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {
namespace {

struct control_row_t {
    video_feature_e feature;
    std::uint8_t unit;
    std::uint8_t selector;
    std::uint8_t automatic_selector = selector;
};

using enum video_feature_e;

constexpr control_row_t kControls[] = {
    {ScanningMode, camera_terminal_id, 0x01},
    {AutoExposureMode, camera_terminal_id, 0x02},
    {AutoExposurePriority, camera_terminal_id, 0x03},
    {ExposureTimeAbsolute, camera_terminal_id, 0x04},
    {ExposureTimeRelative, camera_terminal_id, 0x05},
    {ZoomAbsolute, camera_terminal_id, 0x0B},
    {ZoomRelative, camera_terminal_id, 0x0C},
    {PanAbsolute, camera_terminal_id, 0x0D},
    {TiltAbsolute, camera_terminal_id, 0x0D},
    {PanRelative, camera_terminal_id, 0x0E},
    {TiltRelative, camera_terminal_id, 0x0E},
    {BacklightCompensation, processing_unit_id, 0x01},
    {Brightness, processing_unit_id, 0x02},
    {Contrast, processing_unit_id, 0x03},
    {Saturation, processing_unit_id, 0x07},
    {Sharpness, processing_unit_id, 0x08},
    {Gamma, processing_unit_id, 0x09},
    {WhiteBalanceTemperature, processing_unit_id, 0x0A, 0x0B},
    {Hue, processing_unit_id, 0x06},
    {PowerlineFrequency, processing_unit_id, 0x05},
    {WhiteBalanceComponent, processing_unit_id, 0x0C, 0x0D},
    {Gain, processing_unit_id, 0x04},
    {DigitalMultiplier, processing_unit_id, 0x0E},
    {DigitalMultiplierLimit, processing_unit_id, 0x0F},
    {AnalogVideoStandard, processing_unit_id, 0x11},
    {AnalogVideoLockStatus, processing_unit_id, 0x12},
    {ExposureCompensation, zuvo_extension_unit_id_1, 0x0B},
    {BlueGainTuning, zuvo_extension_unit_id_1, 0x0E},
    {RedGainTuning, zuvo_extension_unit_id_1, 0x0F},
    {HorizontalFlip, zuvo_extension_unit_id_1, 0x19},
    {VerticalFlip, zuvo_extension_unit_id_1, 0x18},
    {IntelligentFraming, zuvo_extension_unit_id_1, 0x11},
    {IntelligentFramingFramingSize, zuvo_extension_unit_id_2, 0x11},
    {IntelligentFramingMaximumZoom, zuvo_extension_unit_id_1, 0x05},
    {IntelligentFramingMovement, zuvo_extension_unit_id_2, 0x10},
    {IntelligentFramingSpeed, zuvo_extension_unit_id_2, 0x0F},
    {ZoomFactor, zuvo_extension_unit_id_2, 0x12},
};

}  // namespace

result_e video_setting_to_uvc(video_feature_e feature, std::uint16_t& selector, std::uint16_t& unit, bool automatic) {
    for (const control_row_t& row : kControls) {
        if (row.feature == feature) {
            selector = automatic ? row.automatic_selector : row.selector;
            unit = row.unit;
            return result_e::Success;
        }
    }
    if (feature == ResetAllSettings) {
        format_logger.error("video_setting_to_uvc: ResetAllSettings is a command not a property");
        return result_e::InvalidParameter;
    }
    if (feature > ResetAllSettings) {
        return result_e::InvalidParameter;
    }
    format_logger.info("video_setting_to_uvc: not handled feature={:#x}", feature);
    return result_e::FeatureUnsupported;
}

}  // namespace vorn::jov
