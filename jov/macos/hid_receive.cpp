#include <algorithm>
#include <chrono>
#include <future>

#include "jov/base/deferred_call.h"
#include "jov/base/format_logger.h"
#include "jov/macos/hid_io.h"

namespace vorn::jov {
namespace {

// CFRunLoopStop is lost on a loop that is not running, so the thread also looks for a stop request between slices.
constexpr CFTimeInterval kSliceSeconds = 0.1;
constexpr std::chrono::milliseconds kStopCheck(1);

}  // namespace

void PDeviceIO::start_receiving() {
    // Only the thread holds the promise, so one that fails before it is ready breaks it and ends the wait.
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> listening = promise->get_future();
    receive_thread_.run([this, ready = std::move(promise)] { receive([&] { ready->set_value(); }); });
    listening.get();
}

void PDeviceIO::stop_receiving() {
    // In this order a thread that is between two slices does not start another.
    receive_thread_.request_stop();
    CFRunLoopStop(receive_loop_.get());
    receive_thread_.sync();
}

void PDeviceIO::receive(const std::function<void()>& on_ready) {
    format_logger.info("PDeviceIO::PDeviceIO: recv thread started");
    receive_loop_ = macos::retain(CFRunLoopGetCurrent());

    register_callbacks(device_removed_callback, recv_data_callback);
    IOHIDDeviceScheduleWithRunLoop(device_.get(), receive_loop_.get(), kCFRunLoopDefaultMode);
    const deferred_call leave([this] {
        register_callbacks(nullptr, nullptr);
        IOHIDDeviceUnscheduleFromRunLoop(device_.get(), receive_loop_.get(), kCFRunLoopDefaultMode);
        format_logger.info("PDeviceIO::PDeviceIO: recv thread stopped");
    });

    CFRunLoopSourceContext no_action{};
    wake_source_.reset(CFRunLoopSourceCreate(kCFAllocatorDefault, 0, &no_action));
    CFRunLoopAddSource(receive_loop_.get(), wake_source_.get(), kCFRunLoopDefaultMode);

    on_ready();
    run_receive_loop();
}

void PDeviceIO::run_receive_loop() {
    while (!receive_thread_.need_to_stop(kStopCheck)) {
        const CFRunLoopRunResult result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, kSliceSeconds, false);
        if (result == kCFRunLoopRunFinished || result == kCFRunLoopRunStopped) {
            return;
        }
        if (result != kCFRunLoopRunTimedOut && result != kCFRunLoopRunHandledSource) {
            format_logger.error("PDeviceIO::PDeviceIO: recv thread: failed [{}]", static_cast<SInt32>(result));
            return;
        }
    }
}

void PDeviceIO::register_callbacks(IOHIDCallback on_removal, IOHIDReportCallback on_report) {
    IOHIDDeviceRegisterRemovalCallback(device_.get(), on_removal, this);
    // A device without input reports has no buffer to give to IOKit.
    if (!input_buffer_.empty()) {
        IOHIDDeviceRegisterInputReportCallback(device_.get(), input_buffer_.data(), std::ssize(input_buffer_),
                                               on_report, this);
    }
}

void PDeviceIO::device_removed_callback(void* context, IOReturn /*result*/, void* /*sender*/) {
    auto& self = *static_cast<PDeviceIO*>(context);
    format_logger.info("PDeviceIO::device_removed_callback: got a notification, cancelling any pending I/O");
    self.removed_ = true;
    self.input_queue_.stop(result_e::DeviceRemoved);
}

void PDeviceIO::recv_data_callback(void* context, IOReturn result, void* /*sender*/, IOHIDReportType /*type*/,
                                   std::uint32_t /*report_id*/, std::uint8_t* /*report*/, CFIndex length) {
    auto& self = *static_cast<PDeviceIO*>(context);
    if (result != kIOReturnSuccess) {
        format_logger.error("PDeviceIO::recv_data_callback: received reportType err={}, cancelling requests", result);
        self.input_queue_.stop(ioreturn_to_result(result, self.removed_));
        return;
    }
    const report_t& buffer = self.input_buffer_;
    const auto size = std::clamp<CFIndex>(length, 0, std::ssize(buffer));
    if (self.input_queue_.enqueue(std::make_unique<report_t>(buffer.begin(), buffer.begin() + size))) {
        format_logger.warning("PDeviceIO::recv_data_callback: {} input reports wait to be read, dropping the oldest",
                              kMaxQueuedReports);
    }
}

}  // namespace vorn::jov
