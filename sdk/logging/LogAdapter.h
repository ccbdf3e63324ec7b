#pragma once

#include <string>

#include <telk/ILogger.h>

#include "util/Mutex.h"

namespace telk::callcontrol::sdk {

// Implements a component's own logger interface on top of the host's logger, one line at a time. `Level` is that
// interface's level, numbered like the host's; a line of any other level is an error, cut at its first zero byte.
template <typename Interface, typename Level>
class CLogAdapter : public Interface {
public:
    explicit CLogAdapter(ILogger& logger) : m_logger(logger) {}

    void WriteLog(Level level, const std::string& text) override {
        const auto hostLevel = static_cast<LogLevel>(level);
        const telk::MutexLock lock(m_logMutex);
        if (hostLevel >= LogLevel::Warning && hostLevel <= LogLevel::Error) {
            m_logger.WriteLog(hostLevel, text);
        } else {
            m_logger.WriteLog(LogLevel::Error, text.substr(0, text.find('\0')));
        }
    }

private:
    static_assert(static_cast<LogLevel>(Level::Warning) == LogLevel::Warning &&
                  static_cast<LogLevel>(Level::Info) == LogLevel::Info &&
                  static_cast<LogLevel>(Level::Debug) == LogLevel::Debug &&
                  static_cast<LogLevel>(Level::Error) == LogLevel::Error);

    ILogger& m_logger;
    telk::Mutex m_logMutex;
};

}  // namespace telk::callcontrol::sdk
