#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "jov/api/call_control.h"
#include "jov/seam/device_io.h"

namespace vorn::jov {

// The call-control channel over a HID interface: each report is its id followed by the one byte. Only the constructor
// writes the fields, so the threads that CallControl allows need no lock.
class CCallControl final : public CallControl {
public:
    // Unless both report ids are given (not 0), those of the HID descriptor are used. Throws jov_exception with
    // DeviceUnsupported when that has none either, or when an input report has no room for the input byte.
    CCallControl(std::unique_ptr<HIDDeviceIO> io, std::uint8_t input_report_id, std::uint8_t output_report_id,
                 bool shift_input);

    result_e send(const Output& output, const std::chrono::milliseconds& timeout) override;

    // The time-out starts again with each report that is skipped.
    result_e receive(Input& input, const std::chrono::milliseconds& timeout) override;

    result_e cancel_io() override;

private:
    void settle_report_ids();

    const std::unique_ptr<HIDDeviceIO> io_;
    std::uint8_t input_report_id_;
    std::uint8_t output_report_id_;
    const std::size_t input_size_;
    const bool shift_input_;  // The input byte lies one bit higher in the report.
};

}  // namespace vorn::jov
