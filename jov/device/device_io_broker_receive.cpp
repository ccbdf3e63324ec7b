// The broker's receive thread.

#include <algorithm>
#include <utility>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/device/device_io_broker.h"
#include "jov/tables/formatters.h"
#include "util/Mutex.h"

namespace vorn::jov {

// Reads until receive() returns something other than Success or throws. Both ways lead to
// on_error_received(), so subscribers learn that no more packets will come. The interface stays
// attached; detaching it is left to remove_io_unlocked(), which joins this thread first.
void DeviceIOBroker::receive_task() {
    const std::string task = thread::get_this_thread_name();
    format_logger.debug("{} task is starting", task);

    result_e result = result_e::Success;
    try {
        while (result == result_e::Success) {
            result = receive();
        }
        format_logger.info("{} task has stopped, result: {}", task, result);
    } catch (const jov_exception& error) {
        result = error.code();
        if (result == result_e::DeviceRemoved) {
            format_logger.info("{} task terminated due to device removed", task);
        } else {
            format_logger.critical("{} task terminated abnormally due to JOV exception: error {}, message: {}", task,
                                   result, error.message());
        }
    }
    on_error_received(result);
}

// One pass. Success asks for another.
result_e DeviceIOBroker::receive() {
    lock_t lock(state_mutex_);
    RawDeviceIO& io = io_.get();  // It stays attached until this thread has been joined.
    packet_t packet(io.get_input_buffer_size());
    // The read below has no time limit. With the mutex held it would block every write and
    // subscription until the device sent something.
    lock.unlock();

    // Checked before each read, so a stop requested while a packet was being handed out takes
    // effect without waiting for another one.
    if (receive_thread_.need_to_stop()) {
        format_logger.info("DeviceIOBroker::receive [{}]: Receive thread requested to stop", name_);
        return result_e::IoAborted;
    }

    std::size_t received = 0;
    const result_e result = io.recv_data(packet.data(), packet.size(), received, std::nullopt);
    switch (result) {
        case result_e::Success:
            // The buffer is cut to what arrived: with a buffer of 64 bytes and 20 received,
            // filters see 20. The minimum keeps a larger count from growing the packet.
            packet.resize(std::min(received, packet.size()));
            format_logger.trace("{} received: {}", name_, format_as_hex_dump(packet));
            on_packet_received(packet);
            return result_e::Success;
        case result_e::IoTimedOut:
            format_logger.critical("DeviceIOBroker::receive [{}]: unexpected timeout", name_);
            // No time limit was given, so a timeout carries no meaning here and the thread simply
            // reads again.
            return result_e::Success;
        case result_e::IoAborted:
            // The flag is shared with the removing thread. If the throw below is reached,
            // unwinding releases the lock before on_error_received() takes it again.
            lock.lock();
            // IoAborted has two causes. Cancelled by remove_io_unlocked(), it ends the thread
            // quietly; otherwise it is treated as the loss of the device.
            if (removing_) {
                format_logger.info("DeviceIOBroker::receive [{}]: I/O canceled", name_);
                return result;
            }
            format_logger.error("DeviceIOBroker::receive [{}]: I/O aborted by OS, assuming device removed", name_);
            [[fallthrough]];
        case result_e::DeviceRemoved:
            throw jov_exception(result_e::DeviceRemoved,
                                fmt::format("Device [{}] was removed while retrieving response", name_));
        default:
            format_logger.error("DeviceIOBroker::receive [{}]: Failed to read {} bytes of data, result: {}", name_,
                                packet.size(), result);
            return result;
    }
}

// Offers the packet to every subscriber, even after one has taken it. The filters run with the
// state mutex held, which is why they must not call back into the broker.
void DeviceIOBroker::on_packet_received(const packet_t& packet) {
    const telk::MutexLock lock(state_mutex_);
    bool taken = false;
    for_each_subscriber([&](filter_t& filter, queue_t& queue) {
        const delivery_e delivery = offer_packet(packet, filter, queue);
        // Judged against the subscribers visited earlier: if the first keeps the packet and the
        // second completes a response with it, the second triggers the warning.
        if (taken && delivery == delivery_e::Delivered) {
            format_logger.warning(
                "DeviceIOBroker::on_packet_received [{}]: Message was delivered to more than one subscriber. Was this intentional?",
                name_);
        } else if (taken && delivery == delivery_e::Waiting) {
            format_logger.debug(
                "DeviceIOBroker::on_packet_received [{}]: Packet passes more than one filter that needs more data.",
                name_);
        }
        taken = taken || delivery != delivery_e::NotDelivered;
    });
    if (!taken) {
        // The walk has already dropped expired entries, so the count covers only subscriptions
        // found alive.
        format_logger.debug(
            "DeviceIOBroker::on_packet_received [{}]: Message was not delivered because no-one was interested. Subscription count: {}",
            name_, subscriptions_.size());
    }
}

DeviceIOBroker::delivery_e DeviceIOBroker::offer_packet(const packet_t& packet, filter_t& filter, queue_t& queue) {
    if (const auto* accepts = std::get_if<single_filter_t>(&filter)) {
        if (!(*accepts)(packet)) {
            return delivery_e::NotDelivered;
        }
        queue.push(packet);
        return delivery_e::Delivered;
    }

    auto& multi = std::get<multi_filter_with_packets_t>(filter);
    // The filter always sees the whole collection, the new packet included. For a response in two
    // parts, the first call sees one packet and answers NeedMoreData; the second sees both, its
    // result is queued and the collection starts empty again.
    multi.packets.push_back(packet);
    auto answer = multi.filter(multi.packets);
    if (auto* response = std::get_if<packet_t>(&answer)) {
        queue.push(std::move(*response));
        multi.packets.clear();
        return delivery_e::Delivered;
    }
    const auto reason = std::get<multi_packet_filter_error_e>(answer);
    if (reason == multi_packet_filter_error_e::NoMatch) {
        // Drops the earlier packets along with the new one, which is not offered again on its own.
        multi.packets.clear();
    }
    return reason == multi_packet_filter_error_e::NeedMoreData ? delivery_e::Waiting : delivery_e::NotDelivered;
}

void DeviceIOBroker::on_error_received(result_e error) {
    const telk::MutexLock lock(state_mutex_);
    // A cancelled read ends with IoAborted, but for subscribers the cause is the removal. Their
    // queues stay open, so they can go on receiving once another interface is added.
    const result_e delivered = removing_ ? result_e::DeviceRemoved : error;
    for_each_subscriber([&](filter_t& /*filter*/, queue_t& queue) {
        queue.push(delivered);
        format_logger.trace("DeviceIOBroker::on_error_received [{}]: Error {} was delivered to queue {}", name_,
                            delivered, fmt::ptr(&queue));
    });
}

}  // namespace vorn::jov
