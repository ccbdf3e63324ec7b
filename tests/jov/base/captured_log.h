#pragma once

#include <cstdarg>
#include <memory>
#include <string>

#include "jov/base/logger.h"
#include "jov/base/platform.h"
#include "tests/support/Journal.h"

namespace vorn::jov::test {

// A sink that writes each line into a journal behind its level, as in "info [device-enum]: text".
class JournalSink : public Logger {
public:
    void set_level(warning_level_e /*level*/) override {}

#define JOV_JOURNAL_LEVEL(level)                   \
    void level(const char* format, ...) override { \
        std::string text;                          \
        va_list args;                              \
        va_start(args, format);                    \
        Platform::vformat(text, format, args);     \
        va_end(args);                              \
        lines.Add(#level " " + text);              \
    }
    JOV_JOURNAL_LEVEL(trace)
    JOV_JOURNAL_LEVEL(debug)
    JOV_JOURNAL_LEVEL(info)
    JOV_JOURNAL_LEVEL(warning)
    JOV_JOURNAL_LEVEL(error)
    JOV_JOURNAL_LEVEL(critical)
#undef JOV_JOURNAL_LEVEL

    telk::test::Journal lines;
};

// The journal of what the device library logs while this object lives, without the version line.
class CapturedLog {
public:
    CapturedLog() {
        Logger::set_logger(sink_);
        sink_->lines.Take();
    }
    ~CapturedLog() { Logger::set_logger(nullptr); }

    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    telk::test::Journal* operator->() const { return &sink_->lines; }

private:
    const std::shared_ptr<JournalSink> sink_ = std::make_shared<JournalSink>();
};

}  // namespace vorn::jov::test
