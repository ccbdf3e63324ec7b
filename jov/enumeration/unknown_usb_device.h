#pragma once

#include "jov/device/plain_usb_device.h"

namespace vorn::jov {

// A device of another vendor that the application's filter asked for. All that is known of it comes from the system.
class PUnknownUsbDevice final : public PlainUsbDevice {
public:
    using PlainUsbDevice::PlainUsbDevice;

    void query_details() override {}
};

}  // namespace vorn::jov
