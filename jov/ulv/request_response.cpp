#include "jov/ulv/request_response.h"

#include <array>

#include "jov/base/format_logger.h"
#include "jov/tables/formatters.h"

namespace vorn::jov::ulv {
namespace {

using report_t = std::array<std::uint8_t, kReportSize>;

constexpr std::chrono::milliseconds kTransferTimeout{30000};
constexpr std::chrono::milliseconds kFlushTimeout{1};
// A device that never stays quiet for a millisecond would keep the flush going for as long as it sends. This many
// reports take a few seconds even at a report each millisecond, well within a reply's time-out.
constexpr std::size_t kMaxFlushedReports = 4096;
constexpr int kMaxReceives = 25;

}  // namespace

result_e UlvRequestResponse::send_command(RawDeviceIO& io, Response& response, bool flush) {
    const telk::MutexLock lock(mutex_);
    result_e result = flush ? flush_input_buffer(io) : result_e::Success;
    if (result == result_e::Success) {
        result = exchange(io, response, flush ? kMaxReceives : 1);
    }
    if (result != result_e::Success) {
        format_logger.error("UlvRequestResponse::send_command failed with code {}", result);
    }
    return result;
}

result_e UlvRequestResponse::flush_input_buffer(RawDeviceIO& io) {
    report_t report{};
    result_e result = result_e::Success;
    std::size_t dropped = 0;
    for (; dropped < kMaxFlushedReports; ++dropped) {
        std::size_t received = 0;
        result = io.recv_data(report.data(), report.size(), received, kFlushTimeout);
        if (result != result_e::Success) {
            break;
        }
    }
    if (dropped > 0) {
        format_logger.info("ULV empty recv buffer cnt: {} ", dropped);
    }
    if (dropped == kMaxFlushedReports) {
        format_logger.warning("ULV device keeps sending: the request goes ahead after {} dropped reports", dropped);
        return result_e::Success;
    }
    return result == result_e::IoTimedOut ? result_e::Success : result;
}

result_e UlvRequestResponse::send_request(RawDeviceIO& io) const {
    report_t report{};
    BinaryOStream stream(report.data(), report.size());
    getRequest() << stream;

    std::size_t sent = 0;
    const result_e result = io.send_data(report.data(), report.size(), sent, kTransferTimeout);
    if (result == result_e::DeviceRemoved) {
        throw jov_exception(result, "Failed to send ULV device request");
    }
    if (result == result_e::Success && sent != report.size()) {
        format_logger.error("ULV send_data failed to write all bytes to device");
        return result_e::CommandUnexpectedPacket;
    }
    return result;
}

result_e UlvRequestResponse::receive_response(RawDeviceIO& io, Response& response, std::chrono::milliseconds timeout) {
    report_t report{};
    std::size_t received = 0;
    const result_e result = io.recv_data(report.data(), report.size(), received, timeout);
    if (result == result_e::DeviceRemoved) {
        throw jov_exception(result, "Failed to receive ULV device response");
    }
    if (result != result_e::Success) {
        return result;
    }
    if (received != report.size()) {
        format_logger.error("ULV recv_data failed to read all bytes from device");
        return result_e::CommandUnexpectedPacket;
    }

    try {
        BinaryIStream stream(report.data(), report.size());
        response >> stream;
        return result_e::Success;
    } catch (const ulv_request_exception& error) {
        format_logger.info("ULV retry i/o code: {}, message: {}", error.code(), error.message());
        return error.code();
    }
}

result_e UlvRequestResponse::exchange(RawDeviceIO& io, Response& response, int receive_limit) const {
    if (const result_e result = send_request(io); result != result_e::Success) {
        format_logger.info("UlvRequestResponse::send_command: send_request failed with code {}", result);
        return result;
    }
    for (int count = 1;; ++count) {
        const result_e result = receive_response(io, response, kTransferTimeout);
        if (result == result_e::Success) {
            return result;
        }
        format_logger.info("UlvRequestResponse::send_command: receive_response failed with code {} cnt {}", result,
                           count);
        if (result != result_e::CommandUnexpectedPacket || count == receive_limit) {
            return result;
        }
    }
}

}  // namespace vorn::jov::ulv
