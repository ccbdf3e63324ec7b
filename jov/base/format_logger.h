#pragma once

#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "jov/base/logger.h"
#include "util/Mutex.h"

namespace vorn::jov {

// Formats log lines, tags them with the calling thread's name and hands them to the installed sink. Without a sink
// nothing is formatted. Any thread may call it; what the formatting or the sink throws goes to the caller.
class FormatLogger {
public:
    // Replaces the sink and tells the new one the library's version.
    void set_sink(std::shared_ptr<Logger> sink);

    // Detail of each event dispatched.
    template <typename... Args>
    void trace(fmt::format_string<Args...> format, Args&&... args) const {
        vlog(&Logger::trace, format, fmt::make_format_args(args...));
    }

    // Detail of each operation.
    template <typename... Args>
    void debug(fmt::format_string<Args...> format, Args&&... args) const {
        vlog(&Logger::debug, format, fmt::make_format_args(args...));
    }

    // Ordinary progress.
    template <typename... Args>
    void info(fmt::format_string<Args...> format, Args&&... args) const {
        vlog(&Logger::info, format, fmt::make_format_args(args...));
    }

    // Unexpected input that was handled.
    template <typename... Args>
    void warning(fmt::format_string<Args...> format, Args&&... args) const {
        vlog(&Logger::warning, format, fmt::make_format_args(args...));
    }

    // A failed operation.
    template <typename... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) const {
        vlog(&Logger::error, format, fmt::make_format_args(args...));
    }

    // A caught exception, or a fault to be fixed in the source.
    template <typename... Args>
    void critical(fmt::format_string<Args...> format, Args&&... args) const {
        vlog(&Logger::critical, format, fmt::make_format_args(args...));
    }

private:
    using level_t = void (Logger::*)(const char*, ...);

    void vlog(level_t level, fmt::string_view format, fmt::format_args args) const;

    mutable telk::Mutex mutex_;
    std::shared_ptr<Logger> sink_ GUARDED_BY(mutex_);  // The mutex is never held while the sink runs.
};

// The logger of the process. It is usable before the first static is built and after the last one is destroyed.
extern FormatLogger& format_logger;

// Marks a format argument as native text, such as an exception's what(), to be printed as UTF-8. It only refers to
// the text.
struct format_utf8 {
    explicit format_utf8(std::string_view native) : text(native) {}

    std::string_view text;
};

}  // namespace vorn::jov

template <>
struct fmt::formatter<vorn::jov::format_utf8> : fmt::formatter<fmt::string_view> {
    auto format(const vorn::jov::format_utf8& value, format_context& context) const {
        return formatter<string_view>::format(value.text, context);
    }
};
