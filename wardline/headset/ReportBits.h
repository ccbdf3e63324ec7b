#pragma once

#include <cstdint>

namespace wardline {

// The byte that a headset is sent. Ring and mute are two bits each, always set together.
inline constexpr std::uint8_t OUTPUT_OFF_HOOK = 0x02;
inline constexpr std::uint8_t OUTPUT_RING = 0x09;
inline constexpr std::uint8_t OUTPUT_MUTE = 0x14;
inline constexpr std::uint8_t OUTPUT_ONLINE = 0x20;
inline constexpr std::uint8_t OUTPUT_HOLD = 0x40;
inline constexpr std::uint8_t OUTPUT_VENDOR = 0x80;

// The byte that a headset sends. Each bit is a level: set while the hook is off or the button is down.
inline constexpr std::uint8_t INPUT_HOOK_SWITCH = 0x01;
inline constexpr std::uint8_t INPUT_FLASH = 0x02;
inline constexpr std::uint8_t INPUT_REDIAL = 0x04;
inline constexpr std::uint8_t INPUT_MUTE = 0x08;
inline constexpr std::uint8_t INPUT_DROP = 0x10;

}  // namespace wardline
