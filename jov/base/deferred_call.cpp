#include "jov/base/deferred_call.h"

#include <exception>
#include <utility>

#include "jov/base/format_logger.h"

namespace vorn::jov {
namespace {

void log_failure(const char* what) noexcept {
    try {
        format_logger.critical("~deferred_call: caught deferred function exception - fix in source code: {}",
                               format_utf8(what));
    } catch (...) {
        // The sink has failed as well, and an exception that left a destructor would end the host's process.
    }
}

}  // namespace

deferred_call::deferred_call(std::function<void()> action) : action_(std::move(action)) {}

deferred_call::~deferred_call() {
    if (!armed_) {
        return;
    }
    try {
        action_();
    } catch (const std::exception& error) {
        log_failure(error.what());
    } catch (...) {
        log_failure("unknown exception");
    }
}

}  // namespace vorn::jov
