#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "jov/base/result.h"
#include "jov/device/concurrent_queue.h"
#include "jov/seam/device_io.h"

namespace vorn::jov {

// Shares one raw interface between several users. Any thread may call it; sends, requests, add_io() and remove_io()
// run one at a time. Filters run on the receive thread and do not call the broker.
//
// What needs the interface throws jov_exception without one: DeviceIsInaccessible if there never was one, else
// DeviceRemoved.
class IDeviceIOBroker {
public:
    struct timeout_params_t {
        std::chrono::milliseconds timeout{};  // For one attempt as a whole: its writes and the wait for the response.
        std::uint32_t attempts = 1;
    };

    enum class multi_packet_filter_error_e : std::int32_t {
        NeedMoreData = 0,  // Keeps the packets collected so far.
        NoMatch = 1,       // Drops them.
    };

    using packet_t = std::vector<std::uint8_t>;
    using packet_list_t = std::vector<packet_t>;
    using single_filter_t = std::function<bool(const packet_t&)>;
    // Assembles a response from the packets collected so far, or says why it cannot.
    using multi_filter_t = std::function<std::variant<packet_t, multi_packet_filter_error_e>(const packet_list_t&)>;
    // Holds what a subscriber's filter took, and the code with which receiving ended.
    using queue_t = ConcurrentQueue<std::variant<packet_t, result_e>>;

    virtual ~IDeviceIOBroker() = default;

    // Each attempt sends the request anew. IoTimedOut when none was answered.
    virtual result_e send_request_receive_response(const packet_t& request, single_filter_t filter,
                                                   const timeout_params_t& params, packet_t& response) = 0;
    virtual result_e send_request_receive_response(const packet_list_t& request, single_filter_t filter,
                                                   const timeout_params_t& params, packet_t& response) = 0;
    virtual result_e send_request_receive_response(const packet_list_t& request, multi_filter_t filter,
                                                   const timeout_params_t& params, packet_t& response) = 0;

    // Each attempt starts from the first packet. IoUnexpectedSize when the device takes only part of one.
    virtual result_e send_packet(const packet_t& packet, const timeout_params_t& params) = 0;
    virtual result_e send_packets(const packet_list_t& packets, const timeout_params_t& params) = 0;

    // A subscription also ends when its queue is let go.
    virtual std::shared_ptr<queue_t> subscribe(single_filter_t filter) = 0;
    virtual std::shared_ptr<queue_t> subscribe(multi_filter_t filter) = 0;
    virtual void unsubscribe(const std::shared_ptr<queue_t>& queue) = 0;

    // Removes the present interface first. Subscribers hear DeviceRemoved at a removal, and stay subscribed.
    virtual void add_io(std::unique_ptr<RawDeviceIO> io) = 0;
    virtual void remove_io() = 0;
    virtual bool has_io() const = 0;

    virtual std::size_t get_output_size() const = 0;
    virtual std::size_t get_input_size() const = 0;
};

}  // namespace vorn::jov
