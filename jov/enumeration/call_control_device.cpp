/*
 * Asks the base class for the capture endpoint's name until a lookup succeeds and then answers
 * from a cache, which query_details tries to fill ahead of other callers.
 */
#include "jov/enumeration/call_control_device.h"

#include "jov/base/format_logger.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {

result_e CallControlDevice::get_audio_endpoint_name(audio_endpoint_e endpoint, std::string& name) {
    if (endpoint != audio_endpoint_e::Capture) {
        return CDevice::get_audio_endpoint_name(endpoint, name);
    }

    telk::UniqueLock lock(cache_mutex_);
    if (!capture_name_.empty()) {
        name = capture_name_;
        return result_e::Success;
    }
    // Two threads may both get past this point and ask the base class; the later one to finish
    // overwrites the other's name.
    lock.unlock();

    const result_e result = CDevice::get_audio_endpoint_name(endpoint, name);
    // A failure is not cached, and an empty name counts as no name, so in both cases the next call
    // asks again.
    if (result == result_e::Success) {
        lock.lock();
        capture_name_ = name;
    }
    return result;
}

void CallControlDevice::query_details() {
    std::string name;
    if (const result_e result = get_audio_endpoint_name(audio_endpoint_e::Capture, name); result != result_e::Success) {
        format_logger.warning("CallControlDevice::query_details: Unable to cache the Capture audio endpoint name: {}",
                              result);
    }
}

}  // namespace vorn::jov
