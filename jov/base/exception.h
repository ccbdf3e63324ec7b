#pragma once

#include <exception>
#include <string>

#include "jov/base/result.h"

namespace vorn::jov {

// Thrown when an object cannot be built or found. Other failures are returned as a result_e.
class jov_exception : public std::exception {
public:
    jov_exception(result_e code, const std::string& message);

    result_e code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }

    // The message, which is UTF-8 like every text of the library.
    const char* what() const noexcept override;

private:
    result_e code_;
    std::string message_;
};

}  // namespace vorn::jov
