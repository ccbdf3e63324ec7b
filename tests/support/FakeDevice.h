/*
 * Stands in for a device so that code which takes a jov::Device can be run against chosen values.
 * Getters for identity, family, role and capabilities return the fields; call control and
 * busylight come from two maker functions, whose presence also decides what the matching supports
 * methods answer. The remaining methods give fixed answers that describe a plain USB device
 * without settings, firmware update or Bluetooth.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "jov/api/device.h"
#include "jov/base/exception.h"

namespace telk::test {

namespace jov = vorn::jov;

// A USB device that is whatever its fields say. A test fills them in before it hands the device over; nothing guards
// them. The test program links telk_jov_api.
struct FakeDevice : jov::Device {
    // The getters read the fields at each call, so a changed field shows at the next one.
    std::string instanceId;
    std::string product;
    std::string serial;
    jov::usb_id_t usbId{};
    jov::device_family_e family = jov::device_family_e::Unknown;
    jov::device_role_e role = jov::device_role_e::Headset;
    jov::device_capabilities_t capabilities;
    std::string endpointName;  // Of the capture endpoint. Empty for a device without audio.

    // A maker may throw or return nothing. Without one the device refuses as a real one does.
    std::function<std::unique_ptr<jov::CallControl>()> makeCallControl;
    // Without one the create method returns null, where the one for call control throws.
    std::function<std::unique_ptr<jov::Busylight>()> makeBusylight;

    std::string get_instance_id() const override { return instanceId; }
    std::string get_product() const override { return product; }
    std::string get_usb_serial() const override { return serial; }
    // This, the next two and get_usb_id read one field, so they cannot disagree.
    std::uint16_t get_vid() const override { return usbId.vid; }
    std::uint16_t get_pid() const override { return usbId.pid; }
    std::uint16_t get_bcd() const override { return usbId.bcd; }
    jov::usb_id_t get_usb_id() const override { return usbId; }
    // A single entry, made from the same fields as the getters above.
    std::list<jov::hardware_id_t> get_hardware_ids() const override { return {{usbId, {}, "", product, serial}}; }
    jov::device_family_e get_device_family() const override { return family; }
    jov::device_role_e get_device_role() const override { return role; }
    jov::device_capabilities_t get_device_capabilities() const override { return capabilities; }

    jov::result_e get_audio_endpoint_name(jov::audio_endpoint_e endpoint, std::string& name) override {
        // The name is overwritten in either case. With endpointName set to "Mic", Capture gives
        // "Mic" and Success; another endpoint gives an empty name and FeatureUnsupported, as
        // Capture does when the field is empty.
        name = endpoint == jov::audio_endpoint_e::Capture ? endpointName : "";
        return name.empty() ? jov::result_e::FeatureUnsupported : jov::result_e::Success;
    }

    // Tells only that a maker is set: creating can still throw or give null.
    bool supports_callcontrol() const override { return makeCallControl != nullptr; }
    std::unique_ptr<jov::CallControl> create_callcontrol_interface() override {
        // Calling an empty std::function would throw std::bad_function_call, so the refusal is
        // made here as a jov_exception.
        if (!makeCallControl) {
            throw jov::jov_exception(jov::result_e::DeviceIsInaccessible, "Could not find CallControl interface");
        }
        // The maker runs at each call, and what it returns belongs to the caller.
        return makeCallControl();
    }

    bool supports_busylight_interface() override { return makeBusylight != nullptr; }
    std::unique_ptr<jov::Busylight> create_busylight_interface() override {
        return makeBusylight ? makeBusylight() : nullptr;
    }

    // Nothing outside the device library asks for the rest.
    jov::result_e is_device_accessible() const override { return jov::result_e::Success; }
    jov::device_state_e get_device_state() const override { return jov::device_state_e::Normal; }
    jov::device_connection_e get_device_connection() const override { return jov::device_connection_e::USB; }
    jov::bdaddr_t get_bd_addr() const override { return {}; }
    jov::dect_addr_t get_dect_addr() const override { return {}; }
    std::list<jov::usage_t> get_hid_usages() const override { return {}; }
    std::string get_vendor() const override { return {}; }
    // Clears the id as well, so a caller's earlier value does not outlast the refusal.
    jov::result_e get_audio_endpoint_id(jov::audio_endpoint_e, std::string& id) override {
        id.clear();
        return jov::result_e::FeatureUnsupported;
    }
    bool can_enumerate_devices() const override { return false; }
    bool has_nested_devices() override { return false; }
    std::shared_ptr<jov::Device> get_parent_device() const override { return nullptr; }
    bool is_wirelessly_connected() const override { return false; }
    bool can_be_default_comm_device() const override { return false; }
    bool is_usb_device() const override { return true; }
    bool is_bt_device() const override { return false; }
    jov::device_status_e get_device_status() override { return jov::device_status_e::Unknown; }
    bool is_device_busy() override { return false; }
    // False here goes with the null from get_fwupdate_interface; settings and Bluetooth below pair
    // up the same way.
    bool supports_firmware_update() override { return false; }
    std::shared_ptr<jov::FirmwareUpdater> get_fwupdate_interface() override { return nullptr; }
    bool supports_settings() const override { return false; }
    std::unique_ptr<jov::DeviceSettings> create_settings_interface() override { return nullptr; }
    bool supports_bluetooth_interface() override { return false; }
    std::unique_ptr<jov::Bluetooth> create_bluetooth_interface() override { return nullptr; }
};

}  // namespace telk::test
