#pragma once

#include <cstdint>

#include "jov/base/enum_rows.h"

namespace vorn::jov {

#define JOV_AUDIO_ENDPOINT_ROWS(ROW) \
    ROW(Render, 0)                   \
    ROW(Capture, 1)

// The direction of an audio endpoint.
enum class audio_endpoint_e : std::int32_t { JOV_AUDIO_ENDPOINT_ROWS(JOV_ENUMERATOR) };

#define JOV_CHANNEL_NUMBER_ROWS(ROW) \
    ROW(master, 0)                   \
    ROW(left, 1)                     \
    ROW(right, 2)

// An audio channel.
enum class channel_number_e : std::int32_t { JOV_CHANNEL_NUMBER_ROWS(JOV_ENUMERATOR) };

#define JOV_AUDIO_FLOW_ROWS(ROW) \
    ROW(Render, 0)               \
    ROW(Capture, 1)

#define JOV_AUDIO_ROLE_ROWS(ROW) \
    ROW(Console, 0)              \
    ROW(Multimedia, 1)           \
    ROW(Communication, 2)

// Tells that the system's default audio device has changed.
struct default_audio_device_notification_t {
    // The direction of the device that changed.
    enum class flow_e : std::int32_t { JOV_AUDIO_FLOW_ROWS(JOV_ENUMERATOR) };

    // The role for which it became the default.
    enum class role_e : std::int32_t { JOV_AUDIO_ROLE_ROWS(JOV_ENUMERATOR) };

    flow_e flow = flow_e::Render;
    role_e role = role_e::Console;
};

}  // namespace vorn::jov
