#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "jov/api/device.h"
#include "jov/base/task_queue.h"
#include "jov/device/audio_device.h"
#include "jov/device/device_io_broker.h"
#include "jov/device/device_tasks.h"
#include "jov/device/device_thread.h"
#include "jov/device/enumeration_device_interface.h"
#include "jov/device/internal_device_details.h"
#include "jov/device/returned_device_state.h"
#include "jov/tables/device_ids.h"
#include "util/Mutex.h"

namespace vorn::jov {

// The base of every device class. It owns no OS handle: it borrows its interfaces from the enumerator to open them,
// and has none once the enumerator is gone.
//
// It is always held by a shared pointer: by the interface map, by its own worker from init() until that is stopped,
// and by whoever heard of it. Any thread may call it, except that what starts, pauses or stops the worker is not for
// the worker itself.
class CDevice : public Device, public DeviceTasks, public std::enable_shared_from_this<CDevice> {
public:
    enum class ConstructionFlags : std::uint32_t { None = 0 };
    enum class sync_mode_e : std::int32_t { Sync = 0, Async = 1 };
    enum class returned_device_status_t : std::int32_t { DifferentDevice = 1, SameDevice = 2 };

    // Which failure to reboot is answered with false instead of an exception.
    enum class fwu_reboot_expectation_e : std::int32_t { MustReturn = 0, MayNotReboot = 1, MayNotReturn = 2 };

    // A device with interfaces of its own, and one that is reached through its parent.
    CDevice(std::weak_ptr<EnumerationDeviceInterface> enumerator, const hardware_id_t& id, device_family_e family,
            ConstructionFlags flags, device_connection_e connection);
    CDevice(std::weak_ptr<EnumerationDeviceInterface> enumerator, std::weak_ptr<CDevice> parent,
            const hardware_id_t& id, device_family_e family, device_connection_e connection);

    // Identity and state (cdevice_identity.cpp).
    result_e is_device_accessible() const override;
    device_state_e get_device_state() const override { return state_; }
    device_connection_e get_device_connection() const override { return connection_; }
    device_family_e get_device_family() const override { return family_; }
    std::uint16_t get_vid() const override { return details_.get_usb_id().vid; }
    std::uint16_t get_pid() const override { return details_.get_usb_id().pid; }
    std::uint16_t get_bcd() const override { return details_.get_usb_id().bcd; }
    usb_id_t get_usb_id() const override { return details_.get_usb_id(); }
    bdaddr_t get_bd_addr() const override { return details_.get_bd_addr(); }
    dect_addr_t get_dect_addr() const override { return details_.get_dect_addr(); }
    std::list<usage_t> get_hid_usages() const override;
    std::string get_vendor() const override { return details_.get_vendor(); }
    std::string get_product() const override { return details_.get_product(); }
    std::string get_usb_serial() const override { return details_.get_hardware_serial(); }
    std::string get_instance_id() const override;
    std::list<hardware_id_t> get_hardware_ids() const override { return {details_.get_hardware_id()}; }
    bool is_wirelessly_connected() const override { return !is_usb_device(); }
    bool can_be_default_comm_device() const override { return has_hid_usage(kTelephonyHeadsetUsage); }
    device_capabilities_t get_device_capabilities() const override;
    device_role_e get_device_role() const override;
    bool is_usb_device() const override { return connection_ == device_connection_e::USB; }
    bool is_bt_device() const override;
    device_status_e get_device_status() override { return device_status_e::Unknown; }
    bool is_device_busy() override { return get_device_status() > device_status_e::Idle; }
    bool supports_bluetooth_interface() override { return false; }
    std::unique_ptr<Bluetooth> create_bluetooth_interface() override { return nullptr; }
    bool supports_busylight_interface() override { return false; }
    std::unique_ptr<Busylight> create_busylight_interface() override { return nullptr; }

    // Counts the devices of the process from 0.
    std::uint32_t get_device_number() const { return device_number_; }
    internal_device_details_t& get_details() { return details_; }

    // Fills in the ids and the manufacturer of an identity that came with little more than its names.
    static void complete_hardware_id(hardware_id_t& id);
    static std::span<const pid_product_lookup_t> get_pid_to_product_lookup_table() { return pid_product_lookup; }

    // Serial numbers (cdevice_serial.cpp). The two virtual operations run under the details mutex.
    virtual bool validate_serial_number(const std::string& serial) const;
    virtual std::vector<std::size_t> get_valid_serial_number_sizes() const;
    internal_device_details_t::validator_t get_serial_validator() const;
    // An R followed by random digits.
    static std::string generate_random_device_serial(std::size_t size);

    // Life cycle (cdevice_life_cycle.cpp).
    //
    // Reports the device, runs on_enumeration() and starts the worker. Async leaves the first two to the worker.
    virtual void init(sync_mode_e mode);
    // Ends the worker and then sends DeviceRemoved, once in the device's life.
    void remove();
    // Like remove(), and first ends a wait for a reboot and stops the audio device.
    virtual void shutdown();
    // Pauses the worker and lets go of the I/O, for a device that is expected back.
    void suspend();
    void suspend_or_remove();
    // Lets go of the I/O that the device itself holds. What the look-ups handed out belongs to their callers.
    virtual void invalidate_io_interfaces();
    // The listeners hear the first at once, and the second from the worker.
    virtual void send_event(const enumerator_event_t& event);
    virtual void post_event(const enumerator_event_t& event);

    virtual NestedEnumeratorInterface* get_nested_enumerator() { return &worker_; }
    virtual DeviceThreadInterface* get_device_thread() { return &worker_; }
    TaskQueue& get_task_queue() { return queue_; }
    std::shared_ptr<EnumerationDeviceInterface> get_shared_enumerator() const { return enumerator_.lock(); }
    std::shared_ptr<DeviceIOBroker> get_device_io_broker() const { return io_broker_; }

    // Details and components (cdevice_tasks.cpp).
    virtual void on_enumeration();
    void initialize_io() override {}
    void query_components() override;
    void cancel_tasks() override {}
    virtual component_info_t get_component(component_type_e type) const;
    virtual component_info_t get_firmware_component() const;
    virtual component_info_t get_default_component_info() const;
    // The component list counts as definitive after the time-out, or when the device says so.
    void set_definite_component_timeout(std::chrono::milliseconds timeout);
    void notify_components_are_definitive();
    void notify_components_have_changed();

    // Look-ups (cdevice_io.cpp). Each opens the first interface that fits, and waits some three seconds for one unless
    // the device is being stopped. Without one it throws jov_exception with DeviceIsInaccessible.
    std::unique_ptr<RawDeviceIO> create_raw_interface_by_usage(const usage_t& usage);
    std::unique_ptr<HIDDeviceIO> create_hid_interface_by_usage(const usage_t& usage);
    std::unique_ptr<USBIO> create_dfu_interface();
    std::unique_ptr<RawDeviceIO> create_com_port_interface(unsigned long baud_rate);
    std::unique_ptr<IVideoSettings> create_video_settings_interface();

    // Call control (cdevice_call_control.cpp).
    bool supports_callcontrol() const override;
    std::unique_ptr<CallControl> create_callcontrol_interface() override;
    std::unique_ptr<CallControl> create_callcontrol_interface_with_report_ids(std::uint8_t input_id,
                                                                              std::uint8_t output_id, bool shift);
    // Whether a device of the tovan family is one of those that shift their input byte.
    bool check_tovan_hack() const { return !has_hid_usage(kCallControlUsage); }

    // Audio endpoints (cdevice_audio.cpp).
    result_e get_audio_endpoint_name(audio_endpoint_e endpoint, std::string& name) override;
    result_e get_audio_endpoint_id(audio_endpoint_e endpoint, std::string& id) override;
    virtual void on_adding_audio_endpoint(const std::string& endpoint);
    virtual void on_removing_audio_endpoint(const std::string& endpoint);
    virtual void post_audio_event(const enumerator_event_t& event) { post_event(event); }
    std::shared_ptr<AudioDevice> get_audio_device() const;

    // Planned reboots (cdevice_reboot.cpp). The waits are not for the tracking thread, which has to see the return.
    // They throw jov_exception with DeviceNotRebooted when the device never went, and DeviceDidNotReturn when it did.
    virtual result_e reboot() { return result_e::FeatureUnsupported; }
    virtual bool wait_for_settings_reboot(const std::chrono::milliseconds& timeout);
    virtual bool wait_for_fwu_reboot(const std::chrono::milliseconds& timeout, fwu_reboot_expectation_e expectation);
    virtual void detect_returned_device(const hardware_id_t& id, returned_device_status_t& status);
    virtual bool is_same_device_in_recovery(const hardware_id_t& /*id*/) { return false; }
    virtual bool assume_same_device_from_usb_id(const usb_id_t& other) const;
    virtual void device_returned(const hardware_id_t& id);
    bool is_reboot_requested() const { return returned_state_.get_requested_reboot().has_value(); }

    // Nested devices, and the maintenance that stops the search for them (cdevice_nested.cpp).
    bool can_enumerate_devices() const override { return false; }
    bool has_nested_devices() override { return false; }
    std::shared_ptr<Device> get_parent_device() const override { return parent_.lock(); }
    bool is_nested() const { return nested_; }
    // The worker's main loop.
    virtual void enumerate_nested_devices();
    void add_nested_device(std::shared_ptr<CDevice> child);
    void remove_nested_device(std::shared_ptr<CDevice> child);
    result_e apply_device_filter(const hardware_id_t& id) const;
    void enter_maintenance();
    // Sends no event, and leaves the worker paused.
    void leave_maintenance();

protected:
    // For the device classes that can reboot, have audio or update their firmware.
    void request_reboot(reboot_kind_e kind) { returned_state_.request_reboot(kind); }
    void set_audio_device(std::shared_ptr<AudioDevice> audio_device);
    void set_firmware_updater(std::weak_ptr<FirmwareUpdater> updater);

    // True while the worker is being stopped, and for good once the device is removed. A task starts no long wait then.
    bool is_stopping() const;

    // Guards the I/O that a device class keeps open. Taken before the interface map's mutex.
    telk::Mutex io_mutex_;

private:
    // Says whether it has opened the interface.
    using interface_opener_t = std::function<bool(os_interface_t&)>;

    bool has_hid_usage(const usage_t& usage) const;
    // Returns the state before. Removed is never left.
    device_state_e change_state(device_state_e state);

    // A task for the queue, which holds the device weakly.
    TaskQueue::task_t make_task(std::function<void(CDevice&)> call);
    std::shared_ptr<FirmwareUpdater> get_firmware_updater() const;
    void sleep_unless_stopping(std::chrono::milliseconds duration) const;

    result_e execute_task(const char* name, void (DeviceTasks::*task)());
    result_e handle_task_failure(const char* name, const jov_exception& error);
    void details_task();
    void components_task(DeviceListener::component_status_e status);

    void for_each_interface(const interface_visitor_t& visitor) const;
    void look_up_interface(const interface_opener_t& open, const std::string& failure) const;
    template <typename Capability, typename Create>
    auto open_first(Create create, const std::string& failure) const;

    result_e wait_for_endpoint(audio_endpoint_e type,
                               const std::function<result_e(AudioDevice&, audio_endpoint_e)>& getter) const;

    const std::weak_ptr<EnumerationDeviceInterface> enumerator_;
    const device_family_e family_;
    const device_connection_e connection_;
    const std::uint32_t device_number_;
    std::weak_ptr<CDevice> parent_;  // Only the constructor writes these two.
    bool nested_ = false;

    std::atomic<device_state_e> state_ = device_state_e::Normal;
    ReturnedDeviceState returned_state_;
    internal_device_details_t details_;

    // Held for the whole of init() and remove(), so that no event of the one falls behind the other's.
    telk::Mutex life_cycle_mutex_;
    bool removal_reported_ GUARDED_BY(life_cycle_mutex_) = false;

    mutable telk::Mutex services_mutex_;
    std::shared_ptr<AudioDevice> audio_device_ GUARDED_BY(services_mutex_);
    std::weak_ptr<FirmwareUpdater> firmware_updater_ GUARDED_BY(services_mutex_);
    TaskQueue::StopToken component_timeout_ GUARDED_BY(services_mutex_);

    TaskQueue queue_;
    DeviceThreadWithNestedEnumerator worker_{queue_, *this};
    const std::shared_ptr<DeviceIOBroker> io_broker_;
};

}  // namespace vorn::jov
