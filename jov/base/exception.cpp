/*
 * Converts the message to UTF-8 once, on construction, so what() only hands out a pointer into the
 * exception.
 */
#include "jov/base/exception.h"

#include "jov/base/platform.h"

namespace vorn::jov {

jov_exception::jov_exception(result_e code, const std::string& message)
    : code_(code), message_(Platform::to_utf8(message)) {}

const char* jov_exception::what() const noexcept {
    return message_.c_str();
}

}  // namespace vorn::jov
