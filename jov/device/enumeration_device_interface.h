#pragma once

#include <functional>
#include <memory>

#include "jov/base/hardware_id.h"
#include "jov/base/result.h"
#include "jov/device/enumerator_event.h"
#include "jov/seam/os_interface.h"

namespace vorn::jov {

class CDevice;

using interface_visitor_t = std::function<void(os_interface_t&)>;

// What a device asks of the enumerator that made it, from any thread. The device holds it weakly, and strongly only
// for the length of a call: the enumerator's destructor waits for that.
class EnumerationDeviceInterface {
public:
    virtual ~EnumerationDeviceInterface() = default;

    // Calls every listener on the calling thread. The events of tracking itself have no device.
    virtual void send_event(const enumerator_event_t& event, std::shared_ptr<CDevice> device) = 0;

    // Success when a nested device of that identity is wanted, DeviceUnsupported when not.
    virtual result_e apply_device_filter(const hardware_id_t& id) = 0;

    // Both act on the calling thread, and do nothing while nested enumeration is disabled.
    virtual void remove_nested_device(std::shared_ptr<CDevice> device) = 0;
    virtual void add_nested_device(std::shared_ptr<CDevice> device) = 0;

    // Has the tracking thread remove a device that did not come back from its reboot.
    virtual void check_and_cleanup_removed_device(std::shared_ptr<CDevice> device) = 0;

    // Visits the device's interfaces in the order of their arrival. The visitor runs under the lock that keeps them
    // alive, so it does not call the enumerator.
    virtual void for_each_interface_on_device(const CDevice& device, const interface_visitor_t& visitor) = 0;
};

}  // namespace vorn::jov
