#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "jov/api/device.h"
#include "jov/api/device_details.h"
#include "jov/api/device_setting.h"
#include "jov/seam/os_notification.h"
#include "jov/tables/device_enums.h"
#include "jov/tables/event_enums.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {

// Hears what becomes of the devices. The host implements it and shares it with the enumerator.
//
// The enumerator makes one call at a time, on the thread that raised the event: the tracking thread, a device's worker
// or the caller of sync(). A listener returns without waiting for another event, does not call the enumerator, and
// does not throw.
class DeviceListener {
public:
    // How complete a reported component list is.
    enum class component_status_e : std::int32_t { JOV_COMPONENT_STATUS_ROWS(JOV_ENUMERATOR) };
    // What a device announces.
    enum class device_notification_e : std::int32_t { JOV_DEVICE_NOTIFICATION_ROWS(JOV_ENUMERATOR) };

    virtual ~DeviceListener() = default;

    virtual void device_added(std::shared_ptr<Device> device) = 0;

    // The last event of a device, and the only one of a device that goes before it has started.
    virtual void device_removed(std::shared_ptr<Device> device) = 0;

    // Follows device_added() once the device has been asked for its details, unless that went wrong.
    virtual void device_details_available(std::shared_ptr<Device> device, const device_details_t& details) = 0;

    // The whole list each time. The status says whether more components may turn up.
    virtual void device_components_available(std::shared_ptr<Device> device,
                                             const std::vector<component_info_t>& components,
                                             component_status_e status) = 0;

    virtual void device_state_changed(std::shared_ptr<Device> device, device_state_e state) = 0;
    virtual void device_status_changed(std::shared_ptr<Device> device, device_status_e status) = 0;

    // The settings that changed, with their new values.
    virtual void device_settings_changed(std::shared_ptr<Device> device,
                                         const std::list<device_setting_t>& settings) = 0;

    // The device has made or lost a link to another.
    virtual void device_connections_changed(std::shared_ptr<Device> device) = 0;

    virtual void device_notification(std::shared_ptr<Device> device, device_notification_e notification) = 0;

    // Comes on the thread of the OS enumerator that heard it.
    virtual void os_notification(const os_notification_t& notification) = 0;

    // The first and the last call of the tracking thread. Devices outlast tracking, until sync() removes them.
    virtual void tracking_started() = 0;
    virtual void tracking_stopped() = 0;
};

}  // namespace vorn::jov

template <>
struct fmt::formatter<vorn::jov::DeviceListener::component_status_e>
    : vorn::jov::NameFormatter<vorn::jov::DeviceListener::component_status_e> {};

template <>
struct fmt::formatter<vorn::jov::DeviceListener::device_notification_e>
    : vorn::jov::NameFormatter<vorn::jov::DeviceListener::device_notification_e> {};
