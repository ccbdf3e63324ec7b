#pragma once

#include <memory>
#include <string>
#include <utility>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"

namespace vorn::jov {

// Owns an I/O object that comes and goes, and says why when it is not there. Its owner provides the lock.
template <typename IO>
class ManagedDeviceIO {
public:
    explicit ManagedDeviceIO(std::string name) : name_(std::move(name)) {}

    void attach_io(std::unique_ptr<IO> io) {
        if (io_) {
            format_logger.error(
                "ManagedDeviceIO::attach_io: [{}] device io has already been attached. Overwrite and delete existing managed device io. ",
                name_);
        }
        io_ = std::move(io);
        was_attached_ = true;
    }

    // Does nothing without an I/O object.
    void cancel_io() {
        if (io_) {
            io_->cancel_io();
        }
    }

    void detach_io() { io_.reset(); }
    bool has_io() const { return io_ != nullptr; }

    // Throws jov_exception with DeviceIsInaccessible before the first attachment, and DeviceRemoved after it has gone.
    IO& get() const {
        if (io_) {
            return *io_;
        }
        if (was_attached_) {
            throw jov_exception(result_e::DeviceRemoved, fmt::format("[{}] device has been removed", name_));
        }
        throw jov_exception(result_e::DeviceIsInaccessible,
                            fmt::format("[{}] device io has not been initialized", name_));
    }

private:
    std::unique_ptr<IO> io_;
    const std::string name_;
    bool was_attached_ = false;
};

}  // namespace vorn::jov
