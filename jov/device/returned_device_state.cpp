/*
 * Lets one thread wait for a device's return while others report it, through three values under
 * one mutex. signal_return and cancel set a flag and wake the waiters, and the flags last, so a
 * call made before the wait begins still counts. wait_for_return uses up the return and the reboot
 * request but leaves a cancellation standing.
 */
#include "jov/device/returned_device_state.h"

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"

namespace vorn::jov {

void ReturnedDeviceState::request_reboot(reboot_kind_e kind) {
    const telk::MutexLock lock(mutex_);
    requested_reboot_ = kind;
}

std::optional<reboot_kind_e> ReturnedDeviceState::get_requested_reboot() const {
    const telk::MutexLock lock(mutex_);
    return requested_reboot_;
}

void ReturnedDeviceState::signal_return() {
    const telk::MutexLock lock(mutex_);
    returned_ = true;
    changed_.notify_all();
}

void ReturnedDeviceState::cancel() {
    const telk::MutexLock lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

bool ReturnedDeviceState::wait_for_return(const std::chrono::milliseconds& timeout) {
    telk::UniqueLock lock(mutex_);
    const bool result =
        changed_.wait_for(lock.native(), timeout, [this]() REQUIRES(mutex_) { return returned_ || cancelled_; });
    format_logger.info("ReturnedDeviceState::wait_for_return: did_device_return={}, set reboot_requested flag to false",
                       result);
    // Cleared before the throw below, so a cancelled or timed-out wait leaves no reboot request
    // behind either.
    returned_ = false;
    requested_reboot_.reset();
    if (cancelled_) {
        throw jov_exception(
            result_e::DeviceDidNotReturn,
            "ReturnedDeviceState::wait_for_return: Wait was cancelled. Device is probably about to be removed");
    }
    return result;
}

}  // namespace vorn::jov
