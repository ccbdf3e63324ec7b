#pragma once

#include <memory>

#include "jov/api/busylight.h"

namespace vorn::jov {

class UlvDevice;

// Translates a busylight state into the three requests that show it. It keeps nothing between calls.
class CBusylight final : public Busylight {
public:
    explicit CBusylight(std::shared_ptr<UlvDevice> device);

    result_e set_all(const busylight_state_t& state) override;

private:
    const std::shared_ptr<UlvDevice> device_;
};

}  // namespace vorn::jov
