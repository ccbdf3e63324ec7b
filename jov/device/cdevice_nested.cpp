// The devices behind a device, and the maintenance that stops the search for them.

#include <utility>

#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"

namespace vorn::jov {
namespace {

constexpr std::chrono::milliseconds kEnumerationInterval{1000};

}  // namespace

void CDevice::enumerate_nested_devices() {
    using action_e = NestedEnumeratorInterface::action_e;
    while (get_nested_enumerator()->get_next_action(kEnumerationInterval) != action_e::Terminate) {
    }
}

void CDevice::add_nested_device(std::shared_ptr<CDevice> child) {
    if (const auto enumerator = get_shared_enumerator()) {
        enumerator->add_nested_device(std::move(child));
    }
}

void CDevice::remove_nested_device(std::shared_ptr<CDevice> child) {
    if (const auto enumerator = get_shared_enumerator()) {
        enumerator->remove_nested_device(std::move(child));
    }
}

result_e CDevice::apply_device_filter(const hardware_id_t& id) const {
    if (const auto enumerator = get_shared_enumerator()) {
        return enumerator->apply_device_filter(id);
    }
    format_logger.warning(
        "CDevice::apply_device_filter: No enumerator present, assuming nested device match for PID {:#x}",
        id.usb_id.pid);
    return result_e::Success;
}

void CDevice::enter_maintenance() {
    if (state_ == device_state_e::Maintenance) {
        format_logger.critical("CDevice::enter_maintenance: already in maintenance mode");
        return;
    }
    format_logger.info(
        "CDevice::enter_maintenance: pause nested enumeration, because device is entering maintenance mode");
    get_nested_enumerator()->pause();
    if (change_state(device_state_e::Maintenance) != device_state_e::Removed) {
        send_event({enumerator_event_t::event_e::DeviceStateChanged, device_state_e::Maintenance});
    }
}

void CDevice::leave_maintenance() {
    auto expected = device_state_e::Maintenance;
    state_.compare_exchange_strong(expected, device_state_e::Normal);
}

}  // namespace vorn::jov
