#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "simulator/Description.h"
#include "simulator/Recorder.h"
#include "util/Mutex.h"

namespace simulator {

// One control of the USB Video Class, as its bytes on the wire. Its length is that of its current value, and a request
// for an empty attribute stalls.
struct CameraControl {
    Bytes current;
    Bytes minimum;
    Bytes maximum;
    Bytes step;
    Bytes initial;
    std::uint8_t info = 0x03;  // Can be read and written.
};

struct CameraOptions {
    std::string serial;  // Made up when empty.
    std::uint16_t productId = 0x7100;
    std::uint16_t vendorId = kVendorId;
    std::string product = "Simulated Camera";
    std::uint32_t location = 0;  // One of its own when 0.
};

// A USB camera whose video-control interface is number 1, plugged in from its construction to its destruction. It
// starts with brightness, white balance, zoom, pan and tilt. Any thread may call it.
class Camera {
public:
    explicit Camera(const CameraOptions& options = {});

    void Plug() { m_connection.Plug(); }
    void Unplug() { m_connection.Unplug(); }

    void SetControl(std::uint8_t entity, std::uint8_t selector, CameraControl control);

    // The class requests so far: the eight bytes of each setup packet, followed by the data that the host sent.
    std::vector<Bytes> TakeRequests() { return m_requests.Take(); }

private:
    IOReturn Serve(const telk::standin::SetupPacket& setup, Bytes& data);

    Recorder<Bytes> m_requests;

    telk::Mutex m_mutex;
    std::map<std::pair<int, int>, CameraControl> m_controls GUARDED_BY(m_mutex);  // By entity and selector.

    telk::standin::Connection m_connection;  // Last, because its handlers use the other members.
};

}  // namespace simulator
