#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jov/base/result.h"
#include "jov/seam/hid_usages.h"

// Report I/O on an opened interface.
//
// An object belongs to whoever opened it, and destroying it closes the interface; no call may be in progress then. One
// thread may read while another writes, and any thread may cancel. Byte 0 of every report is its id, and every size
// counts that byte. Transfers do not throw. They answer:
//   Success        the report went out, or an input report was copied as far as it fits the buffer
//   IoTimedOut     no input report arrived in time
//   IoAborted      cancel_io() was called
//   DeviceRemoved  the device is gone, for this and every later transfer
// Any other code is a failure for the caller to pass on.
namespace vorn::jov {

// How long a transfer may wait. An empty time-out has no limit.
using io_timeout_t = std::optional<std::chrono::milliseconds>;

// An interface as a pipe of reports, for the protocols that ask and answer.
class RawDeviceIO {
public:
    virtual ~RawDeviceIO() = default;

    virtual result_e send_data(const void* data, std::size_t size, std::size_t& sent, io_timeout_t timeout) = 0;

    // Takes the oldest input report.
    virtual result_e recv_data(void* buffer, std::size_t size, std::size_t& received, io_timeout_t timeout) = 0;

    // Ends a waiting read at once, and refuses every later transfer.
    virtual result_e cancel_io() = 0;

    virtual std::size_t get_output_buffer_size() const = 0;
    virtual std::size_t get_input_buffer_size() const = 0;
};

// An interface as its HID descriptor presents it.
class HIDDeviceIO {
public:
    enum class report_type_e : std::int32_t { Input = 0, Output = 1 };

    virtual ~HIDDeviceIO() = default;

    // Ends a waiting read at once, and refuses every later transfer.
    virtual result_e cancel_io() = 0;

    virtual result_e set_feature(void* report, std::size_t size) = 0;

    // Overwrites the buffer with the feature report that its byte 0 names.
    virtual result_e get_feature(void* report, std::size_t size) = 0;

    virtual result_e set_output_report(const void* report, std::size_t size, std::size_t& sent,
                                       io_timeout_t timeout) = 0;

    // Takes the oldest input report, whatever its id.
    virtual result_e get_input_report(void* buffer, std::size_t size, std::size_t& received, io_timeout_t timeout) = 0;

    virtual result_e get_report_descriptor(std::vector<std::uint8_t>& descriptor) = 0;

    // The size of the largest report of each kind.
    virtual std::size_t get_feature_size() = 0;
    virtual std::size_t get_output_size() = 0;
    virtual std::size_t get_input_size() = 0;

    // Finds the report that carries the usage, and fails when there is none. A platform may ignore the type.
    virtual result_e get_report_id_for_usage(report_type_e type, usage_pages_e page, usages_e usage,
                                             std::uint8_t& report_id) = 0;

    virtual result_e get_string_descriptor(std::string& text, int index) = 0;
};

// The base of a platform's I/O class that serves both faces.
class DeviceIO : public RawDeviceIO, public HIDDeviceIO {
public:
    // One operation for both faces; without it a call through this class is ambiguous.
    result_e cancel_io() override = 0;
};

}  // namespace vorn::jov
