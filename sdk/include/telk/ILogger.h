#pragma once

#include <string>

#include <telk/Types.h>

namespace telk::callcontrol::sdk {

// Takes the library's log lines. Implemented and owned by the host.
//
// What the interfaces of a process share logs to the logger of the first, so a logger must live as long as any
// call-control or platform interface of the process, not only the one it was given to.
class ILogger {
public:
    virtual ~ILogger() = default;

    // One line. Called on every thread of the library and on the host's own, also at the same time. It must not
    // throw, create or delete an interface, or call the platform interface.
    virtual void WriteLog(LogLevel level, const std::string& message) = 0;
};

}  // namespace telk::callcontrol::sdk
