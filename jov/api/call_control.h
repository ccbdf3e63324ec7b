#pragma once

#include <chrono>
#include <cstdint>

#include "jov/base/result.h"

namespace vorn::jov {

// The channel that carries a headset's call state one way and its buttons the other, a byte at a time. What the bits
// mean is up to its user.
//
// It belongs to whoever opened it and may outlive its device; transfers then answer DeviceRemoved. One thread may
// receive while another sends, and any thread may cancel. No call may be in progress when it is destroyed.
class CallControl {
public:
    struct Output {
        std::uint8_t bits = 0;
    };

    struct Input {
        std::uint8_t bits = 0;
    };

    // As a time-out, waits without limit.
    static constexpr std::chrono::milliseconds kNoTimeout{0};

    virtual ~CallControl() = default;

    virtual result_e send(const Output& output, const std::chrono::milliseconds& timeout) = 0;

    // Waits for the next button report, or answers IoTimedOut. Only success writes the input.
    virtual result_e receive(Input& input, const std::chrono::milliseconds& timeout) = 0;

    // Makes a waiting receive() and every later transfer answer IoAborted, or DeviceRemoved when the device is gone.
    virtual result_e cancel_io() = 0;
};

}  // namespace vorn::jov
