#pragma once

#include <atomic>
#include <cstdarg>
#include <memory>

#include <telk/ILogger.h>

#include "jov/base/logger.h"
#include "sdk/executor/TaskLock.h"
#include "util/Mutex.h"
#include "util/NoDestructor.h"

// The device library's sink while nobody listens.
class EmptyJOVLogger final : public vorn::jov::Logger {
public:
    void set_level(warning_level_e) override {}
    void trace(const char*, ...) override {}
    void debug(const char*, ...) override {}
    void info(const char*, ...) override {}
    void warning(const char*, ...) override {}
    void error(const char*, ...) override {}
    void critical(const char*, ...) override {}
};

// Passes every line of the device library, whatever its level, to the host's logger with "[JOV] " in front.
//
// Owned by the device library, which calls it on any thread. The two static operations are called under CTaskLock.
class JOVLogger final : public vorn::jov::Logger {
public:
    // Installs a sink for this logger, unless one is installed already.
    static void enableJovLogging(telk::callcontrol::sdk::ILogger& logger, bool verbose)
        REQUIRES(telk::callcontrol::sdk::kTaskLock);
    // Replaces it with the sink that drops everything. On return the host's logger is no longer reached, and its owner
    // may free it.
    static void disableJovLogging() REQUIRES(telk::callcontrol::sdk::kTaskLock);

    JOVLogger(telk::callcontrol::sdk::ILogger& logger, bool verbose);

    void set_level(warning_level_e level) override { m_level = level; }
    void trace(const char* format, ...) override;
    void debug(const char* format, ...) override;
    void info(const char* format, ...) override;
    void warning(const char* format, ...) override;
    void error(const char* format, ...) override;
    void critical(const char* format, ...) override;

private:
    void message(warning_level_e level, const char* format, va_list arguments) const;

    // Waits for the lines that are being written, and drops the later ones. The device library may still hold this
    // sink, for a line that one of its threads began before the sink was replaced.
    void Detach();

    static bool s_bJovLoggingEnabled GUARDED_BY(telk::callcontrol::sdk::kTaskLock);
    static telk::NoDestructor<std::shared_ptr<EmptyJOVLogger>> s_pEmptyJovLogger
        GUARDED_BY(telk::callcontrol::sdk::kTaskLock);
    static telk::NoDestructor<std::shared_ptr<JOVLogger>> s_pJovLogger GUARDED_BY(telk::callcontrol::sdk::kTaskLock);

    std::atomic<warning_level_e> m_level;  // Only kept: the host's logger does the filtering.
    mutable telk::SharedMutex m_mutex;
    telk::callcontrol::sdk::ILogger* m_logger GUARDED_BY(m_mutex);  // Null once detached.
};
