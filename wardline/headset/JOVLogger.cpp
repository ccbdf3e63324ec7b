/*
 * Bridges the device library's printf-style log calls to the host's logger. Enabling installs a
 * JOVLogger through set_logger(); its level methods hand their argument lists to message(), which
 * formats the text on the stack and writes it under the shared side of m_mutex. Disabling installs
 * the silent sink first and then detaches the old one under the exclusive side. The task lock
 * guards the static state, while m_mutex guards the pointer to the host's logger, since lines
 * arrive on other threads.
 */
#include "wardline/headset/JOVLogger.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "sdk/executor/TaskLock.h"

namespace {

namespace sdk = telk::callcontrol::sdk;
using sdk::LogLevel;
using Level = vorn::jov::Logger::warning_level_e;

// A line of 510 characters passes; one of 511 is replaced by an error line.
constexpr int kLongestLine = 510;

// Critical folds into Error, and levels without a case, such as Trace and Information, arrive as
// Info.
LogLevel HostLevel(Level level) {
    switch (level) {
        case Level::Debug:
            return LogLevel::Debug;
        case Level::Warning:
            return LogLevel::Warning;
        case Level::Error:
        case Level::Critical:
            return LogLevel::Error;
        default:
            return LogLevel::Info;
    }
}

}  // namespace

bool JOVLogger::s_bJovLoggingEnabled = false;
telk::NoDestructor<std::shared_ptr<EmptyJOVLogger>> JOVLogger::s_pEmptyJovLogger;
telk::NoDestructor<std::shared_ptr<JOVLogger>> JOVLogger::s_pJovLogger;

void JOVLogger::enableJovLogging(sdk::ILogger& logger, bool verbose) {
    sdk::CTaskLock::AssertHeld();
    if (!s_bJovLoggingEnabled) {
        *s_pJovLogger = std::make_shared<JOVLogger>(logger, verbose);
        set_logger(*s_pJovLogger);
        s_bJovLoggingEnabled = true;
    }
}

void JOVLogger::disableJovLogging() {
    sdk::CTaskLock::AssertHeld();
    if (!s_bJovLoggingEnabled) {
        return;
    }
    if (!*s_pEmptyJovLogger) {
        *s_pEmptyJovLogger = std::make_shared<EmptyJOVLogger>();
    }
    // Comes before Detach(), so that new lines go to the silent sink while the old one waits for
    // its writers.
    set_logger(*s_pEmptyJovLogger);
    s_bJovLoggingEnabled = false;
    std::exchange(*s_pJovLogger, nullptr)->Detach();
}

JOVLogger::JOVLogger(sdk::ILogger& logger, bool verbose)
    : m_level(verbose ? Level::All : Level::Warning), m_logger(&logger) {}

void JOVLogger::Detach() {
    const telk::ExclusiveLock lock(m_mutex);
    m_logger = nullptr;
}

void JOVLogger::trace(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    message(Level::Trace, format, arguments);
    va_end(arguments);
}

void JOVLogger::debug(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    message(Level::Debug, format, arguments);
    va_end(arguments);
}

void JOVLogger::info(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    message(Level::Information, format, arguments);
    va_end(arguments);
}

void JOVLogger::warning(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    message(Level::Warning, format, arguments);
    va_end(arguments);
}

void JOVLogger::error(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    message(Level::Error, format, arguments);
    va_end(arguments);
}

void JOVLogger::critical(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    message(Level::Critical, format, arguments);
    va_end(arguments);
}

void JOVLogger::message(Level level, const char* format, va_list arguments) const {
    std::array<char, kLongestLine + 2> buffer{};
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    const std::string prefix = "[JOV] ";
    // Held across WriteLog(), which is what makes Detach() wait for a line in progress.
    const telk::SharedLock lock(m_mutex);
    if (!m_logger) {
        return;
    }
    // vsnprintf() returns the length that the whole text needs, so a cut line shows as a value
    // above the limit; a negative value means that formatting failed.
    if (length < 0) {
        m_logger->WriteLog(LogLevel::Error, prefix + "Message encoding error");
    } else if (length > kLongestLine) {
        m_logger->WriteLog(LogLevel::Error, prefix + "Message exceeds length limit");
    } else {
        m_logger->WriteLog(HostLevel(level), prefix + buffer.data());
    }
}
