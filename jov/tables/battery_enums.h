#pragma once

#include <cstdint>

#include "jov/base/enum_rows.h"

namespace vorn::jov {

#define JOV_BATTERY_STATE_ROWS(ROW) \
    ROW(Unknown, 0)                 \
    ROW(Discharging, 1)             \
    ROW(FullyCharged, 2)            \
    ROW(Charging, 3)                \
    ROW(ErrorCharging, 64)

#define JOV_BATTERY_DEVICE_TYPE_ROWS(ROW) \
    ROW(DefaultDevice, 0)                 \
    ROW(LeftEarbud, 1)                    \
    ROW(RightEarbud, 2)                   \
    ROW(ChargingCase, 3)

#define JOV_DISCHARGING_INFO_ROWS(ROW) \
    ROW(Normal, 0)                     \
    ROW(LowPower, 1)

#define JOV_CHARGING_MODE_ROWS(ROW) \
    ROW(Normal, 0)                  \
    ROW(Slow, 1)                    \
    ROW(Fast, 2)

#define JOV_CHARGING_TYPE_ROWS(ROW) \
    ROW(Wired, 0)                   \
    ROW(Wireless, 1)

#define JOV_CHARGING_ERROR_ROWS(ROW) \
    ROW(Unknown, 0)                  \
    ROW(GenericError, 1)             \
    ROW(InsufficientPower, 2)        \
    ROW(NoChargerConnected, 3)       \
    ROW(BatteryOverheating, 4)       \
    ROW(BatteryTooCold, 5)           \
    ROW(SafetyTimeout, 6)            \
    ROW(BatteryOverVoltage, 7)       \
    ROW(NoBattery, 8)

// The vocabulary in which a device describes its batteries.
struct battery_status_t {
    // Whether the battery is charging.
    enum class state_e : std::uint8_t { JOV_BATTERY_STATE_ROWS(JOV_ENUMERATOR) };

    // The part of the device that holds the battery.
    enum class device_type_e : std::int32_t { JOV_BATTERY_DEVICE_TYPE_ROWS(JOV_ENUMERATOR) };

    // Detail of the state Discharging.
    enum class discharging_info_e : std::uint8_t { JOV_DISCHARGING_INFO_ROWS(JOV_ENUMERATOR) };

    // Detail of the state Charging.
    struct charging_info_t {
        enum class mode_e : std::int32_t { JOV_CHARGING_MODE_ROWS(JOV_ENUMERATOR) };
        enum class type_e : std::int32_t { JOV_CHARGING_TYPE_ROWS(JOV_ENUMERATOR) };
    };

    // Detail of the state ErrorCharging.
    enum class charging_error_e : std::uint8_t { JOV_CHARGING_ERROR_ROWS(JOV_ENUMERATOR) };
};

}  // namespace vorn::jov
