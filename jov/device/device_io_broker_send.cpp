// The broker's writes, and its requests that wait for a response.

#include <algorithm>
#include <utility>

#include <fmt/chrono.h>

#include "jov/base/format_logger.h"
#include "jov/device/device_io_broker.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Rounds up, so 0.4 ms left counts as 1 ms, and a deadline already passed gives 0. Zero therefore
// means that the time is really used up, which send_attempt() relies on.
milliseconds time_left(steady_clock::time_point deadline) {
    return std::max(std::chrono::ceil<milliseconds>(deadline - steady_clock::now()), milliseconds::zero());
}

}  // namespace

result_e DeviceIOBroker::send_request_receive_response(const packet_t& request, single_filter_t filter,
                                                       const timeout_params_t& params, packet_t& response) {
    return exchange({request}, std::move(filter), params, response);
}

result_e DeviceIOBroker::send_request_receive_response(const packet_list_t& request, single_filter_t filter,
                                                       const timeout_params_t& params, packet_t& response) {
    return exchange(request, std::move(filter), params, response);
}

result_e DeviceIOBroker::send_request_receive_response(const packet_list_t& request, multi_filter_t filter,
                                                       const timeout_params_t& params, packet_t& response) {
    return exchange(request, multi_filter_with_packets_t{std::move(filter), {}}, params, response);
}

result_e DeviceIOBroker::send_packet(const packet_t& packet, const timeout_params_t& params) {
    return send_packets({packet}, params);
}

result_e DeviceIOBroker::send_packets(const packet_list_t& packets, const timeout_params_t& params) {
    const telk::MutexLock lock(request_mutex_);
    return send_packets_unlocked(packets, params);
}

// Holds the request mutex over all attempts, waiting included, so other sends and changes of
// interface are held off until it ends. The subscription ends by itself when the local queue goes
// out of scope.
result_e DeviceIOBroker::exchange(const packet_list_t& request, filter_t filter, const timeout_params_t& params,
                                  packet_t& response) {
    const telk::MutexLock lock(request_mutex_);
    const auto queue = add_subscription(std::move(filter));  // First, so that no response can come too early.
    for (std::uint32_t attempt = 0; attempt < params.attempts; ++attempt) {
        // Writing and waiting share one deadline: with a timeout of 1000 ms and 300 ms spent on
        // writes, 700 ms remain for the response. A new attempt gets the full time again.
        const deadline_t deadline = steady_clock::now() + params.timeout;
        const result_e sent = send_attempt(request, deadline);
        // After a timed-out write the queue is still checked, with no time left to wait, because a
        // response may already lie in it. Other failures end the request without further attempts.
        if (sent != result_e::Success && sent != result_e::IoTimedOut) {
            return sent;
        }
        // The same queue serves all attempts, so a late response to the first one is accepted
        // during the second. An error code from the receive thread ends the request too.
        if (const auto result = wait_for_response(*queue, deadline, response)) {
            return *result;
        }
    }
    // Also the result when params.attempts is 0; then nothing is sent.
    return result_e::IoTimedOut;
}

// Nothing when the deadline passes.
std::optional<result_e> DeviceIOBroker::wait_for_response(queue_t& queue, deadline_t deadline,
                                                          packet_t& response) const {
    auto item = queue.pop(time_left(deadline));
    if (!item) {
        format_logger.error("DeviceIOBroker::wait_for_response [{}]: Timeout waiting for data", name_);
        return std::nullopt;
    }
    if (const auto* error = std::get_if<result_e>(&*item)) {
        format_logger.error("DeviceIOBroker::wait_for_response [{}]: Received error from queue: {}", name_, *error);
        return *error;
    }
    response = std::get<packet_t>(std::move(*item));
    return result_e::Success;
}

// Only a timeout leads to another attempt, each with a fresh deadline: three attempts of 500 ms
// can take about 1500 ms. Any other failure is returned at once, as is a success.
result_e DeviceIOBroker::send_packets_unlocked(const packet_list_t& packets, const timeout_params_t& params) {
    for (std::uint32_t attempt = 0; attempt < params.attempts; ++attempt) {
        const result_e result = send_attempt(packets, steady_clock::now() + params.timeout);
        if (result != result_e::IoTimedOut) {
            return result;
        }
    }
    format_logger.error(
        "DeviceIOBroker::send_packets_unlocked: Unable to send packet after {} attempts, each with timeout {}",
        params.attempts, params.timeout);
    return result_e::IoTimedOut;
}

// IoTimedOut only when the time is used up.
result_e DeviceIOBroker::send_attempt(const packet_list_t& packets, deadline_t deadline) {
    // Moves on only when a packet has gone out, so a timed-out packet is tried again while time
    // remains. An empty list succeeds without touching the interface.
    for (std::size_t next = 0; next < packets.size();) {
        const milliseconds left = time_left(deadline);
        // A packet leaves a third of the time to those that follow it.
        const milliseconds timeout = next + 1 == packets.size() ? left : left * 2 / 3;

        // Taken anew for each packet, so the receive thread can hand out input between two writes.
        const telk::MutexLock lock(state_mutex_);
        const result_e result = send_packet_unlocked(packets[next], timeout);
        if (result == result_e::Success) {
            ++next;
        } else if (result != result_e::IoTimedOut || left == milliseconds::zero()) {
            return result;
        }
    }
    return result_e::Success;
}

result_e DeviceIOBroker::send_packet_unlocked(const packet_t& packet, milliseconds timeout) {
    std::size_t sent = 0;
    const result_e result = io_.get().send_data(packet.data(), packet.size(), sent, timeout);
    if (result != result_e::Success) {
        format_logger.error("DeviceIOBroker::send_packet_unlocked [{}]: Attempt to send packet failed, result: {}",
                            name_, result);
        return result;
    }
    // A partial write is not continued with the remaining bytes. Its code differs from IoTimedOut,
    // so neither send_attempt() nor its callers try again.
    if (sent < packet.size()) {
        format_logger.warning("DeviceIOBroker::send_packet_unlocked: sent [{}] (only sent {}): {}", name_, sent,
                              format_as_hex_dump(packet));
        return result_e::IoUnexpectedSize;
    }
    format_logger.trace("{} sent: {}", name_, format_as_hex_dump(packet));
    return result_e::Success;
}

}  // namespace vorn::jov
