/*
 * Holds the one logger of the process and passes formatted lines to the sink installed last.
 */
#include "jov/base/format_logger.h"

#include <string>
#include <utility>

#include "jov/base/thread.h"
#include "jov/base/version.h"
#include "util/NoDestructor.h"

namespace vorn::jov {
namespace {

constinit telk::NoDestructor<FormatLogger> process_logger;

}  // namespace

constinit FormatLogger& format_logger = *process_logger;

// An empty pointer turns logging off.
void Logger::set_logger(std::shared_ptr<Logger> logger) {
    format_logger.set_sink(std::move(logger));
}

void FormatLogger::set_sink(std::shared_ptr<Logger> sink) {
    {
        const telk::MutexLock lock(mutex_);
        // After the swap the parameter holds the previous sink.
        sink_.swap(sink);
    }
    // The previous sink goes outside the lock, since its destructor may log.
    sink.reset();
    info("Logging started. JOV version: {}.{}.{}.{}", jov_major_version, jov_minor_version, jov_patch_version,
         jov_build_version);
}

void FormatLogger::vlog(level_t level, fmt::string_view format, fmt::format_args args) const {
    std::shared_ptr<Logger> sink;
    {
        const telk::MutexLock lock(mutex_);
        // The copy keeps the sink alive during the call, even if another thread replaces it
        // meanwhile.
        sink = sink_;
    }
    if (sink) {
        // The finished text is passed as an argument, so a percent sign in it is not read as a
        // conversion.
        const std::string text = fmt::vformat(format, args);
        ((*sink).*level)("[%s]: %s", thread::get_this_thread_name().c_str(), text.c_str());
    }
}

}  // namespace vorn::jov
