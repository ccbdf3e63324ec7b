#pragma once

#include <functional>
#include <string>

#include "jov/base/result.h"
#include "jov/device/enumerator_event.h"
#include "jov/tables/audio_enums.h"

namespace vorn::jov {

// The audio side of a device, for a device class that has one. The device shares it and calls it from any thread.
class AudioDevice {
public:
    // May be called from any thread, also after the device is gone.
    using event_callback_t = std::function<void(const enumerator_event_t&)>;

    virtual ~AudioDevice() = default;

    virtual void stop() = 0;

    // The endpoint is the text of audio_endpoint_interface_t::get_endpoint().
    virtual result_e add_endpoint(const std::string& endpoint, event_callback_t callback) = 0;
    virtual void remove_endpoint(const std::string& endpoint) = 0;

    // Both answer EndpointNotFound while no endpoint of that type has been added. Only success writes the text.
    virtual result_e get_endpoint_name(audio_endpoint_e type, std::string& name) = 0;
    virtual result_e get_endpoint_id(audio_endpoint_e type, std::string& id) = 0;
};

}  // namespace vorn::jov
