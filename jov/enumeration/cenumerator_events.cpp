// The enumerator's listeners, and how events reach them.

#include <exception>
#include <utility>

#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/enumeration/cenumerator.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {

// Listeners are called in the order in which they were added. One that is added twice is called
// twice for each event, and a null one must not be added, because dispatch dereferences every
// entry.
void CDeviceEnumerator::add_listener(std::shared_ptr<DeviceListener> listener) {
    const telk::MutexLock lock(listener_mutex_);
    listeners_.push_back(std::move(listener));
}

void CDeviceEnumerator::remove_listener(std::shared_ptr<DeviceListener> listener) {
    const telk::MutexLock lock(listener_mutex_);
    // Takes out every entry for this listener, so one call undoes repeated additions, and an
    // unknown listener changes nothing. The lock makes a call from another thread wait for a
    // delivery in progress; once it returns, the listener gets no further events from here.
    listeners_.remove(listener);
}

void CDeviceEnumerator::remove_all_listeners() {
    const telk::MutexLock lock(listener_mutex_);
    listeners_.clear();
}

void CDeviceEnumerator::os_notification(const os_notification_t& notification) {
    // Delivered at once on the reporting thread, so it can reach the listeners ahead of interface
    // reports that still wait in the queue.
    const telk::MutexLock lock(listener_mutex_);
    for (const auto& listener : listeners_) {
        listener->os_notification(notification);
    }
}

// Each payload is taken out before the dispatch, so that a wrong one is not blamed on a listener.
void CDeviceEnumerator::send_event(const enumerator_event_t& event, std::shared_ptr<CDevice> device) {
    using event_e = enumerator_event_t::event_e;
    // The tracking events come without a device, hence the empty name. The name is read once,
    // before the listeners' lock is taken, and serves the trace line of every listener.
    const std::string product = device ? device->get_product() : std::string();
    switch (event.get_event()) {
        case event_e::DeviceAdded:
            // Capturing by reference is enough, because dispatch calls every listener before it
            // returns, while the event, the device and the name still exist. The same holds for
            // the cases below.
            return dispatch(device.get(), [&](DeviceListener& listener) {
                format_logger.trace("CDeviceEnumerator::send_event: Sending device_added('{}') to listener {}", product,
                                    fmt::ptr(&listener));
                listener.device_added(device);
            });
        case event_e::DeviceRemoved:
            return dispatch(device.get(), [&](DeviceListener& listener) {
                format_logger.trace("CDeviceEnumerator::send_event: Sending device_removed('{}') to listener {}",
                                    product, fmt::ptr(&listener));
                listener.device_removed(device);
            });
        case event_e::DeviceStateChanged:
            // The initializer in the capture list runs while the lambda is being built, which is
            // before dispatch enters its try block. If the getter throws, the exception goes to
            // the sender of the event and no listener is called.
            return dispatch(device.get(), [&, state = event.get_state()](DeviceListener& listener) {
                format_logger.trace(
                    "CDeviceEnumerator::send_event: Sending device_state_changed('{}', {}) to listener {}", product,
                    state, fmt::ptr(&listener));
                listener.device_state_changed(device, state);
            });
        case event_e::DeviceStatusChanged:
            return dispatch(device.get(), [&, status = event.get_status()](DeviceListener& listener) {
                format_logger.trace(
                    "CDeviceEnumerator::send_event: Sending device_status_changed('{}', {}) to listener {}", product,
                    status, fmt::ptr(&listener));
                listener.device_status_changed(device, status);
            });
        case event_e::DeviceConnectionsChanged:
            return dispatch(device.get(), [&](DeviceListener& listener) {
                format_logger.trace(
                    "CDeviceEnumerator::send_event: Sending device_connections_changed('{}') to listener {}", product,
                    fmt::ptr(&listener));
                listener.device_connections_changed(device);
            });
        case event_e::DeviceDetailsAvailable:
            // Binds to the details inside the event instead of copying them. The event belongs to
            // the caller and outlives the dispatch, and all listeners are given the same object.
            return dispatch(device.get(), [&, &details = event.get_details()](DeviceListener& listener) {
                format_logger.trace(
                    "CDeviceEnumerator::send_event: Sending device_details_available('{}') to listener {}", product,
                    fmt::ptr(&listener));
                listener.device_details_available(device, details);
            });
        case event_e::DeviceComponentsAvailable:
            // The status is read from the event once, up front. The list is fetched inside the
            // lambda, once for each listener.
            return dispatch(device.get(), [&, status = event.get_component_list_status()](DeviceListener& listener) {
                format_logger.trace(
                    "CDeviceEnumerator::send_event: Sending device_components_available('{}', {}) to listener {}",
                    product, status, fmt::ptr(&listener));
                listener.device_components_available(device, event.get_component_list(), status);
            });
        case event_e::DeviceNotification:
            return dispatch(device.get(), [&, notification = event.get_notification()](DeviceListener& listener) {
                format_logger.trace(
                    "CDeviceEnumerator::send_event: Sending device_notification('{}', {}) to listener {}", product,
                    notification, fmt::ptr(&listener));
                listener.device_notification(device, notification);
            });
        case event_e::StartTracking:
            // The null device makes dispatch name the start or stop of tracking in its error
            // message, where it would otherwise name a product.
            return dispatch(nullptr, [](DeviceListener& listener) {
                format_logger.trace("CDeviceEnumerator::send_event: Sending tracking_started() to listener {}",
                                    fmt::ptr(&listener));
                listener.tracking_started();
            });
        case event_e::StopTracking:
            // track_devices sends this on its way out, after it has stopped the OS enumerators,
            // and does so too when a task has thrown.
            return dispatch(nullptr, [](DeviceListener& listener) {
                format_logger.trace("CDeviceEnumerator::send_event: Sending tracking_stopped() to listener {}",
                                    fmt::ptr(&listener));
                listener.tracking_stopped();
            });
        case event_e::SettingsChanged:
            // Refers to the settings held by the event, as with the details above, so a listener
            // that needs them later has to take its own copy.
            return dispatch(device.get(), [&, &settings = event.get_settings()](DeviceListener& listener) {
                format_logger.trace(
                    "CDeviceEnumerator::send_event: Sending device_settings_changed('{}', ...) to listener {}", product,
                    fmt::ptr(&listener));
                listener.device_settings_changed(device, settings);
            });
    }
}

void CDeviceEnumerator::dispatch(const CDevice* device, const std::function<void(DeviceListener&)>& deliver) {
    // Held for the whole round, so the list cannot change under the loop and events sent by
    // different threads do not mix: each listener is done with one event before the next event is
    // delivered. A slow listener therefore holds up every other sender.
    const telk::MutexLock lock(listener_mutex_);
    for (const auto& listener : listeners_) {
        // The try block sits inside the loop, so a failure costs only the listener that caused it.
        // With listeners A, B and C, where B throws a std::exception, one critical line is logged
        // and C still gets the event.
        try {
            deliver(*listener);
        } catch (const std::exception& error) {
            format_logger.critical(
                "Exception '{}' thrown by DeviceListener callback on {}. Callbacks should not throw exceptions, fix the application",
                format_utf8(error.what()),
                device != nullptr ? fmt::format("device [{}]", device->get_product()) : "tracking started/stopped");
        }
    }
}

}  // namespace vorn::jov
