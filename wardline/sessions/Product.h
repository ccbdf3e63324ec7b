#pragma once

namespace wardline {

// How the library names itself to a softphone.
inline constexpr char kProductName[] = "TELK Call Control Library";
inline constexpr char kProductVersion[] = "1.19.0.5159";

}  // namespace wardline
