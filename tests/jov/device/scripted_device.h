#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "jov/device/cdevice.h"
#include "jov/tables/formatters.h"
#include "tests/support/Journal.h"

namespace vorn::jov::test {

// A device class that has every capability of the base, and whose tasks a test writes before it starts the device.
class ScriptedDevice : public CDevice {
public:
    using CDevice::CDevice;
    using CDevice::request_reboot;
    using CDevice::set_audio_device;
    using CDevice::set_firmware_updater;

    bool supports_firmware_update() override { return false; }
    std::shared_ptr<FirmwareUpdater> get_fwupdate_interface() override { return nullptr; }
    bool supports_settings() const override { return false; }
    std::unique_ptr<DeviceSettings> create_settings_interface() override { return nullptr; }

    void initialize_io() override { on_initialize_io(); }
    void query_details() override { on_query_details(); }
    void enumerate_nested_devices() override { loop(); }

    std::function<void()> on_initialize_io = [] {};
    std::function<void()> on_query_details = [] {};
    std::function<void()> loop = [this] { CDevice::enumerate_nested_devices(); };
};

// An audio side that knows a capture endpoint under the name by which it was added.
class FakeAudioDevice : public AudioDevice {
public:
    void stop() override { calls.Add("stop"); }

    result_e add_endpoint(const std::string& endpoint, event_callback_t callback) override {
        const std::lock_guard lock(mutex_);
        calls.Add("add " + endpoint);
        capture_ = endpoint;
        raise_event = std::move(callback);
        return result_e::Success;
    }

    void remove_endpoint(const std::string& endpoint) override {
        const std::lock_guard lock(mutex_);
        calls.Add("remove " + endpoint);
        capture_.clear();
    }

    result_e get_endpoint_name(audio_endpoint_e type, std::string& name) override {
        const std::lock_guard lock(mutex_);
        if (type != audio_endpoint_e::Capture || capture_.empty()) {
            return result_e::EndpointNotFound;
        }
        name = capture_;
        return result_e::Success;
    }

    result_e get_endpoint_id(audio_endpoint_e type, std::string& id) override {
        const result_e result = get_endpoint_name(type, id);
        id += result == result_e::Success ? "-id" : "";
        return result;
    }

    telk::test::Journal calls;
    event_callback_t raise_event;

private:
    std::mutex mutex_;
    std::string capture_;  // Guarded by mutex_.
};

// The code and the message of the jov_exception that the call throws.
inline std::string failure_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const jov_exception& error) {
        return fmt::format("{}: {}", error.code(), error.message());
    }
    return "no exception";
}

}  // namespace vorn::jov::test
