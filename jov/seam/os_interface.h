#pragma once

#include <list>
#include <memory>
#include <string>

#include "jov/base/exception.h"
#include "jov/base/hardware_id.h"
#include "jov/seam/device_io.h"
#include "jov/seam/usb_io.h"
#include "jov/seam/video_settings.h"

namespace vorn::jov {

// One interface of a physical device, as the operating system reports it.
//
// An OS enumerator builds it and hands it to its listener, which owns it from then on; any thread may call it. What
// can be done with it depends on which of the capabilities below its class also derives from.
class os_interface_t {
public:
    virtual ~os_interface_t() = default;

    // The identity by which the interface is filtered and its device class chosen. A platform may ask the system anew.
    virtual const hardware_id_t& query_hardware_id() = 0;

    // The identity as it was last read.
    virtual const hardware_id_t& get_hardware_id() const = 0;

    // A name for log lines.
    virtual std::string get_name() const = 0;

    // Unique among the interfaces present. The interface's removal is reported under this id.
    virtual std::string get_id() const = 0;

    virtual bool belongs_to_same_device(const os_interface_t& other) const = 0;

    // A device counts as present for as long as it has a monitored interface.
    virtual bool is_monitored() const = 0;

    template <typename Capability>
    bool is() const {
        return dynamic_cast<const Capability*>(this) != nullptr;
    }

    // This object as one of its capabilities. Throws jov_exception with InvalidParameter for one that it lacks.
    template <typename Capability>
    Capability& as() {
        return require(dynamic_cast<Capability*>(this));
    }

    template <typename Capability>
    const Capability& as() const {
        return require(dynamic_cast<const Capability*>(this));
    }

private:
    template <typename Capability>
    static Capability& require(Capability* capability) {
        if (capability == nullptr) {
            throw jov_exception(result_e::InvalidParameter, "Object does not implement requested interface");
        }
        return *capability;
    }
};

// The capabilities. Each create operation opens the interface anew, or throws jov_exception; what it returns belongs
// to the caller and may outlive the interface object.

class hid_interface_t {
public:
    virtual ~hid_interface_t() = default;

    // In the order in which the system reports them.
    virtual std::list<usage_t> get_usages() const = 0;

    virtual std::unique_ptr<HIDDeviceIO> create_hid_io() = 0;
};

class raw_interface_t {
public:
    virtual ~raw_interface_t() = default;

    virtual std::unique_ptr<RawDeviceIO> create_raw_io() = 0;
};

// A USB device with a firmware-upgrade interface.
class legacy_dfu_interface_t {
public:
    virtual ~legacy_dfu_interface_t() = default;

    virtual std::unique_ptr<USBIO> create_io() = 0;
};

// A USB device with a video-control interface.
class video_interface_t {
public:
    virtual ~video_interface_t() = default;

    virtual std::unique_ptr<IVideoSettings> create_settings() = 0;
};

// A serial port.
class com_interface_t {
public:
    virtual ~com_interface_t() = default;

    virtual std::unique_ptr<RawDeviceIO> create_com_io(unsigned long baud_rate) = 0;
};

// Marks an interface that is reached over Bluetooth and not over USB.
class bt_interface_t {
public:
    virtual ~bt_interface_t() = default;
};

class audio_endpoint_interface_t {
public:
    virtual ~audio_endpoint_interface_t() = default;

    // The text by which the system's audio service knows the endpoint.
    virtual std::string get_endpoint() const = 0;
};

// An interface that stands for a nested enumerator, and goes when that enumerator goes.
class enumerator_interface_t {
public:
    virtual ~enumerator_interface_t() = default;

    virtual std::string get_enumerator_name() const = 0;
};

}  // namespace vorn::jov
