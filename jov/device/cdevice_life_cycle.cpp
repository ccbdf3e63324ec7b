// How a device begins and ends, and how its events reach the listeners.

#include <utility>

#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {
namespace {

using event_e = enumerator_event_t::event_e;

std::atomic<std::uint32_t> unique_device_counter = 0;

}  // namespace

CDevice::CDevice(std::weak_ptr<EnumerationDeviceInterface> enumerator, const hardware_id_t& id, device_family_e family,
                 ConstructionFlags /*flags*/, device_connection_e connection)
    : enumerator_(std::move(enumerator)),
      family_(family),
      connection_(connection),
      device_number_(unique_device_counter++),
      details_(id),
      io_broker_(std::make_shared<DeviceIOBroker>(fmt::format("{}_{}", family, device_number_))) {}

CDevice::CDevice(std::weak_ptr<EnumerationDeviceInterface> enumerator, std::weak_ptr<CDevice> parent,
                 const hardware_id_t& id, device_family_e family, device_connection_e connection)
    : CDevice(std::move(enumerator), id, family, ConstructionFlags::None, connection) {
    parent_ = std::move(parent);
    nested_ = true;
}

void CDevice::init(sync_mode_e mode) {
    const telk::MutexLock lock(life_cycle_mutex_);
    if (state_ == device_state_e::Removed) {
        return;  // Another thread found it in the interface map and has shut it down already.
    }
    if (mode == sync_mode_e::Async) {
        post_event(enumerator_event_t(event_e::DeviceAdded));
        queue_.add_task(make_task(&CDevice::on_enumeration));
    } else if (mode == sync_mode_e::Sync) {
        send_event(enumerator_event_t(event_e::DeviceAdded));
        on_enumeration();
    }
    get_device_thread()->start(shared_from_this());
}

void CDevice::remove() {
    format_logger.debug("CDevice::removing '{}' ('{}')", get_product(), details_.get_device_id());
    {
        // Wakes the threads in sleep_unless_stopping().
        const auto token = queue_.get_sync_token();
        const SyncToken::lock_t lock(token->acquire_lock());
        state_ = device_state_e::Removed;
        token->notify();
    }

    const telk::MutexLock lock(life_cycle_mutex_);
    get_nested_enumerator()->stop();
    invalidate_io_interfaces();
    if (const auto updater = get_firmware_updater()) {
        format_logger.warning("CDevice::remove: synchronizing device removal with any pending FWU");
        updater->sync();
    }
    get_device_thread()->terminate();
    if (!std::exchange(removal_reported_, true)) {
        send_event(enumerator_event_t(event_e::DeviceRemoved));
    }
}

void CDevice::shutdown() {
    format_logger.debug("CDevice::shutdown: shutting down threads");
    returned_state_.cancel();
    if (const auto updater = get_firmware_updater()) {
        updater->sync();
    }
    if (const auto audio_device = get_audio_device()) {
        audio_device->stop();
    }
    remove();
    format_logger.debug("CDevice::shutdown: done");
}

void CDevice::suspend() {
    format_logger.debug("CDevice::suspending '{}' ('{}')", get_product(), details_.get_device_id());
    get_nested_enumerator()->pause();
    invalidate_io_interfaces();
}

void CDevice::suspend_or_remove() {
    if (is_reboot_requested()) {
        suspend();
    } else {
        remove();
    }
}

void CDevice::invalidate_io_interfaces() {
    const telk::MutexLock lock(io_mutex_);
    io_broker_->remove_io();
}

void CDevice::send_event(const enumerator_event_t& event) {
    if (const auto enumerator = get_shared_enumerator()) {
        enumerator->send_event(event, shared_from_this());
    }
}

void CDevice::post_event(const enumerator_event_t& event) {
    queue_.add_task(make_task([event](CDevice& device) { device.send_event(event); }));
}

void CDevice::set_firmware_updater(std::weak_ptr<FirmwareUpdater> updater) {
    const telk::MutexLock lock(services_mutex_);
    firmware_updater_ = std::move(updater);
}

std::shared_ptr<FirmwareUpdater> CDevice::get_firmware_updater() const {
    const telk::MutexLock lock(services_mutex_);
    return firmware_updater_.lock();
}

bool CDevice::is_stopping() const {
    return state_ == device_state_e::Removed || queue_.get_sync_token()->stop_requested();
}

void CDevice::sleep_unless_stopping(std::chrono::milliseconds duration) const {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    const auto token = queue_.get_sync_token();
    SyncToken::lock_t lock(token->acquire_lock());
    while (!is_stopping() && std::chrono::steady_clock::now() < deadline) {
        token->wait_until(lock, deadline);
    }
}

TaskQueue::task_t CDevice::make_task(std::function<void(CDevice&)> call) {
    return [target = weak_from_this(), call = std::move(call)] {
        if (const auto device = target.lock()) {
            call(*device);
        }
    };
}

}  // namespace vorn::jov
