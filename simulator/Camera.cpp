/*
 * Plays the control side of a USB camera from a table of controls, keyed by entity and selector.
 * The constructor fills the table and then plugs the camera in; from then on Serve records each
 * control request, looks up its control and either stores the new value or returns the attribute
 * asked for. What it cannot answer stalls. SetControl and Serve share the table under m_mutex.
 */
#include "simulator/Camera.h"

#include <algorithm>

#include <IOKit/usb/IOUSBLib.h>

namespace simulator {
namespace {

constexpr InterfaceClass kAudioControlClass{0x01, 0x01};
constexpr InterfaceClass kVideoControlClass{0x0E, 0x01};
constexpr InterfaceClass kVideoStreamingClass{0x0E, 0x02};
constexpr int kVideoControlNumber = 1;

constexpr std::uint8_t kCameraTerminal = 1;
constexpr std::uint8_t kProcessingUnit = 3;

// The names after kGetCur count up from it, from 0x82 for kGetMin to 0x87 for kGetDef, so their
// order matters.
enum Request : std::uint8_t { kSetCur = 0x01, kGetCur = 0x81, kGetMin, kGetMax, kGetRes, kGetLen, kGetInfo, kGetDef };

// One little-endian number of that size for each value.
Bytes Numbers(int size, std::initializer_list<std::int32_t> values) {
    Bytes bytes;
    for (const std::int32_t value : values) {
        for (int i = 0; i < size; ++i) {
            // The lowest byte goes first and negative numbers keep their two's complement: with
            // size 2, 2800 becomes F0 0A and -64 becomes C0 FF.
            bytes.push_back(static_cast<std::uint8_t>(value >> 8 * i));
        }
    }
    return bytes;
}

CameraControl WordControl(std::int32_t minimum, std::int32_t maximum, std::int32_t step, std::int32_t initial) {
    return {Numbers(2, {initial}), Numbers(2, {minimum}), Numbers(2, {maximum}), Numbers(2, {step}),
            Numbers(2, {initial})};
}

Bytes Attribute(const CameraControl& control, std::uint8_t request) {
    switch (request) {
        case kGetCur:
            return control.current;
        case kGetMin:
            return control.minimum;
        case kGetMax:
            return control.maximum;
        case kGetRes:
            return control.step;
        case kGetLen:
            // The length is itself sent as a two-byte number, whatever the size of the control.
            return Numbers(2, {static_cast<std::int32_t>(control.current.size())});
        case kGetInfo:
            return {control.info};
        case kGetDef:
            return control.initial;
        default:
            return {};
    }
}

}  // namespace

Camera::Camera(const CameraOptions& options)
    : m_connection(DescribeUsbDevice(
          Complete({options.vendorId, options.productId, options.product, options.serial, options.location}),
          {kAudioControlClass, kVideoControlClass, kVideoStreamingClass},
          [this](const auto& setup, Bytes& data) { return Serve(setup, data); })) {
    SetControl(kProcessingUnit, 0x02, WordControl(-64, 64, 1, 0));          // Brightness.
    SetControl(kProcessingUnit, 0x0A, WordControl(2800, 6500, 100, 4000));  // White balance, in kelvins.
    // Minimum, maximum and step stay empty, so requests for them stall.
    SetControl(kProcessingUnit, 0x0B, {.current = {1}, .initial = {1}});    // Automatic white balance.
    SetControl(kCameraTerminal, 0x0B, WordControl(100, 400, 10, 100));      // Zoom.
    // Pan and tilt, in arc seconds.
    SetControl(kCameraTerminal, 0x0D,
               {Numbers(4, {0, 0}), Numbers(4, {-648000, -324000}), Numbers(4, {648000, 324000}),
                Numbers(4, {3600, 7200}), Numbers(4, {0, 0})});
    // Direction and speed of pan, and of tilt.
    SetControl(kCameraTerminal, 0x0E, {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 10, 0, 6}, {0, 1, 0, 2}, {0, 1, 0, 1}});
    // Plugged in only now, so that no host meets a camera with part of its controls.
    Plug();
}

// Adds the control or replaces the one at that place, its current value included.
void Camera::SetControl(std::uint8_t entity, std::uint8_t selector, CameraControl control) {
    const telk::MutexLock lock(m_mutex);
    m_controls[{entity, selector}] = std::move(control);
}

IOReturn Camera::Serve(const telk::standin::SetupPacket& setup, Bytes& data) {
    const bool writes = setup.request == kSetCur;
    // Rebuilds the setup packet as on the wire: type 0x21 and request 0x01 combine to 0x0121,
    // which is written as 21 01. It is recorded before the checks, so stalled requests are kept
    // too.
    Bytes request = Numbers(2, {setup.requestType | setup.request << 8, setup.value, setup.index, setup.length});
    if (writes) {
        request.insert(request.end(), data.begin(), data.end());
    }
    m_requests.Add(request);

    const telk::MutexLock lock(m_mutex);
    // The high byte of the index is the entity and its low byte the interface; the high byte of
    // the value is the selector. Index 0x0301 with value 0x0200 finds the brightness.
    const auto found = m_controls.find({setup.index >> 8, setup.value >> 8});
    // 0x21 marks a class request to an interface that sends data, 0xA1 one that fetches it.
    // Anything but kSetCur is taken as a fetch.
    if (setup.requestType != (writes ? 0x21 : 0xA1) || (setup.index & 0xFF) != kVideoControlNumber ||
        found == m_controls.end()) {
        return kIOUSBPipeStalled;
    }
    CameraControl& control = found->second;
    if (writes) {
        // A write of another length would change the size of the control, so it stalls and the old
        // value stays.
        if (data.size() != control.current.size()) {
            return kIOUSBPipeStalled;
        }
        control.current = data;
        return kIOReturnSuccess;
    }
    data = Attribute(control, setup.request);
    // The host gets no more than it asked for: a two-byte value is cut to its low byte for length
    // 1, and length 0 leaves nothing and stalls.
    data.resize(std::min<std::size_t>(data.size(), setup.length));
    return data.empty() ? kIOUSBPipeStalled : kIOReturnSuccess;
}

}  // namespace simulator
