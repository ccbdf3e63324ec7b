#pragma once

#include "busylight/IBusyLightLogger.h"
#include "sdk/logging/LogAdapter.h"

namespace telk::callcontrol::sdk {

// Passes the busylight controller's lines to a host's logger, which must outlive the controller. Any thread may call
// it.
class CBusyLightLogger final
    : public CLogAdapter<telk_sdk::busylight::IBusyLightLogger, telk_sdk::busylight::LogLevel> {
public:
    using CLogAdapter::CLogAdapter;
};

}  // namespace telk::callcontrol::sdk
