#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <optional>

#include "util/Mutex.h"

namespace vorn::jov {

enum class reboot_kind_e : std::int32_t { Settings = 0, FirmwareUpdate = 1 };

// Where the thread that waits for a device's planned reboot meets the thread that sees the device come back. The
// device owns it; any thread may call it.
class ReturnedDeviceState {
public:
    // The request stands until the next wait ends.
    void request_reboot(reboot_kind_e kind);
    std::optional<reboot_kind_e> get_requested_reboot() const;

    void signal_return();

    // Ends the present wait and every later one.
    void cancel();

    // False when the time-out passes first. Throws jov_exception with DeviceDidNotReturn once cancelled.
    bool wait_for_return(const std::chrono::milliseconds& timeout);

private:
    mutable telk::Mutex mutex_;
    std::condition_variable changed_;
    bool returned_ GUARDED_BY(mutex_) = false;
    std::optional<reboot_kind_e> requested_reboot_ GUARDED_BY(mutex_);
    bool cancelled_ GUARDED_BY(mutex_) = false;
};

}  // namespace vorn::jov
