/*
 * Receives the device library's callbacks, writes a log line for each and passes two of them on. A
 * device is announced to its side as added once its details are available, not when it is first
 * seen, and as removed when it goes. QueueForSide() picks the side and queues the call as a task,
 * so the library's thread does not wait for controller code.
 */
#include "wardline/headset/JovDeviceListener.h"

#include <utility>

#include "sdk/executor/TaskExecutor.h"

namespace wardline {

namespace jov = vorn::jov;
using sdk::LogLevel;

CJovDeviceListener::CJovDeviceListener(std::weak_ptr<IDeviceEventListener> headsetSide,
                                       std::weak_ptr<IDeviceEventListener> busylightSide, sdk::ILogger& logger)
    : m_pHeadsetSide(std::move(headsetSide)), m_pBusylightSide(std::move(busylightSide)), m_logger(logger) {}

void CJovDeviceListener::device_added(DevicePtr device) {
    LogEvent("Received Device Added Event ", device);
}

// Queued whether or not the details ever came, so a side can be asked to remove a device that it
// was not given.
void CJovDeviceListener::device_removed(DevicePtr device) {
    LogEvent("Received Device Removed Event ", device);
    QueueForSide(&IDeviceEventListener::RemoveDevice, device);
}

void CJovDeviceListener::device_details_available(DevicePtr device, const jov::device_details_t&) {
    LogEvent("Received Device details available Event ", device);
    QueueForSide(&IDeviceEventListener::AddDevice, device);
}

void CJovDeviceListener::device_components_available(DevicePtr device, const std::vector<jov::component_info_t>&,
                                                     component_status_e) {
    LogEvent("Received Device components available Event ", device);
}

void CJovDeviceListener::device_state_changed(DevicePtr device, jov::device_state_e) {
    LogEvent("Received Device State Changed Event ", device);
}

void CJovDeviceListener::device_status_changed(DevicePtr device, jov::device_status_e) {
    LogEvent("Received Device Status Changed Event ", device);
}

void CJovDeviceListener::device_settings_changed(DevicePtr device, const std::list<jov::device_setting_t>&) {
    LogEvent("Received Device Setting Changed Event ", device);
}

void CJovDeviceListener::device_connections_changed(DevicePtr device) {
    LogEvent("Received Device Connections Changed Event ", device);
}

void CJovDeviceListener::device_notification(DevicePtr device, device_notification_e) {
    LogEvent("Received Device Notification", device);
}

void CJovDeviceListener::os_notification(const jov::os_notification_t&) {
    m_logger.WriteLog(LogLevel::Info, "Received OS Notification");
}

void CJovDeviceListener::tracking_started() {
    m_logger.WriteLog(LogLevel::Info, "Started Device tracking");
}

void CJovDeviceListener::tracking_stopped() {
    m_logger.WriteLog(LogLevel::Info, "Stopped Device tracking");
}

// Dereferences the device, so the callbacks that name one need it non-null.
void CJovDeviceListener::LogEvent(const char* text, const DevicePtr& device) const {
    m_logger.WriteLog(LogLevel::Info, text + device->get_instance_id());
}

void CJovDeviceListener::QueueForSide(void (IDeviceEventListener::*operation)(DevicePtr),
                                      const DevicePtr& device) const {
    // Adding and removing share this test, so both calls for a device go to the same side as long
    // as its family does not change.
    const bool isBusylight = device->get_device_family() == jov::device_family_e::Ulv;
    // The task holds its own reference to the device, which keeps it alive even if the library
    // lets go of it first.
    sdk::AddTaskFor(isBusylight ? m_pBusylightSide : m_pHeadsetSide,
                    [operation, device](IDeviceEventListener& side) { (side.*operation)(device); });
}

}  // namespace wardline
