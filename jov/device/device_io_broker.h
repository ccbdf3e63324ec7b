/*
 * Declares a broker that lets many callers share one device interface, with a request side and a
 * receive side that meet in the subscriber queues. Callers write under the request mutex and wait
 * on a queue; the receive thread reads packets, runs the filters and fills the queues. The state
 * mutex guards what both sides share: the interface, the subscriptions and the removal flag. It is
 * held for short steps and individual writes, but not while waiting for a response or reading
 * input.
 */
#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "jov/base/thread.h"
#include "jov/device/device_io_broker_interface.h"
#include "jov/device/managed_device_io.h"
#include "util/Mutex.h"

namespace vorn::jov {

// The broker of one device, which shares it with its users. While an interface is attached, a thread of its own reads
// every input report and offers it to the subscribers.
class DeviceIOBroker final : public IDeviceIOBroker {
public:
    explicit DeviceIOBroker(std::string name);
    // Subscribers hear IoAborted, and their queues are closed.
    ~DeviceIOBroker() override;

    // The three forms end in exchange(), which differs only by the filter it is given. The
    // response is written only when the result is Success.
    result_e send_request_receive_response(const packet_t& request, single_filter_t filter,
                                           const timeout_params_t& params, packet_t& response) override;
    result_e send_request_receive_response(const packet_list_t& request, single_filter_t filter,
                                           const timeout_params_t& params, packet_t& response) override;
    result_e send_request_receive_response(const packet_list_t& request, multi_filter_t filter,
                                           const timeout_params_t& params, packet_t& response) override;
    result_e send_packet(const packet_t& packet, const timeout_params_t& params) override;
    result_e send_packets(const packet_list_t& packets, const timeout_params_t& params) override;

    std::shared_ptr<queue_t> subscribe(single_filter_t filter) override;
    std::shared_ptr<queue_t> subscribe(multi_filter_t filter) override;
    void unsubscribe(const std::shared_ptr<queue_t>& queue) override;

    void add_io(std::unique_ptr<RawDeviceIO> io) override;
    void remove_io() override;
    bool has_io() const override;
    std::size_t get_output_size() const override;
    std::size_t get_input_size() const override;

private:
    using lock_t = telk::UniqueLock;
    using deadline_t = std::chrono::steady_clock::time_point;

    // A filter with the packets it has asked to keep. They belong to this one subscription, so two
    // multi-packet subscribers collect independently.
    struct multi_filter_with_packets_t {
        multi_filter_t filter;
        packet_list_t packets;
    };

    using filter_t = std::variant<single_filter_t, multi_filter_with_packets_t>;

    // The weak pointer leaves ownership with the subscriber. An expired entry stays in the list
    // until the next walk over the subscribers removes it.
    struct subscription_t {
        filter_t filter;
        std::weak_ptr<queue_t> queue;
    };

    // Waiting means that a multi-packet filter kept the packet but has no response yet. It counts
    // as interest in the packet although nothing was queued.
    enum class delivery_e { NotDelivered, Waiting, Delivered };

    static std::string format_as_hex_dump(const packet_t& packet);
    static delivery_e offer_packet(const packet_t& packet, filter_t& filter, queue_t& queue);

    std::shared_ptr<queue_t> add_subscription(filter_t filter);
    result_e exchange(const packet_list_t& request, filter_t filter, const timeout_params_t& params,
                      packet_t& response);
    // Needs no mutex, since the queue does its own locking. The receive thread can therefore take
    // the state mutex and deliver while a caller waits here.
    std::optional<result_e> wait_for_response(queue_t& queue, deadline_t deadline, packet_t& response) const;
    void close();

    result_e send_packets_unlocked(const packet_list_t& packets, const timeout_params_t& params)
        REQUIRES(request_mutex_);
    result_e send_attempt(const packet_list_t& packets, deadline_t deadline) REQUIRES(request_mutex_);

    result_e send_packet_unlocked(const packet_t& packet, std::chrono::milliseconds timeout) REQUIRES(state_mutex_);
    // The caller's guard is released and taken again inside, so anything read under the state
    // mutex before the call may have changed afterwards. Both callers also hold the request mutex.
    void remove_io_unlocked(lock_t& state_lock) REQUIRES(state_mutex_);
    void for_each_subscriber(const std::function<void(filter_t&, queue_t&)>& visitor) REQUIRES(state_mutex_);

    // On the receive thread.
    void receive_task();
    result_e receive();
    void on_packet_received(const packet_t& packet);
    void on_error_received(result_e error);

    // Constant after construction, so both sides read it without a lock.
    const std::string name_;

    // Held for the whole of a send, a request or a change of interface. Taken before the state mutex.
    telk::Mutex request_mutex_;

    mutable telk::Mutex state_mutex_;
    ManagedDeviceIO<RawDeviceIO> io_ GUARDED_BY(state_mutex_);
    std::list<subscription_t> subscriptions_ GUARDED_BY(state_mutex_);
    // True from the start of a removal until the interface is detached. Meanwhile it turns the
    // receive thread's final error into DeviceRemoved.
    bool removing_ GUARDED_BY(state_mutex_) = false;

    thread receive_thread_;
};

}  // namespace vorn::jov
