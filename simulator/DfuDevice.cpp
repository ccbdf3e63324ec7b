/*
 * Simulates the device side of a firmware download over USB control requests. Serve records each
 * block, and derives the state it reports from the last one recorded, so there is no separate
 * state to keep in step.
 */
#include "simulator/DfuDevice.h"

#include <algorithm>

#include <IOKit/usb/IOUSBLib.h>

namespace simulator {
namespace {

constexpr InterfaceClass kDfuClass{0xFE, 0x01};

constexpr std::uint8_t kDownload = 1;
constexpr std::uint8_t kGetStatus = 3;

constexpr std::uint8_t kIdle = 2;
constexpr std::uint8_t kDownloadIdle = 5;

}  // namespace

DfuDevice::DfuDevice(const DfuDeviceOptions& options) : m_connection(Description(options)) {
    Plug();
}

telk::standin::DeviceDescription DfuDevice::Description(const DfuDeviceOptions& options) {
    auto device = DescribeUsbDevice(
        Complete({options.vendorId, options.productId, options.product, options.serial, options.location}), {kDfuClass},
        [this](const auto& setup, Bytes& data) { return Serve(setup, data); });
    // 1 is the configuration value in the descriptor from DescribeUsbDevice, and 0 means that none
    // is chosen yet.
    device.usb->configuration = options.configured ? 1 : 0;
    return device;
}

IOReturn DfuDevice::Serve(const telk::standin::SetupPacket& setup, Bytes& data) {
    if (setup.requestType == 0x21 && setup.request == kDownload) {
        // The empty block is recorded too, since the next status depends on it.
        m_blocks.Add(data);
        return kIOReturnSuccess;
    }
    if (setup.requestType == 0xA1 && setup.request == kGetStatus) {
        // An empty block ends a download.
        const bool downloading = !m_blocks.Last().value_or(Bytes()).empty();
        // The fifth byte is the state: 5 after a block with content, 2 after an empty one or
        // before the first. Taking the blocks doesn't change it, because the recorder keeps its
        // last item.
        data = {0, 0, 0, 0, downloading ? kDownloadIdle : kIdle, 0};
        data.resize(std::min<std::size_t>(data.size(), setup.length));
        return kIOReturnSuccess;
    }
    return kIOUSBPipeStalled;
}

}  // namespace simulator
