#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "jov/api/device_enumerator.h"
#include "jov/base/task_queue.h"
#include "jov/base/thread.h"
#include "jov/device/enumeration_device_interface.h"
#include "jov/enumeration/device_factory.h"
#include "jov/enumeration/interface_map.h"
#include "jov/seam/os_interface_enumerator.h"
#include "util/Mutex.h"

namespace vorn::jov {

// Turns what the OS enumerators report into devices, on the tracking thread, and tells the listeners what the devices
// report. DeviceEnumerator says who may call it.
//
// Devices and OS enumerators reach it through a lease, not through its owner's pointer. None of the library's threads
// can thus hold the last reference and have to destroy it, which would mean joining itself.
class CDeviceEnumerator final : public DeviceFactory,
                                public DeviceEnumerator,
                                public EnumerationDeviceInterface,
                                public OsInterfaceListener {
public:
    CDeviceEnumerator(const configuration_t& configuration,
                      std::vector<std::unique_ptr<OSInterfaceEnumerator>> os_enumerators,
                      std::unique_ptr<DeviceFactoryForEnumerator> factory);

    // Ends the threads that still run, the devices' workers too, and waits for the calls that devices are making. It
    // reports no device removed.
    ~CDeviceEnumerator() override;

    std::shared_ptr<CDevice> create_device(const hardware_id_t& id, device_connection_e connection) override;

    void add_listener(std::shared_ptr<DeviceListener> listener) override;
    void remove_listener(std::shared_ptr<DeviceListener> listener) override;
    void remove_all_listeners() override;
    std::list<std::shared_ptr<Device>> enumerate(std::shared_ptr<DeviceFilter> filter) override;
    void start_device_tracking(std::shared_ptr<DeviceFilter> filter) override;
    void stop_device_tracking() override;
    void sync() override;

    void send_event(const enumerator_event_t& event, std::shared_ptr<CDevice> device) override;
    result_e apply_device_filter(const hardware_id_t& id) override;
    void remove_nested_device(std::shared_ptr<CDevice> device) override;
    void add_nested_device(std::shared_ptr<CDevice> device) override;
    void check_and_cleanup_removed_device(std::shared_ptr<CDevice> device) override;
    void for_each_interface_on_device(const CDevice& device, const interface_visitor_t& visitor) override;

    // The first three only queue the report, so that discovery never waits for a device.
    void interface_added(std::unique_ptr<os_interface_t> os_interface) override;
    void interface_removed(const std::string& id) override;
    void enumerator_removed(const std::string& name) override;
    void os_notification(const os_notification_t& notification) override;

    std::shared_ptr<DeviceFilter> get_current_filter() const;
    bool need_nested_devices() const { return configuration_.nested_enumeration_disabled == 0; }

    // Sleeps for that long, or until the tracking thread is asked to stop, and says whether it is.
    bool need_to_stop_enumeration(const std::chrono::milliseconds& timeout) { return thread_.need_to_stop(timeout); }

private:
    void set_current_filter(const std::shared_ptr<DeviceFilter>& filter);
    void track_devices();
    void post_to_map(std::function<void(InterfaceMap&)> call);
    void dispatch(const CDevice* device, const std::function<void(DeviceListener&)>& deliver);

    const configuration_t configuration_;

    telk::Mutex listener_mutex_;  // Held while the listeners run.
    std::list<std::shared_ptr<DeviceListener>> listeners_ GUARDED_BY(listener_mutex_);

    mutable telk::Mutex filter_mutex_;
    std::shared_ptr<DeviceFilter> filter_ GUARDED_BY(filter_mutex_);

    // Points at this object without owning it. The future is ready once the last copy is gone.
    std::shared_ptr<CDeviceEnumerator> lease_;
    std::future<void> lease_returned_;

    const std::shared_ptr<InterfaceMap> interface_map_ = std::make_shared<InterfaceMap>(*this);
    const std::vector<std::unique_ptr<OSInterfaceEnumerator>> os_enumerators_;
    const std::unique_ptr<DeviceFactoryForEnumerator> factory_;

    TaskQueue queue_;
    thread thread_{"device-enum", queue_.get_sync_token()};
};

}  // namespace vorn::jov
