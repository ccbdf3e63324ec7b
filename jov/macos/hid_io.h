#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <IOKit/hid/IOHIDLib.h>

#include "jov/base/thread.h"
#include "jov/macos/async_io_queue.h"
#include "jov/macos/references.h"
#include "jov/seam/device_io.h"

namespace vorn::jov {

// Report I/O on one HID device, which it opens without locking others out.
//
// Writes and feature transfers run on the caller's thread and ignore their time-out. Input reports arrive on a thread
// named "io", which runs from construction to destruction and queues them for the readers. Owners and threads are as
// device_io.h describes.
class PDeviceIO final : public DeviceIO {
public:
    // Waits up to five seconds for the path to appear. Throws jov_exception with DeviceIsInaccessible.
    PDeviceIO(std::size_t feature_size, std::size_t input_size, std::size_t output_size,
              const std::string& registry_path);
    ~PDeviceIO() override;

    // A busylight is read only while a request waits for its answer, so what it sends of its own accord waits. Beyond
    // this many reports the oldest are dropped.
    static constexpr std::size_t kMaxQueuedReports = 1024;

    // Translates and logs any code of IOKit. One that means that the device is gone also sets the flag.
    static result_e ioreturn_to_result(IOReturn code, std::atomic<bool>& removed);

    result_e send_data(const void* data, std::size_t size, std::size_t& sent, io_timeout_t timeout) override;
    result_e recv_data(void* buffer, std::size_t size, std::size_t& received, io_timeout_t timeout) override;
    result_e cancel_io() override;
    std::size_t get_output_buffer_size() const override { return output_size_; }
    std::size_t get_input_buffer_size() const override { return input_buffer_.size(); }

    result_e set_feature(void* report, std::size_t size) override;
    result_e get_feature(void* report, std::size_t size) override;
    result_e set_output_report(const void* report, std::size_t size, std::size_t& sent, io_timeout_t timeout) override;
    result_e get_input_report(void* buffer, std::size_t size, std::size_t& received, io_timeout_t timeout) override;
    result_e get_report_descriptor(std::vector<std::uint8_t>& descriptor) override;
    std::size_t get_feature_size() override { return feature_size_; }
    std::size_t get_output_size() override { return output_size_; }
    std::size_t get_input_size() override { return input_buffer_.size(); }
    result_e get_report_id_for_usage(report_type_e type, usage_pages_e page, usages_e usage,
                                     std::uint8_t& report_id) override;
    result_e get_string_descriptor(std::string& text, int index) override;

private:
    using report_t = std::vector<std::uint8_t>;

    struct device_closer_t {
        void operator()(IOHIDDeviceRef device) const;
    };
    using open_device_ptr = std::unique_ptr<std::remove_pointer_t<IOHIDDeviceRef>, device_closer_t>;

    static open_device_ptr open_device(const std::string& registry_path);
    result_e get_report_descriptor_actual();

    // Whether a transfer may go ahead, and whether one of a report of that size may.
    result_e prepare_io() const;
    result_e prepare_io(std::size_t report_size) const;
    result_e set_report(IOHIDReportType type, const void* report, std::size_t size);

    // Returns when the thread listens to the device.
    void start_receiving();
    void stop_receiving();
    void receive(const std::function<void()>& on_ready);
    void run_receive_loop();
    void register_callbacks(IOHIDCallback on_removal, IOHIDReportCallback on_report);

    // The context is the object.
    static void device_removed_callback(void* context, IOReturn result, void* sender);
    static void recv_data_callback(void* context, IOReturn result, void* sender, IOHIDReportType type,
                                   std::uint32_t report_id, std::uint8_t* report, CFIndex length);

    // Neither is ever cleared.
    std::atomic<bool> removed_ = false;
    std::atomic<bool> aborted_ = false;

    const std::size_t feature_size_;
    const std::size_t output_size_;
    report_t input_buffer_;  // IOKit delivers each input report into it, on the receive thread.
    async_io_queue_t<report_t> input_queue_{kMaxQueuedReports};
    report_t report_descriptor_;

    // Set by the receive thread before the constructor returns. Retained, the loop stays valid after its thread ends.
    macos::cf_ptr<CFRunLoopRef> receive_loop_;
    macos::cf_ptr<CFRunLoopSourceRef> wake_source_;

    const open_device_ptr device_;
    thread receive_thread_{"io"};  // Last, because it uses the other members.
};

}  // namespace vorn::jov
