#pragma once

#include "ipc/ISecureIPCLogger.h"
#include "sdk/logging/LogAdapter.h"

namespace telk_sdk::internal::secure_ipc {

// Passes the channel's lines to the host's logger. The channel client keeps it; any thread may call it.
class CSecureIPCLogger final : public telk::callcontrol::sdk::CLogAdapter<ISecureIPCLogger, LogLevel> {
public:
    using CLogAdapter::CLogAdapter;
};

}  // namespace telk_sdk::internal::secure_ipc
