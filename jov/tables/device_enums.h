#pragma once

#include <cstdint>

#include "jov/base/enum_rows.h"

namespace vorn::jov {

#define JOV_DEVICE_STATE_ROWS(ROW) \
    ROW(Unknown, 0)                \
    ROW(Normal, 1)                 \
    ROW(Maintenance, 2)            \
    ROW(Recovery, 3)               \
    ROW(ServiceRequired, 4)        \
    ROW(Busy, 5)                   \
    ROW(NotResponding, 6)          \
    ROW(ChargingOnly, 7)           \
    ROW(FwUpdateOnlyMode, 8)       \
    ROW(Inaccessible, 9)           \
    ROW(Removed, 10)               \
    ROW(LimitedFunctionality, 11)  \
    ROW(FwIncompatibleWithWeb, 12)

// The state of a device object.
enum class device_state_e : std::int32_t { JOV_DEVICE_STATE_ROWS(JOV_ENUMERATOR) };

#define JOV_DEVICE_STATUS_ROWS(ROW) \
    ROW(Unknown, 0)                 \
    ROW(Idle, 1)                    \
    ROW(PlayingMusic, 2)            \
    ROW(InACall, 3)                 \
    ROW(Busy, 4)

// What a device is doing. Everything above Idle counts as busy.
enum class device_status_e : std::int32_t { JOV_DEVICE_STATUS_ROWS(JOV_ENUMERATOR) };

#define JOV_DEVICE_ROLE_ROWS(ROW) \
    ROW(Unknown, 0)               \
    ROW(Headset, 1)               \
    ROW(Speakerphone, 2)          \
    ROW(Busylight, 3)             \
    ROW(Camera, 4)                \
    ROW(Dongle, 5)                \
    ROW(Microphone, 6)            \
    ROW(DAC, 7)                   \
    ROW(ExtensionCable, 8)        \
    ROW(TrueWirelessEarbud, 9)

// What kind of device it is. All but the last share their numbers with the host's HeadsetRole.
enum class device_role_e : std::int32_t { JOV_DEVICE_ROLE_ROWS(JOV_ENUMERATOR) };

#define JOV_DEVICE_FAMILY_ROWS(ROW) \
    ROW(Unknown, 0)                 \
    ROW(Dummy, 1)                   \
    ROW(Qtil, 100)                  \
    ROW(Cxnt, 200)                  \
    ROW(Tovan, 300)                 \
    ROW(Rtx, 350)                   \
    ROW(Ulv, 400)                   \
    ROW(Zuvo, 500)                  \
    ROW(Nxp, 600)                   \
    ROW(Ykush, 800)

// The protocol family of a device. Ulv is the busylights, Zuvo the cameras, Ykush a board of switchable USB ports.
enum class device_family_e : std::int32_t { JOV_DEVICE_FAMILY_ROWS(JOV_ENUMERATOR) };

#define JOV_DEVICE_CONNECTION_ROWS(ROW) \
    ROW(Unknown, 0)                     \
    ROW(USB, 1)                         \
    ROW(BluetoothViaDongle, 2)          \
    ROW(BluetoothClassic, 3)            \
    ROW(BluetoothLowEnergy, 4)          \
    ROW(DECT, 5)                        \
    ROW(AnalogJack, 6)

// How a device is attached.
enum class device_connection_e : std::int32_t { JOV_DEVICE_CONNECTION_ROWS(JOV_ENUMERATOR) };

#define JOV_LOCK_MECHANISM_ROWS(ROW) \
    ROW(none, 0)                     \
    ROW(hw_switch, 1)                \
    ROW(mmi, 2)

// The mechanism by which a device is locked.
enum class lock_mechanism_e : std::int32_t { JOV_LOCK_MECHANISM_ROWS(JOV_ENUMERATOR) };

#define JOV_REBOOT_OPTION_ROWS(ROW) \
    ROW(ExplicitRebootAndWait, 0)   \
    ROW(ImplicitRebootNoWait, 1)    \
    ROW(NoReboot, 2)

// How the reboot of a device is handled.
enum class reboot_option_e : std::int32_t { JOV_REBOOT_OPTION_ROWS(JOV_ENUMERATOR) };

}  // namespace vorn::jov
