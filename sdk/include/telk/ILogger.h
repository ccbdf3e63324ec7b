#pragma once

#include <string>

#include <telk/Types.h>

namespace telk::callcontrol::sdk {

// Takes the library's log lines. Implemented and owned by the host.
//
// What the interfaces of a process share logs to the logger of the oldest interface still alive, and moves on to the
// next oldest when that one is deleted. So a logger must live until the destructor of the interface that it was
// given to has returned; the library does not call it after that. A host with one logger for all its interfaces
// keeps it as long as any call-control or platform interface of the process.
class ILogger {
public:
    virtual ~ILogger() = default;

    // One line. Called on every thread of the library and on the host's own, also at the same time. It must not
    // throw, create or delete an interface, or call the platform interface.
    virtual void WriteLog(LogLevel level, const std::string& message) = 0;
};

}  // namespace telk::callcontrol::sdk
