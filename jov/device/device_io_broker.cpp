/*
 * Manages the life of a broker: who subscribes, which interface is attached, and how both are
 * taken down. Each subscriber owns its queue while the broker keeps only a weak reference, so
 * dropping the queue is enough to end a subscription. Changing the interface stops and joins the
 * receive thread before the old interface is detached. Walks over the subscriptions happen under
 * the state mutex and clear out dead entries on the way.
 */
#include "jov/device/device_io_broker.h"

#include <utility>

#include "jov/base/format_logger.h"

namespace vorn::jov {

// The members are initialized from name_, not from the parameter, which has been moved from by
// then. This relies on name_ being declared before them.
DeviceIOBroker::DeviceIOBroker(std::string name)
    : name_(std::move(name)), io_(name_), receive_thread_("rcv_" + name_) {}

DeviceIOBroker::~DeviceIOBroker() {
    // Closing comes first, so that subscribers hear IoAborted. The removal that follows finds an
    // empty list, and its DeviceRemoved reaches no one.
    close();
    remove_io();
}

std::shared_ptr<IDeviceIOBroker::queue_t> DeviceIOBroker::subscribe(single_filter_t filter) {
    auto queue = add_subscription(std::move(filter));
    format_logger.debug("DeviceIOBroker::subscribe [{}]: Adding single subscriber {}", name_, fmt::ptr(queue.get()));
    return queue;
}

std::shared_ptr<IDeviceIOBroker::queue_t> DeviceIOBroker::subscribe(multi_filter_t filter) {
    auto queue = add_subscription(multi_filter_with_packets_t{std::move(filter), {}});
    format_logger.debug("DeviceIOBroker::subscribe [{}]: Adding multi subscriber {}", name_, fmt::ptr(queue.get()));
    return queue;
}

void DeviceIOBroker::unsubscribe(const std::shared_ptr<queue_t>& queue) {
    const telk::MutexLock lock(state_mutex_);
    if (subscriptions_.remove_if([&](const subscription_t& entry) { return entry.queue.lock() == queue; }) > 0) {
        format_logger.debug("DeviceIOBroker::unsubscribe [{}]: Removing subscriber {}", name_, fmt::ptr(queue.get()));
    } else {
        format_logger.info("DeviceIOBroker::unsubscribe [{}]: Subscriber {} was not found", name_,
                           fmt::ptr(queue.get()));
    }
}

// Passing null only removes the present interface.
void DeviceIOBroker::add_io(std::unique_ptr<RawDeviceIO> io) {
    const telk::MutexLock request(request_mutex_);
    lock_t lock(state_mutex_);
    remove_io_unlocked(lock);
    if (!io) {
        return;
    }
    // Attached before the thread starts, because the first thing receive() does is to ask for the
    // interface. The new thread then waits for the state mutex until this call returns.
    io_.attach_io(std::move(io));
    if (receive_thread_.run([this] { receive_task(); }) == thread::error_code::AlreadyRunning) {
        format_logger.critical("{} receive task is already running", name_);
    }
}

void DeviceIOBroker::remove_io() {
    const telk::MutexLock request(request_mutex_);
    lock_t lock(state_mutex_);
    remove_io_unlocked(lock);
}

bool DeviceIOBroker::has_io() const {
    const telk::MutexLock lock(state_mutex_);
    return io_.has_io();
}

std::size_t DeviceIOBroker::get_output_size() const {
    const telk::MutexLock lock(state_mutex_);
    return io_.get().get_output_buffer_size();
}

std::size_t DeviceIOBroker::get_input_size() const {
    const telk::MutexLock lock(state_mutex_);
    return io_.get().get_input_buffer_size();
}

// Two hex digits a byte, parted by spaces: the bytes 1 and 171 become "01 ab".
std::string DeviceIOBroker::format_as_hex_dump(const packet_t& packet) {
    return fmt::format("{:02x}", fmt::join(packet, " "));
}

std::shared_ptr<IDeviceIOBroker::queue_t> DeviceIOBroker::add_subscription(filter_t filter) {
    auto queue = std::make_shared<queue_t>();
    const telk::MutexLock lock(state_mutex_);
    subscriptions_.push_back({std::move(filter), queue});
    return queue;
}

void DeviceIOBroker::close() {
    const telk::MutexLock lock(state_mutex_);
    for_each_subscriber([this](filter_t& /*filter*/, queue_t& queue) {
        format_logger.debug("DeviceIOBroker::close [{}]: Closing queue {}", name_, fmt::ptr(&queue));
        // Pushed before closing: pop() still hands out what is queued after the close, so a
        // waiting subscriber gets the code and not just an empty result.
        queue.push(result_e::IoAborted);
        queue.close();
    });
    subscriptions_.clear();
}

// Gives up the lock while the receive thread ends; the request mutex keeps other changes out meanwhile. That goes
// through the caller's guard, which the analysis cannot see.
void DeviceIOBroker::remove_io_unlocked(lock_t& state_lock) NO_THREAD_SAFETY_ANALYSIS {
    if (!io_.has_io()) {
        return;
    }
    // Set before the read is cancelled, so that the receive thread can tell this cancellation from
    // an abort by the system.
    removing_ = true;
    receive_thread_.request_stop();
    io_.cancel_io();

    // The receive thread needs the state mutex to hand out packets and its final error. Joining it
    // with the mutex held would deadlock.
    state_lock.unlock();
    receive_thread_.join();
    state_lock.lock();

    // Only after the join, as receive() uses a plain reference to the interface without holding
    // the mutex.
    io_.detach_io();
    removing_ = false;
    for_each_subscriber([](filter_t& filter, queue_t& /*queue*/) {
        if (auto* multi = std::get_if<multi_filter_with_packets_t>(&filter)) {
            // Packets collected from the old interface must not be completed by packets from the
            // next one.
            multi->packets.clear();
        }
    });
}

// Drops the subscriptions whose queues have been let go.
void DeviceIOBroker::for_each_subscriber(const std::function<void(filter_t&, queue_t&)>& visitor) {
    for (auto subscription = subscriptions_.begin(); subscription != subscriptions_.end();) {
        // The shared pointer keeps the queue alive during the visit, even if its subscriber lets
        // go meanwhile.
        if (const auto queue = subscription->queue.lock()) {
            visitor(subscription->filter, *queue);
            ++subscription;
        } else {
            subscription = subscriptions_.erase(subscription);
        }
    }
}

}  // namespace vorn::jov
