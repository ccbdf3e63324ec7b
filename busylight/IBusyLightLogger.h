#pragma once

#include <cstdint>
#include <string>

namespace telk_sdk::busylight {

enum class LogLevel : std::int32_t { Warning = 0, Info = 1, Debug = 2, Error = 3 };

// Takes the log lines of the controller, its devices and its shared table. Any thread may call it.
class IBusyLightLogger {
public:
    virtual ~IBusyLightLogger() = default;

    virtual void WriteLog(LogLevel level, const std::string& text) = 0;
};

}  // namespace telk_sdk::busylight
