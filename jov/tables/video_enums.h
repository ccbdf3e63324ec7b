#pragma once

#include <cstdint>

#include "jov/base/enum_rows.h"

namespace vorn::jov {

#define JOV_VIDEO_FEATURE_ROWS(ROW)        \
    ROW(Unknown, 0)                        \
    ROW(ScanningMode, 1)                   \
    ROW(AutoExposureMode, 2)               \
    ROW(AutoExposurePriority, 3)           \
    ROW(ExposureTimeAbsolute, 4)           \
    ROW(ExposureTimeRelative, 5)           \
    ROW(ZoomAbsolute, 6)                   \
    ROW(ZoomRelative, 7)                   \
    ROW(PanAbsolute, 8)                    \
    ROW(TiltAbsolute, 9)                   \
    ROW(PanRelative, 10)                   \
    ROW(TiltRelative, 11)                  \
    ROW(BacklightCompensation, 12)         \
    ROW(Brightness, 13)                    \
    ROW(Contrast, 14)                      \
    ROW(Saturation, 15)                    \
    ROW(Sharpness, 16)                     \
    ROW(Gamma, 17)                         \
    ROW(WhiteBalanceTemperature, 18)       \
    ROW(Hue, 19)                           \
    ROW(PowerlineFrequency, 20)            \
    ROW(WhiteBalanceComponent, 21)         \
    ROW(Gain, 22)                          \
    ROW(DigitalMultiplier, 23)             \
    ROW(DigitalMultiplierLimit, 24)        \
    ROW(AnalogVideoStandard, 25)           \
    ROW(AnalogVideoLockStatus, 26)         \
    ROW(NoiseReduction2D, 27)              \
    ROW(NoiseReduction3D, 28)              \
    ROW(ExposureCompensationMode, 29)      \
    ROW(ExposureCompensation, 30)          \
    ROW(DynamicRangeCompression, 31)       \
    ROW(Style, 32)                         \
    ROW(BlueGainTuning, 33)                \
    ROW(RedGainTuning, 34)                 \
    ROW(Backlight, 35)                     \
    ROW(HorizontalFlip, 36)                \
    ROW(VerticalFlip, 37)                  \
    ROW(AudioEnable, 38)                   \
    ROW(IntelligentFraming, 39)            \
    ROW(IntelligentFramingFramingSize, 40) \
    ROW(IntelligentFramingMaximumZoom, 41) \
    ROW(IntelligentFramingMovement, 42)    \
    ROW(IntelligentFramingSpeed, 43)       \
    ROW(ZoomFactor, 44)                    \
    ROW(ResetAllSettings, 45)

// The picture and camera controls of a video device. Their numbers are unrelated to those of device_feature_e.
enum class video_feature_e : std::uint16_t { JOV_VIDEO_FEATURE_ROWS(JOV_ENUMERATOR) };

#define JOV_UVC_REQUEST_CODES_ROWS(ROW) \
    ROW(UVC_SET_CUR, 0x01)              \
    ROW(UVC_GET_CUR, 0x81)              \
    ROW(UVC_GET_MIN, 0x82)              \
    ROW(UVC_GET_MAX, 0x83)              \
    ROW(UVC_GET_RES, 0x84)              \
    ROW(UVC_GET_LEN, 0x85)              \
    ROW(UVC_GET_INFO, 0x86)             \
    ROW(UVC_GET_DEF, 0x87)

// The request codes of the USB Video Class.
enum class uvc_request_codes_e : std::uint8_t { JOV_UVC_REQUEST_CODES_ROWS(JOV_ENUMERATOR) };

}  // namespace vorn::jov
