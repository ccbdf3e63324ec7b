#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jov/device/enumeration_device_interface.h"
#include "jov/enumeration/device_factory.h"
#include "jov/seam/os_interface_enumerator.h"
#include "jov/seam/os_interface_listener.h"
#include "util/Mutex.h"

namespace vorn::jov {

// Says which interfaces a device has.
class InterfaceList {
public:
    virtual ~InterfaceList() = default;

    virtual void for_each_interface_on_device(const CDevice& device, const interface_visitor_t& visitor) const = 0;
};

// Groups interfaces into physical devices. It builds a device object when a group first passes the filter, and removes
// it when the group's last monitored interface has gone.
//
// The enumerator owns it. Interfaces are reported from one thread at a time, and any thread may call the rest. What may
// come back into the library, such as starting or removing a device, is called without the mutex.
class InterfaceMap final : public OsInterfaceListener, public InterfaceList {
public:
    // One physical device.
    struct device_entry_t {
        bool has_monitored_interface() const;

        std::list<std::unique_ptr<os_interface_t>> interfaces;  // In the order of their arrival.
        std::shared_ptr<CDevice> device;                        // Empty until the group passes the filter.
        // That of the first monitored interface, with the usages of the later ones.
        std::optional<hardware_id_t> hardware_id;
    };

    struct interface_added_result_t {
        enum class outcome_e { Nothing = 0, Joined = 1, Created = 2, Returned = 3 };

        std::optional<hardware_id_t> hardware_id;  // The interface's, if anyone had to ask for it.
        std::shared_ptr<CDevice> device;
        std::list<std::string> interface_ids;  // The interfaces that are new to the device.
        outcome_e outcome = outcome_e::Nothing;
    };

    explicit InterfaceMap(DeviceFactory& factory) : factory_(factory) {}

    // An empty filter lets everything pass.
    void set_interface_filter(const interface_filter_t& filter);

    void interface_added(std::unique_ptr<os_interface_t> os_interface) override;
    void interface_removed(const std::string& id) override;
    void enumerator_removed(const std::string& name) override;
    void os_notification(const os_notification_t& /*notification*/) override {}

    // The visitor runs under the mutex.
    void for_each_interface_on_device(const CDevice& device, const interface_visitor_t& visitor) const override;

    // Takes in a device without interfaces and starts it on the calling thread.
    void add_nested_device(const std::shared_ptr<CDevice>& device);
    // Takes the device out and shuts it down, whatever interfaces it has left.
    void remove_device(const std::shared_ptr<CDevice>& device);

    std::vector<std::shared_ptr<CDevice>> get_devices() const;

    // Both leave the entries as they are.
    void shutdown();
    void stop_nested_enumerations() const;

    // Whether the entry, or the interface that is about to join it, belongs to a switchable hub board.
    static bool is_ykush_device(const device_entry_t& entry, os_interface_t& os_interface,
                                interface_added_result_t& result);

private:
    using entries_t = std::list<device_entry_t>;
    using devices_t = std::vector<std::shared_ptr<CDevice>>;

    void for_each_device(const std::function<void(CDevice&)>& call) const;
    void notify_device_about_new_audio_interfaces(CDevice& device, const std::list<std::string>& ids) const;
    void remove_interfaces(const std::function<bool(const os_interface_t&)>& is_gone);

    const device_entry_t* find_entry(const CDevice& device) const REQUIRES(mutex_);
    interface_added_result_t insert_into_interface_map(std::unique_ptr<os_interface_t> os_interface) REQUIRES(mutex_);
    device_entry_t& choose_entry(os_interface_t& os_interface, interface_added_result_t& result) REQUIRES(mutex_);
    entries_t::iterator find_returning_device(os_interface_t& os_interface, interface_added_result_t& result)
        REQUIRES(mutex_);
    entries_t::iterator find_existing_entry(const os_interface_t& os_interface) REQUIRES(mutex_);
    void create_device(device_entry_t& entry, const hardware_id_t& id, const os_interface_t& os_interface,
                       interface_added_result_t& result) REQUIRES(mutex_);
    devices_t clean_orphaned_entries() REQUIRES(mutex_);

    DeviceFactory& factory_;

    mutable telk::Mutex mutex_;  // Taken before a device's details mutex.
    entries_t entries_ GUARDED_BY(mutex_);
    interface_filter_t interface_filter_ GUARDED_BY(mutex_);
};

}  // namespace vorn::jov
