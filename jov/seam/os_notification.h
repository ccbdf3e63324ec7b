#pragma once

#include <variant>

#include "jov/tables/audio_enums.h"

namespace vorn::jov {

// News from the operating system that belongs to no single device.
using os_notification_t = std::variant<default_audio_device_notification_t>;

}  // namespace vorn::jov
