#pragma once

#include "jov/base/enum_rows.h"

// The rows of the enumerations that the enumerator's events carry. Each enumeration is declared in the class that
// names it: enumerator_event_t::event_e, DeviceListener::component_status_e and DeviceListener::device_notification_e.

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

#define JOV_COMPONENT_STATUS_ROWS(ROW) \
    ROW(Incomplete, 0)                 \
    ROW(PendingNestedDevices, 1)       \
    ROW(Definitive, 2)

#define JOV_DEVICE_NOTIFICATION_ROWS(ROW) \
    ROW(CallTransfer, 0)                  \
    ROW(TalkWhileMuted, 1)                \
    ROW(MicMuteStateChanged, 2)           \
    ROW(SmartButtonPressed, 3)            \
    ROW(DeviceRebootingForSettings, 4)    \
    ROW(DeviceRebootingForUpdate, 5)      \
    ROW(DeviceRebootedForSettings, 6)     \
    ROW(DeviceRebootedForUpdate, 7)
