/*
 * Runs a real CDeviceEnumerator on scripted input and records what its listener is told. A test
 * plugs and unplugs fake interfaces through ScriptedOsEnumerator, which handles them as tasks on
 * its own thread; the enumerator makes devices of them, and RecordingListener writes each event as
 * a line into a journal on which the test can wait. As the work happens on other threads, a test
 * has to wait for an event or call settle() before it judges the outcome. The enumerator owns the
 * object behind os_, so that pointer is good only as long as enumerator_ lives.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "jov/enumeration/cenumerator.h"
#include "jov/seam/common_interface_enumerator.h"
#include "tests/jov/base/captured_log.h"
#include "tests/jov/device/fake_interface.h"
#include "tests/jov/device/scripted_device.h"

namespace vorn::jov::test {

// An OS enumerator that reports what a test tells it to, on its own thread.
class ScriptedOsEnumerator : public CommonInterfaceEnumerator {
public:
    ScriptedOsEnumerator() : CommonInterfaceEnumerator("scripted") {}
    // Stopping here, and not in the base class, ends the work while the overrides and members of
    // this class still exist.
    ~ScriptedOsEnumerator() override { stop(); }

    // The arguments are taken and captured by value, because the task runs after the caller has
    // moved on. A shared FakePort passed this way is still the one the test holds.
    template <typename Interface = FakeHidInterface, typename... Args>
    void plug(Args... args) {
        add_task([this, args...] { add_interface(std::make_unique<Interface>(args...)); });
    }

    void unplug(const std::string& id) {
        // Queued like plug(), so it takes effect after the plugs that were requested before it.
        add_task([this, id] { remove_interface(id); });
    }

    using CommonInterfaceEnumerator::add_task;
    using CommonInterfaceEnumerator::os_notification;
    using CommonInterfaceEnumerator::passes_pre_filter;
    using CommonInterfaceEnumerator::remove_enumerator;

    std::vector<std::pair<std::string, hardware_id_t>> present;  // What a single scan finds.

private:
    // There is nothing to watch: interfaces come from plug() and enumerate() alone.
    void start_enum() override {}
    void stop_enum() override {}
    // Reads the list without a lock, so a test has to fill it before it asks for a scan.
    void enumerate() override {
        for (const auto& [id, hardware_id] : present) {
            add_interface(std::make_unique<FakeHidInterface>(id, hardware_id));
        }
    }
};

// Writes down each event with the product id of its device, as in "added 1000", and keeps the devices.
class RecordingListener : public DeviceListener {
public:
    using device_t = std::shared_ptr<Device>;

    void device_added(device_t device) override {
        {
            // The device is stored before its line is written, so whoever has seen "added" can
            // fetch it. The lock ends before record() because that runs on_event, and a hook that
            // calls device() would lock the same mutex twice.
            const std::lock_guard lock(mutex_);
            devices_.push_back(device);
        }
        record("added", device);
    }
    void device_removed(device_t device) override { record("removed", device); }
    void device_details_available(device_t device, const device_details_t& details) override {
        record("details", device, " " + details.device_id);
    }
    void device_components_available(device_t device, const std::vector<component_info_t>& components,
                                     component_status_e status) override {
        record("components", device, fmt::format(" {} {}", components.size(), status));
    }
    void device_state_changed(device_t device, device_state_e state) override {
        record("state", device, fmt::format(" {}", state));
    }
    void device_status_changed(device_t device, device_status_e status) override {
        record("status", device, fmt::format(" {}", status));
    }
    void device_settings_changed(device_t device, const std::list<device_setting_t>& settings) override {
        record("settings", device, fmt::format(" {}", settings.size()));
    }
    void device_connections_changed(device_t device) override { record("connections", device); }
    void device_notification(device_t device, device_notification_e notification) override {
        record("notification", device, fmt::format(" {}", notification));
    }
    void os_notification(const os_notification_t&) override { add("os"); }
    void tracking_started() override { add("started"); }
    void tracking_stopped() override { add("stopped"); }

    // In the order in which they were added.
    template <typename DeviceType = CDevice>
    std::shared_ptr<DeviceType> device(std::size_t index = 0) {
        // Removed devices stay in the list, so an index keeps its meaning and the devices stay
        // alive. An index out of range throws, and a device of another class gives null.
        const std::lock_guard lock(mutex_);
        return std::dynamic_pointer_cast<DeviceType>(devices_.at(index));
    }

    telk::test::Journal events;
    std::function<void(const std::string&)> on_event = [](const std::string&) {};

private:
    void record(const char* event, const device_t& device, const std::string& more = "") {
        // The id is read when the event arrives, so a device that has changed its product id
        // appears under the new one. The extra text brings its own space: 0x42 with " 1
        // Definitive" gives "components 42 1 Definitive".
        add(fmt::format("{} {:x}{}", event, device->get_pid(), more));
    }
    void add(const std::string& line) {
        // The line goes in first, so it is kept even if the hook throws. A test waiting for the
        // line may wake before the hook has run.
        events.Add(line);
        on_event(line);
    }

    std::mutex mutex_;
    std::vector<device_t> devices_;  // Guarded by mutex_.
};

class EnumeratorFixture : public testing::Test {
protected:
    EnumeratorFixture() { create(); }

    // May be called again to get a fresh enumerator. The listener and its journal stay, so events
    // and device indexes run on across enumerators.
    void create(
        std::unique_ptr<DeviceFactoryForEnumerator> factory = DeviceFactoryForEnumerator::create_default_factory(),
        DeviceEnumerator::configuration_t configuration = DeviceEnumerator::default_configuration) {
        auto os = std::make_unique<ScriptedOsEnumerator>();
        // Taken before ownership moves into the enumerator.
        os_ = os.get();
        std::vector<std::unique_ptr<OSInterfaceEnumerator>> os_enumerators;
        os_enumerators.push_back(std::move(os));
        enumerator_ = std::make_shared<CDeviceEnumerator>(configuration, std::move(os_enumerators), std::move(factory));
        enumerator_->add_listener(listener_);
    }

    // Passes the maker's devices that have a call-control or a busylight interface, or no usages yet.
    static std::shared_ptr<DeviceFilter> filter() {
        return DeviceFilter::get_device_filter(
            hardware_id_t({device_ids::vendor_id, 0, 0}, {kCallControlUsage, kBusylightUsage}, "", "", ""));
    }

    // Returns when all that the OS enumerator was told so far has been through the interface map.
    void settle() {
        // The marker is queued behind all earlier tasks, so its log line shows that they are done.
        // Each call needs a new number, as the line of an old marker, say "!1.", would end the
        // wait at once.
        const std::string id = "!" + std::to_string(++markers_) + ".";
        os_->plug<FakeInterface>(id, hardware_id_t(), false);
        // A failed assertion leaves only this method; the test itself goes on.
        ASSERT_TRUE(log_->WaitFor("Interface '" + id + "' added"));
    }

    // The log and the listener are declared before enumerator_ and so destroyed after it, which
    // lets threads log and report until the enumerator has gone.
    CapturedLog log_;
    const std::shared_ptr<RecordingListener> listener_ = std::make_shared<RecordingListener>();
    telk::test::Journal& events_ = listener_->events;
    ScriptedOsEnumerator* os_ = nullptr;
    std::shared_ptr<CDeviceEnumerator> enumerator_;

private:
    int markers_ = 0;
};

}  // namespace vorn::jov::test
