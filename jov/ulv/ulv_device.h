#pragma once

#include <memory>

#include "jov/device/plain_usb_device.h"
#include "jov/ulv/protocol.h"
#include "util/Mutex.h"

namespace vorn::jov {

// The device object of a busylight. It opens its raw interface at first use, and again after losing it.
class UlvDevice : public PlainUsbDevice {
public:
    static constexpr usage_t ulv_io_usage = kBusylightUsage;

    UlvDevice(std::weak_ptr<EnumerationDeviceInterface> enumerator, const hardware_id_t& id);

    device_capabilities_t get_device_capabilities() const override { return {}; }
    bool supports_callcontrol() const override { return false; }
    bool supports_busylight_interface() override { return true; }
    std::unique_ptr<Busylight> create_busylight_interface() override;

    void invalidate_io_interfaces() override;
    void query_details() override;
    void cancel_tasks() override;

    // Throws jov_exception when the interface cannot be found or opened.
    std::shared_ptr<ulv::Protocol> get_protocol();
    virtual std::unique_ptr<RawDeviceIO> create_io_interface() { return create_raw_interface_by_usage(ulv_io_usage); }

    result_e show_leds(const ulv::LedLights::Request& request) { return get_protocol()->show_leds(request); }
    result_e ringvolume(const ulv::SetVolume::Request& request) { return get_protocol()->ringvolume(request); }
    result_e play_ringtone(const ulv::PlayRingtone::Request& request) { return get_protocol()->play_ringtone(request); }

private:
    void query_serial(ulv::Protocol& protocol);
    void query_firmware_version(ulv::Protocol& protocol);
    void begin_query(std::shared_ptr<ulv::Protocol> protocol);
    void end_query(const std::shared_ptr<ulv::Protocol>& protocol);
    void throw_if_stopping() const;

    std::shared_ptr<ulv::Protocol> protocol_ GUARDED_BY(io_mutex_);

    // The protocol that query_details() is using, until cancel_tasks() takes it. It has a lock of its own because the
    // I/O mutex may be held for the whole of a look-up.
    telk::Mutex query_mutex_;
    std::shared_ptr<ulv::Protocol> queried_protocol_ GUARDED_BY(query_mutex_);
};

}  // namespace vorn::jov
