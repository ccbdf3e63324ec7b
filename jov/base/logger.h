#pragma once

#include <cstdint>
#include <memory>

#include "jov/base/enum_rows.h"

namespace vorn::jov {

#define JOV_WARNING_LEVEL_ROWS(ROW) \
    ROW(All, 0)                     \
    ROW(Trace, 1)                   \
    ROW(Debug, 5)                   \
    ROW(Information, 10)            \
    ROW(Warning, 50)                \
    ROW(Error, 100)                 \
    ROW(Critical, 500)              \
    ROW(None, 1000)

// Where the device library's log lines go. The application implements it and shares it with the library, which calls
// it from several threads at once. The level operations take a printf format and its arguments.
class Logger {
public:
    enum class warning_level_e : std::int32_t { JOV_WARNING_LEVEL_ROWS(JOV_ENUMERATOR) };

    // Installs the sink of the process; an empty pointer removes it. A line that another thread has already begun
    // still goes to the previous sink, which lives until then.
    static void set_logger(std::shared_ptr<Logger> logger);

    virtual ~Logger() = default;

    // The sink's own threshold. The library hands over every line whatever it is.
    virtual void set_level(warning_level_e level) = 0;

    virtual void trace(const char* format, ...) = 0;
    virtual void debug(const char* format, ...) = 0;
    virtual void info(const char* format, ...) = 0;
    virtual void warning(const char* format, ...) = 0;
    virtual void error(const char* format, ...) = 0;
    virtual void critical(const char* format, ...) = 0;
};

}  // namespace vorn::jov
