#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "jov/api/device.h"
#include "jov/api/device_filter.h"
#include "jov/api/device_listener.h"

namespace vorn::jov {

// The way into the device library: finds devices and tells its listeners about them.
//
// The host owns it. Any thread may add and remove listeners; scanning, starting, stopping and sync() are for one thread
// at a time, and no operation may be called from a listener. To end in order, call stop_device_tracking() and sync()
// before letting go of it.
//
// An enumerator takes one filter in its life: once enumerate() or start_device_tracking() was given one, both throw
// jov_exception with EnumerationAlreadyStarted. An empty pointer lets every device pass and does not count.
class DeviceEnumerator {
public:
    struct configuration_t {
        std::uint32_t nested_enumeration_disabled;  // Any value but 0 hides the devices behind dongles and bases.
    };

    static constexpr configuration_t default_configuration{};

    // The enumerator for this operating system, which the platform layer defines. Throws jov_exception when the
    // system's device services cannot be reached.
    static std::shared_ptr<DeviceEnumerator> create_platform_enumerator(const configuration_t& configuration);

    virtual ~DeviceEnumerator() = default;

    // Listeners hear each event in the order in which they were added; one added twice hears it twice.
    virtual void add_listener(std::shared_ptr<DeviceListener> listener) = 0;

    // Both wait for an event that is being delivered, so a removed listener is not called afterwards.
    virtual void remove_listener(std::shared_ptr<DeviceListener> listener) = 0;
    virtual void remove_all_listeners() = 0;

    // Scans once, on the calling thread, and returns the devices that pass the filter.
    virtual std::list<std::shared_ptr<Device>> enumerate(std::shared_ptr<DeviceFilter> filter) = 0;

    // Reports the devices that pass the filter as they come and go, those already present first. Throws
    // std::logic_error while tracking runs.
    virtual void start_device_tracking(std::shared_ptr<DeviceFilter> filter) = 0;

    // Returns when the listeners have heard tracking_stopped(). The devices stay, and none is reported removed.
    virtual void stop_device_tracking() = 0;

    // Shuts every device down. The listeners hear device_removed() for each, on the calling thread.
    virtual void sync() = 0;
};

}  // namespace vorn::jov
