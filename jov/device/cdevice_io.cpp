// How a device finds and opens its interfaces.

#include <algorithm>

#include "jov/base/exception.h"
#include "jov/base/retry.h"
#include "jov/device/cdevice.h"

namespace vorn::jov {
namespace {

// The system reports the interfaces of a device one by one, some of them well after the first.
constexpr int kLookUpRetries = 30;
constexpr std::chrono::milliseconds kLookUpDelay{100};

bool contains(const std::list<usage_t>& usages, const usage_t& usage) {
    return std::find(usages.begin(), usages.end(), usage) != usages.end();
}

}  // namespace

void CDevice::for_each_interface(const interface_visitor_t& visitor) const {
    if (const auto enumerator = get_shared_enumerator()) {
        enumerator->for_each_interface_on_device(*this, visitor);
    }
}

void CDevice::look_up_interface(const interface_opener_t& open, const std::string& failure) const {
    const auto attempt = [&] {
        bool opened = false;
        for_each_interface([&](os_interface_t& os_interface) { opened = opened || open(os_interface); });
        return opened;
    };
    const bool found =
        Retry(attempt)
            .description("I/O interface is not yet there")
            .retries(kLookUpRetries)
            .delay(kLookUpDelay)
            .sleep_with([this](std::chrono::milliseconds delay) { sleep_unless_stopping(delay); })
            .retry_when([this](bool opened) { return !opened && !is_stopping() && !enumerator_.expired(); })
            .run();
    if (!found) {
        throw jov_exception(result_e::DeviceIsInaccessible, failure);
    }
}

// The first object that create(interface, capability) returns for an interface with the capability.
template <typename Capability, typename Create>
auto CDevice::open_first(Create create, const std::string& failure) const {
    std::invoke_result_t<Create, os_interface_t&, Capability&> io;
    look_up_interface(
        [&](os_interface_t& os_interface) {
            if (os_interface.is<Capability>()) {
                io = create(os_interface, os_interface.as<Capability>());
            }
            return io != nullptr;
        },
        failure);
    return io;
}

std::unique_ptr<RawDeviceIO> CDevice::create_raw_interface_by_usage(const usage_t& usage) {
    return open_first<raw_interface_t>(
        [&](os_interface_t& os_interface, raw_interface_t& raw) {
            return contains(os_interface.query_hardware_id().usages, usage) ? raw.create_raw_io() : nullptr;
        },
        fmt::format("Could not find RAW I/O interface matching usage page {}", usage.to_string()));
}

std::unique_ptr<HIDDeviceIO> CDevice::create_hid_interface_by_usage(const usage_t& usage) {
    return open_first<hid_interface_t>(
        [&](os_interface_t&, hid_interface_t& hid) {
            return contains(hid.get_usages(), usage) ? hid.create_hid_io() : nullptr;
        },
        fmt::format("Could not find HID I/O interface matching usage page {}", usage.to_string()));
}

std::unique_ptr<USBIO> CDevice::create_dfu_interface() {
    return open_first<legacy_dfu_interface_t>(
        [](os_interface_t&, legacy_dfu_interface_t& dfu) { return dfu.create_io(); },
        "Could not find DFU I/O interface");
}

std::unique_ptr<RawDeviceIO> CDevice::create_com_port_interface(unsigned long baud_rate) {
    return open_first<com_interface_t>(
        [&](os_interface_t&, com_interface_t& port) { return port.create_com_io(baud_rate); },
        "Could not find COM I/O interface");
}

std::unique_ptr<IVideoSettings> CDevice::create_video_settings_interface() {
    return open_first<video_interface_t>(
        [](os_interface_t&, video_interface_t& video) { return video.create_settings(); },
        "Could not find Video I/O interface or create Video Settings interface");
}

}  // namespace vorn::jov
