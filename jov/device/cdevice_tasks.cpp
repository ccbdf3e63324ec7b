// The queries for a device's details and components, and what their failures mean.

#include <exception>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/tables/formatters.h"
#include "util/Mutex.h"

namespace vorn::jov {
namespace {

// A device that is there but will not talk is still reported, with what the system says about it.
bool has_details_to_report(result_e result) {
    return result == result_e::Success || result == result_e::DeviceIsInaccessible ||
           result == result_e::DeviceNotResponding || result == result_e::FirmwareIncompatibleWithWeb;
}

}  // namespace

// Details come first because the default component info is built from what details_ holds. The
// components are queried even when the details task has failed.
void CDevice::on_enumeration() {
    details_task();
    components_task(can_enumerate_devices() ? DeviceListener::component_status_e::Incomplete
                                            : DeviceListener::component_status_e::Definitive);
}

// Replaces the whole component list with a single firmware entry. Its device id and firmware
// version are read from details_ at this moment, so later changes there show up only after another
// query.
void CDevice::query_components() {
    details_.set_components({get_default_component_info()});
    format_logger.info("CDevice::query_components: using default component info for component list");
}

component_info_t CDevice::get_component(component_type_e type) const {
    return {.type = type, .product_name = get_product(), .usb_id = get_usb_id()};
}

component_info_t CDevice::get_firmware_component() const {
    return get_component(component_type_e::Firmware);
}

component_info_t CDevice::get_default_component_info() const {
    component_info_t component = get_firmware_component();
    component.device_id = details_.get_device_id();
    component.firmware_version = details_.get_firmware_version().to_string();
    component.first_flag = true;
    component.second_flag = true;
    return component;
}

// Queues a components query that reports Definitive once the timeout has passed. While it is still
// in the queue, notify_components_have_changed() reports its results as Incomplete.
void CDevice::set_definite_component_timeout(std::chrono::milliseconds timeout) {
    const telk::MutexLock lock(services_mutex_);
    if (component_timeout_.still_in_queue()) {
        format_logger.critical(
            "CDevice::set_definite_component_timeout: unexpected call to set_definite_component_timeout - already have one in the queue");
    }
    component_timeout_ = queue_.add_delayed_task(
        make_task([](CDevice& device) { device.components_task(DeviceListener::component_status_e::Definitive); }),
        timeout);
}

// Reports Definitive at once and signals the delayed query to stop, since its report is no longer
// needed.
void CDevice::notify_components_are_definitive() {
    telk::UniqueLock lock(services_mutex_);
    component_timeout_.signal_stop();
    // The mutex guards the timer handle only. It is released before the query, which may take long
    // and sends an event, so that a query that calls set_definite_component_timeout() can take it
    // again.
    lock.unlock();
    components_task(DeviceListener::component_status_e::Definitive);
}

void CDevice::notify_components_have_changed() {
    telk::UniqueLock lock(services_mutex_);
    // A delayed query still in the queue will bring the Definitive report later, so this one must
    // not claim to be the last word.
    const bool more_to_come = component_timeout_.still_in_queue();
    lock.unlock();
    components_task(more_to_come ? DeviceListener::component_status_e::Incomplete
                                 : DeviceListener::component_status_e::Definitive);
}

// Runs one task and turns its exceptions into a result code, so that callers can decide by the
// code alone whether to go on. A jov_exception keeps its meaning through handle_task_failure();
// any other standard exception becomes GenericFailure and leaves the device state as it was.
result_e CDevice::execute_task(const char* name, void (DeviceTasks::*task)()) {
    try {
        DeviceTasks& tasks = *this;
        (tasks.*task)();
        return result_e::Success;
    } catch (const jov_exception& error) {
        return handle_task_failure(name, error);
    } catch (const std::exception& error) {
        format_logger.critical("CDevice::execute_task: Unexpected exception while completing {} task: {}", name,
                               format_utf8(error.what()));
        return result_e::GenericFailure;
    }
}

// Expected failures are logged as information and returned under their own code. Three of them
// also change the device state, but no state event is sent for them here. Everything else is
// logged as critical, moves the device to NotResponding and comes back as GenericFailure.
result_e CDevice::handle_task_failure(const char* name, const jov_exception& error) {
    const std::string& message = error.message();
    switch (error.code()) {
        case result_e::DeviceRemoved:
            format_logger.info("CDevice::execute_task: The device was removed while completing {} task: {}", name,
                               message);
            return error.code();
        case result_e::DeviceIsInaccessible:
            change_state(device_state_e::Inaccessible);
            format_logger.info("CDevice::execute_task: The device in inaccessible state while completing {} task: {}",
                               name, message);
            return error.code();
        case result_e::DeviceNotResponding:
            change_state(device_state_e::NotResponding);
            format_logger.info("CDevice::execute_task: The device in not responding state while completing {} task: {}",
                               name, message);
            return error.code();
        // Like a removal, charging only mode leaves the device state untouched here.
        case result_e::DeviceIsInChargingOnly:
            format_logger.info(
                "CDevice::execute_task: The device was in charging only mode while completing {} task: {}", name,
                message);
            return error.code();
        case result_e::FirmwareIncompatibleWithWeb:
            change_state(device_state_e::FwIncompatibleWithWeb);
            format_logger.info("CDevice::execute_task: Firmware is not compatible with web {} task: {}", name, message);
            return error.code();
        default:
            break;
    }

    format_logger.critical("CDevice::execute_task: Unexpected JOV exception while completing {} task (code {}): {}",
                           name, error.code(), message);
    const device_state_e before = change_state(device_state_e::NotResponding);
    // The event is sent only on a real transition. If two tasks in a row fail unexpectedly, the
    // second finds NotResponding already set and stays silent; a device that was already Removed
    // is not announced as not responding either.
    if (before != device_state_e::NotResponding && before != device_state_e::Removed) {
        send_event({enumerator_event_t::event_e::DeviceStateChanged, device_state_e::NotResponding});
    }
    // The original code survives only in the log. GenericFailure also keeps details_task() from
    // sending details, unlike an expected DeviceNotResponding.
    return result_e::GenericFailure;
}

// The details are queried only if the interface could be initialized. When initialization fails
// with, say, DeviceIsInaccessible, the query is skipped but the event still goes out with whatever
// details_ holds by then.
void CDevice::details_task() {
    format_logger.info("CDevice::details_task: starting initialize io for device '{}' ('{}')", get_product(),
                       details_.get_device_id());
    result_e result = execute_task("initialize_io", &DeviceTasks::initialize_io);
    if (result == result_e::Success) {
        format_logger.info("CDevice::details_task: starting details query for device '{}' ('{}')", get_product(),
                           details_.get_device_id());
        result = execute_task("query_details", &DeviceTasks::query_details);
    }
    if (has_details_to_report(result)) {
        send_event(enumerator_event_t(details_.get_device_details()));
    }
}

// The status is passed on unchanged; it tells listeners whether to expect another list. After a
// failed query nothing is sent, so they keep the list they last received.
void CDevice::components_task(DeviceListener::component_status_e status) {
    format_logger.info("CDevice::components_task: starting components query for device '{}' ('{}')", get_product(),
                       details_.get_device_id());
    if (execute_task("query_components", &DeviceTasks::query_components) == result_e::Success) {
        send_event({details_.get_components(), status});
    }
}

}  // namespace vorn::jov
