/*
 * Feeds reports about OS interfaces into an interface map, which keeps the devices. Reports of
 * interfaces that come or go are queued as tasks, and the queue is drained either by enumerate on
 * the caller's thread or by track_devices on the tracking thread. Calls about nested devices skip
 * the queue and reach the map on the thread that makes them. Both ways of running set the filter
 * first, before an OS enumerator is put to work.
 */
#include "jov/enumeration/cenumerator.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "jov/base/deferred_call.h"
#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"

namespace vorn::jov {

CDeviceEnumerator::CDeviceEnumerator(const configuration_t& configuration,
                                     std::vector<std::unique_ptr<OSInterfaceEnumerator>> os_enumerators,
                                     std::unique_ptr<DeviceFactoryForEnumerator> factory)
    : configuration_(configuration), os_enumerators_(std::move(os_enumerators)), factory_(std::move(factory)) {
    // The deleter destroys nothing: it fulfils the promise when the last strong copy of the lease
    // goes, and that makes lease_returned_ ready for the destructor.
    const auto returned = std::make_shared<std::promise<void>>();
    lease_returned_ = returned->get_future();
    lease_.reset(this, [returned](CDeviceEnumerator* /*lent*/) { returned->set_value(); });
}

CDeviceEnumerator::~CDeviceEnumerator() {
    // The tracking thread ends first, so that it runs no more tasks on the map during the steps
    // below. The wait comes last, so that a call which still holds a copy of the lease finishes
    // before the members are destroyed.
    thread_.sync();
    interface_map_->stop_nested_enumerations();  // A running worker would keep its device and itself alive for good.
    lease_.reset();
    lease_returned_.wait();
}

std::shared_ptr<CDevice> CDeviceEnumerator::create_device(const hardware_id_t& id, device_connection_e connection) {
    return factory_->create_device(lease_, id, connection);
}

std::list<std::shared_ptr<Device>> CDeviceEnumerator::enumerate(std::shared_ptr<DeviceFilter> filter) {
    set_current_filter(filter);
    for (const auto& os_enumerator : os_enumerators_) {
        os_enumerator->enumerate_interfaces(lease_);
    }
    // Runs the queued reports here, on the caller's thread. The zero time-out means that an empty
    // queue ends the loop instead of blocking it.
    while (const auto task = queue_.get_next_task(std::chrono::milliseconds::zero())) {
        task();
    }
    const auto devices = interface_map_->get_devices();
    return {devices.begin(), devices.end()};
}

void CDeviceEnumerator::start_device_tracking(std::shared_ptr<DeviceFilter> filter) {
    set_current_filter(filter);
    // A filter that is already set makes the line above throw jov_exception first. The logic_error
    // is thus for a second start while tracking runs without a filter.
    if (thread_.run([this] { track_devices(); }) == thread::error_code::AlreadyRunning) {
        throw std::logic_error("Device tracking already started");
    }
}

void CDeviceEnumerator::stop_device_tracking() {
    // The thread has to end before the queue is reset, since it is the one that takes tasks from
    // it.
    thread_.sync();
    queue_.reset();
    if (need_nested_devices()) {
        interface_map_->stop_nested_enumerations();
    }
}

void CDeviceEnumerator::sync() {
    interface_map_->shutdown();
}

result_e CDeviceEnumerator::apply_device_filter(const hardware_id_t& id) {
    const auto filter = get_current_filter();
    if (!filter) {
        format_logger.warning(
            "CDeviceEnumerator::apply_device_filter: No filter present, assuming nested device match for PID {:#x}",
            id.usb_id.pid);
        return result_e::Success;
    }
    if (filter->match(id)) {
        format_logger.debug(
            "CDeviceEnumerator::apply_device_filter: Device filter accepted nested device with PID {:#x}",
            id.usb_id.pid);
        return result_e::Success;
    }
    format_logger.warning(
        "CDeviceEnumerator::apply_device_filter: Device filter did not match nested device with PID {:#x}",
        id.usb_id.pid);
    return result_e::DeviceUnsupported;
}

void CDeviceEnumerator::remove_nested_device(std::shared_ptr<CDevice> device) {
    if (need_nested_devices()) {
        interface_map_->remove_device(device);
    } else {
        format_logger.info(
            "CDeviceEnumerator::remove_nested_device:: Device {} is not removed as nested enumeration is disabled",
            device->get_product());
    }
}

void CDeviceEnumerator::add_nested_device(std::shared_ptr<CDevice> device) {
    if (need_nested_devices()) {
        interface_map_->add_nested_device(device);
    } else {
        format_logger.info(
            "CDeviceEnumerator::add_nested_device:: Device {} not enumerated as nested enumeration is disabled",
            device->get_product());
    }
}

void CDeviceEnumerator::check_and_cleanup_removed_device(std::shared_ptr<CDevice> device) {
    // Queued, unlike remove_nested_device, so the caller does not wait for the map. The task holds
    // the device and keeps it alive until then.
    post_to_map([device](InterfaceMap& map) { map.remove_device(device); });
}

void CDeviceEnumerator::for_each_interface_on_device(const CDevice& device, const interface_visitor_t& visitor) {
    interface_map_->for_each_interface_on_device(device, visitor);
}

void CDeviceEnumerator::interface_added(std::unique_ptr<os_interface_t> os_interface) {
    // A task has to be copyable.
    const auto holder = std::make_shared<std::unique_ptr<os_interface_t>>(std::move(os_interface));
    // Copies of the task share one holder and the call empties it, so the interface can be handed
    // over once.
    post_to_map([holder](InterfaceMap& map) { map.interface_added(std::move(*holder)); });
}

void CDeviceEnumerator::interface_removed(const std::string& id) {
    post_to_map([id](InterfaceMap& map) { map.interface_removed(id); });
}

void CDeviceEnumerator::enumerator_removed(const std::string& name) {
    post_to_map([name](InterfaceMap& map) { map.enumerator_removed(name); });
}

std::shared_ptr<DeviceFilter> CDeviceEnumerator::get_current_filter() const {
    const telk::MutexLock lock(filter_mutex_);
    return filter_;
}

void CDeviceEnumerator::set_current_filter(const std::shared_ptr<DeviceFilter>& filter) {
    // Stays empty for a null filter, and both the map and the OS enumerators are then given an
    // empty function.
    interface_filter_t match;
    if (filter) {
        match = [filter](const hardware_id_t& id) { return filter->match(id); };
    }

    // The check and both changes happen under one lock, so of two threads that bring a filter, one
    // gets the exception. Nothing clears filter_ again: after a non-null filter every further call
    // throws, while a null one leaves the way open. The lock is dropped before the OS enumerators
    // are called.
    telk::UniqueLock lock(filter_mutex_);
    if (filter_) {
        throw jov_exception(result_e::EnumerationAlreadyStarted, "Enumeration filter already set");
    }
    interface_map_->set_interface_filter(match);
    filter_ = filter;
    lock.unlock();

    for (const auto& os_enumerator : os_enumerators_) {
        os_enumerator->set_filter(match);
    }
}

// The tracking thread. A task that throws ends it.
void CDeviceEnumerator::track_devices() {
    // Set up before the first event, so that it also runs when a start or a task throws. The OS
    // enumerators stop before the listeners are told that tracking has ended.
    const deferred_call end([this] {
        for (const auto& os_enumerator : os_enumerators_) {
            os_enumerator->stop();
        }
        send_event(enumerator_event_t(enumerator_event_t::event_e::StopTracking), nullptr);
    });

    send_event(enumerator_event_t(enumerator_event_t::event_e::StartTracking), nullptr);
    for (const auto& os_enumerator : os_enumerators_) {
        os_enumerator->start(lease_);
    }
    while (!thread_.need_to_stop()) {
        // Waits without a time limit. The thread shares the queue's sync token, and an empty task
        // is skipped so that the loop checks again whether to stop.
        if (const auto task = queue_.get_next_task(std::nullopt)) {
            task();
        }
    }
}

void CDeviceEnumerator::post_to_map(std::function<void(InterfaceMap&)> call) {
    // The task holds its own reference to the map, so the map exists for as long as the task does.
    queue_.add_task([map = interface_map_, call = std::move(call)] { call(*map); });
}

}  // namespace vorn::jov
