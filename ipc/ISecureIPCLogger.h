#pragma once

#include <cstdint>
#include <string>

namespace telk_sdk::internal::secure_ipc {

enum class LogLevel : std::int32_t { Warning = 0, Info = 1, Debug = 2, Error = 3 };

// Where the channel's classes log. Called on the channel thread and on the task thread, also at the same time.
class ISecureIPCLogger {
public:
    virtual ~ISecureIPCLogger() = default;

    virtual void WriteLog(LogLevel level, const std::string& text) = 0;
};

}  // namespace telk_sdk::internal::secure_ipc
