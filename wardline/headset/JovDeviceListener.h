#pragma once

#include <memory>

#include <telk/ILogger.h>

#include "jov/api/device_listener.h"
#include "wardline/headset/IDeviceEventListener.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

class IJovDeviceListener : public vorn::jov::DeviceListener {};

// Logs what the device library reports, and queues the devices that become usable or go for their controller:
// busylights for the one, all others for the headset side.
//
// Shared by the scanner and its enumerator, and called on the device library's threads. It never changes.
class CJovDeviceListener final : public IJovDeviceListener {
public:
    using DevicePtr = std::shared_ptr<vorn::jov::Device>;

    CJovDeviceListener(std::weak_ptr<IDeviceEventListener> headsetSide,
                       std::weak_ptr<IDeviceEventListener> busylightSide, sdk::ILogger& logger);

    void device_added(DevicePtr device) override;
    void device_removed(DevicePtr device) override;
    void device_details_available(DevicePtr device, const vorn::jov::device_details_t& details) override;
    void device_components_available(DevicePtr device, const std::vector<vorn::jov::component_info_t>& components,
                                     component_status_e status) override;
    void device_state_changed(DevicePtr device, vorn::jov::device_state_e state) override;
    void device_status_changed(DevicePtr device, vorn::jov::device_status_e status) override;
    void device_settings_changed(DevicePtr device, const std::list<vorn::jov::device_setting_t>& settings) override;
    void device_connections_changed(DevicePtr device) override;
    void device_notification(DevicePtr device, device_notification_e notification) override;
    void os_notification(const vorn::jov::os_notification_t& notification) override;
    void tracking_started() override;
    void tracking_stopped() override;

private:
    void LogEvent(const char* text, const DevicePtr& device) const;
    void QueueForSide(void (IDeviceEventListener::*operation)(DevicePtr), const DevicePtr& device) const;

    const std::weak_ptr<IDeviceEventListener> m_pHeadsetSide;
    const std::weak_ptr<IDeviceEventListener> m_pBusylightSide;
    sdk::ILogger& m_logger;
};

}  // namespace wardline
