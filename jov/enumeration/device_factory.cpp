/*
 * Picks the class for a device from its USB vendor and product IDs, in two steps. The vendor is
 * compared first, and a foreign one gets the generic handler. Among the maker's own products, one
 * product ID leads to UlvDevice and the rest to CallControlDevice.
 */
#include "jov/enumeration/device_factory.h"

#include "jov/base/format_logger.h"
#include "jov/enumeration/call_control_device.h"
#include "jov/enumeration/unknown_usb_device.h"
#include "jov/tables/device_ids.h"
#include "jov/ulv/ulv_device.h"

namespace vorn::jov {
namespace {

class DeviceFactoryForEnumeratorImpl final : public DeviceFactoryForEnumerator {
public:
    // All three classes are USB devices, whatever the connection.
    std::shared_ptr<CDevice> create_device(const std::weak_ptr<EnumerationDeviceInterface>& enumerator,
                                           const hardware_id_t& id, device_connection_e /*connection*/) override {
        // Has to come before the product check, since product IDs are unique only within one
        // vendor. A foreign device that happens to share busylight_pid still gets the generic
        // class.
        if (id.usb_id.vid != device_ids::vendor_id) {
            format_logger.info(
                "Enum: device vendor is not supported by JOV, but matches application filter, use generic handler");
            return std::make_shared<PUnknownUsbDevice>(enumerator, id);
        }
        if (id.usb_id.pid == device_ids::busylight_pid) {
            return std::make_shared<UlvDevice>(enumerator, id);
        }
        format_logger.info("Enum: JOV generic call control handler is used for CallControl");
        // The fallback for every other product ID of this vendor, so a new product needs no entry
        // here to be enumerated.
        return std::make_shared<CallControlDevice>(enumerator, id);
    }
};

}  // namespace

std::unique_ptr<DeviceFactoryForEnumerator> DeviceFactoryForEnumerator::create_default_factory() {
    return std::make_unique<DeviceFactoryForEnumeratorImpl>();
}

}  // namespace vorn::jov
