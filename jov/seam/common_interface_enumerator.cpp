#include "jov/seam/common_interface_enumerator.h"

#include <optional>
#include <utility>

#include "jov/base/deferred_call.h"
#include "jov/base/format_logger.h"

namespace vorn::jov {

CommonInterfaceEnumerator::CommonInterfaceEnumerator(std::string name)
    : name_(std::move(name)), thread_(name_ + "_enum", queue_.get_sync_token()) {}

void CommonInterfaceEnumerator::set_filter(const interface_filter_t& filter) {
    const telk::MutexLock lock(mutex_);
    pre_filter_ = filter;
}

void CommonInterfaceEnumerator::start(const std::shared_ptr<OsInterfaceListener>& listener) {
    exchange_listener(listener);
    const auto result = thread_.run([this] {
        const deferred_call undo([this] { stop_enum(); });
        start_enum();
        track_interfaces();
    });
    if (result != thread::error_code::Started) {
        format_logger.critical("CommonInterfaceEnumerator::start: Unable to start enumeration thread: {}", result);
    }
}

void CommonInterfaceEnumerator::stop() {
    exchange_listener({});
    thread_.sync();
    queue_.reset();
}

void CommonInterfaceEnumerator::enumerate_interfaces(const std::shared_ptr<OsInterfaceListener>& listener) {
    // A stopped enumerator is left without a listener, and a running one goes on reporting to its own.
    const deferred_call restore([this, previous = exchange_listener(listener)] { exchange_listener(previous); });
    enumerate();
}

void CommonInterfaceEnumerator::track_interfaces() {
    format_logger.info("CommonInterfaceEnumerator::track_interfaces: starting {} interface tracking thread", name_);
    while (!thread_.need_to_stop()) {
        if (const auto task = queue_.get_next_task(std::nullopt)) {
            task();
        }
    }
    format_logger.info("CommonInterfaceEnumerator::track_interfaces: stopping {} interface tracking thread", name_);
}

void CommonInterfaceEnumerator::add_interface(std::unique_ptr<os_interface_t> os_interface) {
    if (const auto listener = get_listener()) {
        listener->interface_added(std::move(os_interface));
    }
}

void CommonInterfaceEnumerator::remove_interface(const std::string& id) {
    if (const auto listener = get_listener()) {
        listener->interface_removed(id);
    }
}

void CommonInterfaceEnumerator::remove_enumerator(const std::string& name) {
    if (const auto listener = get_listener()) {
        listener->enumerator_removed(name);
    }
}

void CommonInterfaceEnumerator::os_notification(const os_notification_t& notification) {
    if (const auto listener = get_listener()) {
        listener->os_notification(notification);
    }
}

bool CommonInterfaceEnumerator::passes_pre_filter(const hardware_id_t& id) const {
    telk::UniqueLock lock(mutex_);
    const interface_filter_t filter = pre_filter_;
    lock.unlock();
    return !filter || filter(id);
}

bool CommonInterfaceEnumerator::need_to_stop_enumeration(const std::chrono::milliseconds& timeout) {
    return thread_.need_to_stop(timeout);
}

void CommonInterfaceEnumerator::add_task(std::function<void()> task) {
    queue_.add_task(std::move(task));
}

TaskQueue::StopToken CommonInterfaceEnumerator::add_recurring_task(std::function<void()> task,
                                                                   TaskQueue::repeat_t period) {
    return queue_.add_recurring_task(std::move(task), period);
}

std::shared_ptr<OsInterfaceListener> CommonInterfaceEnumerator::get_listener() const {
    const telk::MutexLock lock(mutex_);
    return listener_.lock();
}

std::weak_ptr<OsInterfaceListener> CommonInterfaceEnumerator::exchange_listener(
    std::weak_ptr<OsInterfaceListener> listener) {
    const telk::MutexLock lock(mutex_);
    return std::exchange(listener_, std::move(listener));
}

}  // namespace vorn::jov
