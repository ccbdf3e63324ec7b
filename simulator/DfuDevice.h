#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulator/Description.h"
#include "simulator/Recorder.h"

namespace simulator {

struct DfuDeviceOptions {
    std::string serial;  // Made up when empty.
    std::uint16_t productId = 0x9000;
    std::uint16_t vendorId = kVendorId;
    std::string product = "Simulated Recovery Device";
    std::uint32_t location = 0;  // One of its own when 0.
    bool configured = true;      // Otherwise the host has to choose the configuration.
};

// A USB device in firmware-upgrade mode, plugged in from its construction to its destruction. It takes blocks of
// firmware and tells its status. Any thread may call it.
class DfuDevice {
public:
    explicit DfuDevice(const DfuDeviceOptions& options = {});

    void Plug() { m_connection.Plug(); }
    void Unplug() { m_connection.Unplug(); }

    std::vector<Bytes> TakeBlocks() { return m_blocks.Take(); }

private:
    telk::standin::DeviceDescription Description(const DfuDeviceOptions& options);
    IOReturn Serve(const telk::standin::SetupPacket& setup, Bytes& data);

    Recorder<Bytes> m_blocks;

    telk::standin::Connection m_connection;  // Last, because its handlers use the other members.
};

}  // namespace simulator
