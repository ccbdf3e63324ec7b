#include "jov/device/ccall_control.h"

#include <array>
#include <utility>
#include <vector>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {
namespace {

// The report id and the one byte.
constexpr std::size_t kReportSize = 2;

io_timeout_t to_io_timeout(std::chrono::milliseconds timeout) {
    return timeout == CallControl::kNoTimeout ? std::nullopt : io_timeout_t(timeout);
}

// 0 when the descriptor does not tell, which is logged with the given line.
std::uint8_t detect_report_id(HIDDeviceIO& io, HIDDeviceIO::report_type_e type, usage_pages_e page, usages_e usage,
                              fmt::format_string<const result_e&> failure_line) {
    std::uint8_t id = 0;
    const result_e result = io.get_report_id_for_usage(type, page, usage, id);
    if (result != result_e::Success) {
        format_logger.warning(failure_line, result);
        return 0;
    }
    return id;
}

}  // namespace

CCallControl::CCallControl(std::unique_ptr<HIDDeviceIO> io, std::uint8_t input_report_id, std::uint8_t output_report_id,
                           bool shift_input)
    : io_(std::move(io)),
      input_report_id_(input_report_id),
      output_report_id_(output_report_id),
      input_size_(io_->get_input_size()),
      shift_input_(shift_input) {
    settle_report_ids();
    if (input_size_ < kReportSize) {
        throw jov_exception(result_e::DeviceUnsupported, "Not supported device, input reports carry no data");
    }
}

result_e CCallControl::send(const Output& output, const std::chrono::milliseconds& timeout) {
    const std::array<std::uint8_t, kReportSize> report = {output_report_id_, output.bits};
    std::size_t sent = 0;
    return io_->set_output_report(report.data(), report.size(), sent, to_io_timeout(timeout));
}

result_e CCallControl::receive(Input& input, const std::chrono::milliseconds& timeout) {
    std::vector<std::uint8_t> report(input_size_);
    for (;;) {
        std::size_t received = 0;
        const result_e result = io_->get_input_report(report.data(), report.size(), received, to_io_timeout(timeout));
        if (result != result_e::Success) {
            return result;
        }
        // A report without the input byte says nothing. Read as zero, it would put the hook down.
        if (received >= kReportSize && report[0] == input_report_id_) {
            format_logger.info("CallControl: received report: id: {}, size: {}", report[0], received);
            input.bits = static_cast<std::uint8_t>(shift_input_ ? report[1] >> 1 : report[1]);
            return result_e::Success;
        }
        format_logger.debug("CallControl: received unsupported report_id [{}] vs [{}], size={}, ignore it", report[0],
                            input_report_id_, received);
    }
}

result_e CCallControl::cancel_io() {
    return io_->cancel_io();
}

void CCallControl::settle_report_ids() {
    format_logger.info("CallControl: pre-defined report IDs: in={}, out={}", input_report_id_, output_report_id_);
    const std::uint8_t input_id = detect_report_id(
        *io_, HIDDeviceIO::report_type_e::Input, usage_pages_e::VendorTelephony, usages_e::CallControl_HookSwitch,
        "Unable to retrieve report ID for Telephony CallControl_HookSwitch: Error {}");
    const std::uint8_t output_id = detect_report_id(
        *io_, HIDDeviceIO::report_type_e::Output, usage_pages_e::VendorLed, usages_e::CallControl_OffHook,
        "Unable to retrieve report ID for LED CallControl_OffHook: Error {}");
    format_logger.info("CallControl: auto-detected report IDs: in={}, out={}", input_id, output_id);

    const bool predefined = input_report_id_ != 0 && output_report_id_ != 0;
    const bool detected = input_id != 0 && output_id != 0;
    if (!predefined && !detected) {
        format_logger.critical(
            "CallControl: automatic detection: [FAILED], could not detect report IDs, and device is not in the list, give up");
        throw jov_exception(result_e::DeviceUnsupported, "Not supported device, could not auto-detect capabilities");
    }

    if (!predefined) {
        format_logger.warning("CallControl: automatic detection: [UNKNOWN], device not in the list, use {},{}",
                              input_id, output_id);
        input_report_id_ = input_id;
        output_report_id_ = output_id;
    } else if (!detected) {
        format_logger.critical("CallControl: automatic detection: [FAILED], using hard-coded values: {},{}",
                               input_report_id_, output_report_id_);
    } else if (input_id == input_report_id_ && output_id == output_report_id_) {
        format_logger.info("CallControl: automatic detection: [PASSED], everything detected properly, known device");
    } else {
        format_logger.critical(
            "CallControl: automatic detection: [FAILED], expected {},{} got {},{}; using hardcoded values",
            input_report_id_, output_report_id_, input_id, output_id);
    }
}

}  // namespace vorn::jov
