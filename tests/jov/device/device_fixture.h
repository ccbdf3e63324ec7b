#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "tests/jov/base/captured_log.h"
#include "tests/jov/device/fake_interface.h"
#include "tests/jov/device/scripted_device.h"

namespace vorn::jov::test {

// An enumerator that writes down the events of its devices and gives all of them the same interfaces.
class StubEnumerator : public EnumerationDeviceInterface {
public:
    void add(std::unique_ptr<os_interface_t> os_interface) {
        const std::lock_guard lock(mutex_);
        interfaces_.push_back(std::move(os_interface));
    }

    std::shared_ptr<FakePort> add_hid(std::list<usage_t> usages) {
        auto port = std::make_shared<FakePort>();
        add(std::make_unique<FakeHidInterface>("a", product(1, std::move(usages)), port));
        return port;
    }

    void send_event(const enumerator_event_t& event, std::shared_ptr<CDevice>) override {
        std::string line = EnumStringMap<enumerator_event_t::event_e>::to_string_with_fallback(event.get_event());
        if (event.get_event() == enumerator_event_t::event_e::DeviceStateChanged) {
            line += fmt::format(" {}", event.get_state());
        } else if (event.get_event() == enumerator_event_t::event_e::DeviceComponentsAvailable) {
            line += fmt::format(" {}", event.get_component_list_status());
        }
        events.Add(line);
    }

    void for_each_interface_on_device(const CDevice&, const interface_visitor_t& visitor) override {
        const std::lock_guard lock(mutex_);
        for (const auto& os_interface : interfaces_) {
            visitor(*os_interface);
        }
    }

    result_e apply_device_filter(const hardware_id_t&) override { return result_e::Success; }
    void remove_nested_device(std::shared_ptr<CDevice>) override {}
    void add_nested_device(std::shared_ptr<CDevice>) override {}
    void check_and_cleanup_removed_device(std::shared_ptr<CDevice>) override {}

    telk::test::Journal events;

private:
    std::mutex mutex_;
    std::list<std::unique_ptr<os_interface_t>> interfaces_;  // Guarded by mutex_.
};

// Makes devices under a stub enumerator, and ends the workers that a test leaves running.
class DeviceFixture : public testing::Test {
protected:
    ~DeviceFixture() override {
        for (const auto& made : devices_) {
            if (const auto device = made.lock()) {
                device->get_device_thread()->terminate();
            }
        }
    }

    template <typename DeviceType>
    std::shared_ptr<DeviceType> adopt(std::shared_ptr<DeviceType> device) {
        devices_.push_back(device);
        return device;
    }

    std::shared_ptr<ScriptedDevice> make_device(const hardware_id_t& id = product(0x1000),
                                                device_connection_e connection = device_connection_e::USB) {
        return adopt(std::make_shared<ScriptedDevice>(enumerator_, id, device_family_e::Unknown,
                                                      CDevice::ConstructionFlags::None, connection));
    }

    CapturedLog log_;
    std::shared_ptr<StubEnumerator> enumerator_ = std::make_shared<StubEnumerator>();

private:
    std::vector<std::weak_ptr<CDevice>> devices_;
};

}  // namespace vorn::jov::test
