#pragma once

#include <telk/Version.h>

namespace wardline {

// How the library names itself to a softphone.
inline constexpr char kProductName[] = "TELK Call Control Library";
inline constexpr char kProductVersion[] = TELK_CALLCONTROL_SDK_VERSION;

}  // namespace wardline
