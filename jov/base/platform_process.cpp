#include <array>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include "jov/base/deferred_call.h"
#include "jov/base/platform.h"

namespace vorn::jov {
namespace {

// Each of these holds an exclusive lock on its marker file for as long as it runs.
constexpr std::array application_list = {"gantrybell", "pendroth", "vornconnect", "flintmoor"};

constexpr std::string_view kMarkerPrefix = "3B1D9E47-C62A-4F85-9D30-A7E5F1826C4B_";
constexpr mode_t kMarkerMode = 0444;

std::string marker_path(const std::string& application) {
    return fmt::format("{}/{}{}.pid", Platform::getenv("TMPDIR").value_or("/tmp"), kMarkerPrefix, application);
}

}  // namespace

std::optional<std::string> Platform::getenv(const std::string& name) {
    if (const char* value = std::getenv(name.c_str())) {
        return value;
    }
    return std::nullopt;
}

bool Platform::is_running(const std::string& application, bool keep_lock) {
    // Anyone may write to the directory, so a link planted there is not followed and a pipe is not waited for. A child
    // of the host must not inherit the lock.
    constexpr int kFlags = O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int marker = ::open(marker_path(application).c_str(), kFlags, kMarkerMode);
    if (marker < 0) {
        return true;
    }
    deferred_call close_marker([marker] { ::close(marker); });

    if (::flock(marker, LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK;
    }
    if (keep_lock) {
        close_marker.disarm();
    }
    return false;
}

bool Platform::request_device_access(const std::string& name, std::string& message) {
    std::string running;
    for (const char* application : application_list) {
        if (is_running(application, application == name)) {
            running += fmt::format("{} is already running\n", application);
        }
    }
    message = running;
    return message.empty();
}

std::error_code get_last_error() {
    return {errno, std::system_category()};
}

}  // namespace vorn::jov
