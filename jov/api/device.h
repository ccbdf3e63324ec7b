#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "jov/api/busylight.h"
#include "jov/api/call_control.h"
#include "jov/api/device_details.h"
#include "jov/base/hardware_id.h"
#include "jov/base/result.h"
#include "jov/base/wireless_address.h"
#include "jov/tables/audio_enums.h"
#include "jov/tables/device_enums.h"

namespace vorn::jov {

// Three services that a device class may offer, and that none of this library does.

class FirmwareUpdater {
public:
    virtual ~FirmwareUpdater() = default;

    // Returns when no update is under way. The device waits for that before it reports its removal.
    virtual void sync() = 0;
};

class DeviceSettings {
public:
    virtual ~DeviceSettings() = default;
};

class Bluetooth {
public:
    virtual ~Bluetooth() = default;
};

// One physical device: a headset, a dongle, a speakerphone, a busylight.
//
// The enumerator shares it with its listeners, who may keep it beyond its removal and beyond the enumerator; it goes on
// answering who it was. Any thread may call it.
class Device {
public:
    virtual ~Device() = default;

    // Success when the device's state lets it be used, else the code that says why not.
    virtual result_e is_device_accessible() const = 0;
    virtual device_state_e get_device_state() const = 0;
    virtual device_connection_e get_device_connection() const = 0;

    // Which protocol the device speaks. Busylights are of the family Ulv.
    virtual device_family_e get_device_family() const = 0;

    // The USB vendor id, product id and release number, one by one and together.
    virtual std::uint16_t get_vid() const = 0;
    virtual std::uint16_t get_pid() const = 0;
    virtual std::uint16_t get_bcd() const = 0;
    virtual usb_id_t get_usb_id() const = 0;

    // All zero for a device without such an address.
    virtual bdaddr_t get_bd_addr() const = 0;
    virtual dect_addr_t get_dect_addr() const = 0;

    // The usages of all the HID interfaces that the device has at the moment, duplicates included.
    virtual std::list<usage_t> get_hid_usages() const = 0;

    // The texts as the operating system reports them. Each may be empty.
    virtual std::string get_vendor() const = 0;
    virtual std::string get_product() const = 0;
    virtual std::string get_usb_serial() const = 0;

    // Each waits up to five seconds for the endpoint to appear, and then answers EndpointNotFound. A device without
    // audio answers FeatureUnsupported at once. A failure leaves the text empty.
    virtual result_e get_audio_endpoint_name(audio_endpoint_e endpoint, std::string& name) = 0;
    virtual result_e get_audio_endpoint_id(audio_endpoint_e endpoint, std::string& id) = 0;

    // Names the device alike in every process, by its connection, product and serial number: "usb\Headset_40#A1B2C3".
    // That of a nested device begins with its parent's.
    virtual std::string get_instance_id() const = 0;

    virtual std::list<hardware_id_t> get_hardware_ids() const = 0;

    // Whether other devices can be found behind this one, as behind a dongle, and whether any are.
    virtual bool can_enumerate_devices() const = 0;
    virtual bool has_nested_devices() = 0;

    // Empty for a device that is not nested, and once the parent is gone.
    virtual std::shared_ptr<Device> get_parent_device() const = 0;

    // True for every connection but USB.
    virtual bool is_wirelessly_connected() const = 0;

    // Whether the device presents itself to the system as a telephony headset.
    virtual bool can_be_default_comm_device() const = 0;

    virtual device_capabilities_t get_device_capabilities() const = 0;

    // Unknown for a product that the library does not know.
    virtual device_role_e get_device_role() const = 0;

    virtual bool is_usb_device() const = 0;

    // True for Bluetooth of any kind, also through a dongle.
    virtual bool is_bt_device() const = 0;

    // What the device is doing. It is busy with any status beyond Idle.
    virtual device_status_e get_device_status() = 0;
    virtual bool is_device_busy() = 0;

    // The pointer is empty without support.
    virtual bool supports_firmware_update() = 0;
    virtual std::shared_ptr<FirmwareUpdater> get_fwupdate_interface() = 0;

    // The pointer is empty without support.
    virtual bool supports_settings() const = 0;
    virtual std::unique_ptr<DeviceSettings> create_settings_interface() = 0;

    // Judges by the device's identity alone, and opens nothing.
    virtual bool supports_callcontrol() const = 0;

    // Opens a new channel, and waits some three seconds for the HID interface if need be. Throws jov_exception with
    // DeviceUnsupported for a device whose reports are not understood, and with DeviceIsInaccessible when the interface
    // cannot be found or opened.
    virtual std::unique_ptr<CallControl> create_callcontrol_interface() = 0;

    // The pointer is empty without support.
    virtual bool supports_bluetooth_interface() = 0;
    virtual std::unique_ptr<Bluetooth> create_bluetooth_interface() = 0;

    // The pointer is empty without support. Each call makes a new object for the same light, or throws jov_exception.
    virtual bool supports_busylight_interface() = 0;
    virtual std::unique_ptr<Busylight> create_busylight_interface() = 0;
};

}  // namespace vorn::jov
