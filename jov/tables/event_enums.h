#pragma once

#include <cstdint>

#include "jov/base/enum_rows.h"

namespace vorn::jov {

#define JOV_ENUMERATOR_EVENT_ROWS(ROW) \
    ROW(DeviceAdded, 0)                \
    ROW(DeviceRemoved, 1)              \
    ROW(DeviceStateChanged, 2)         \
    ROW(DeviceStatusChanged, 3)        \
    ROW(DeviceConnectionsChanged, 4)   \
    ROW(DeviceDetailsAvailable, 5)     \
    ROW(DeviceComponentsAvailable, 6)  \
    ROW(DeviceNotification, 7)         \
    ROW(StartTracking, 8)              \
    ROW(StopTracking, 9)               \
    ROW(SettingsChanged, 10)

// The kinds of event that the enumerator hands to its listeners. Known to them as enumerator_event_t::event_e.
enum class enumerator_event_e : std::int32_t { JOV_ENUMERATOR_EVENT_ROWS(JOV_ENUMERATOR) };

#define JOV_COMPONENT_STATUS_ROWS(ROW) \
    ROW(Incomplete, 0)                 \
    ROW(PendingNestedDevices, 1)       \
    ROW(Definitive, 2)

// How complete a reported component list is. Known to listeners as DeviceListener::component_status_e.
enum class component_status_e : std::int32_t { JOV_COMPONENT_STATUS_ROWS(JOV_ENUMERATOR) };

#define JOV_DEVICE_NOTIFICATION_ROWS(ROW) \
    ROW(CallTransfer, 0)                  \
    ROW(TalkWhileMuted, 1)                \
    ROW(MicMuteStateChanged, 2)           \
    ROW(SmartButtonPressed, 3)            \
    ROW(DeviceRebootingForSettings, 4)    \
    ROW(DeviceRebootingForUpdate, 5)      \
    ROW(DeviceRebootedForSettings, 6)     \
    ROW(DeviceRebootedForUpdate, 7)

// What a device announces. Known to listeners as DeviceListener::device_notification_e.
enum class device_notification_e : std::int32_t { JOV_DEVICE_NOTIFICATION_ROWS(JOV_ENUMERATOR) };

}  // namespace vorn::jov
