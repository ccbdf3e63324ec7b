// A device's audio endpoints.

#include <utility>

#include "jov/base/format_logger.h"
#include "jov/device/cdevice.h"
#include "jov/tables/formatters.h"

namespace vorn::jov {
namespace {

constexpr std::chrono::seconds kEndpointTimeout{5};
constexpr std::chrono::milliseconds kEndpointPollInterval{100};

}  // namespace

result_e CDevice::get_audio_endpoint_name(audio_endpoint_e endpoint, std::string& name) {
    name.clear();
    return wait_for_endpoint(
        endpoint, [&](AudioDevice& audio, audio_endpoint_e type) { return audio.get_endpoint_name(type, name); });
}

result_e CDevice::get_audio_endpoint_id(audio_endpoint_e endpoint, std::string& id) {
    id.clear();
    return wait_for_endpoint(
        endpoint, [&](AudioDevice& audio, audio_endpoint_e type) { return audio.get_endpoint_id(type, id); });
}

void CDevice::on_adding_audio_endpoint(const std::string& endpoint) {
    const auto audio_device = get_audio_device();
    if (!audio_device) {
        format_logger.info(
            "CDevice::on_adding_audio_endpoint: interface '{}' is an audio_endpoint_interface_t but no audio devices are found",
            endpoint);
        return;
    }

    const auto forward_event = [target = weak_from_this(), product = get_product()](const enumerator_event_t& event) {
        if (const auto device = target.lock()) {
            device->post_audio_event(event);
        } else {
            format_logger.critical("CDevice: device '{}' not present to process audio event", product);
        }
    };
    const result_e result = audio_device->add_endpoint(endpoint, forward_event);
    if (result == result_e::Success) {
        format_logger.info("CDevice::on_adding_audio_endpoint: audio endpoint '{}' successfully added", endpoint);
    } else {
        format_logger.error("CDevice::on_adding_audio_endpoint: failed to add audio endpoint, res={}", result);
    }
}

void CDevice::on_removing_audio_endpoint(const std::string& endpoint) {
    if (const auto audio_device = get_audio_device()) {
        audio_device->remove_endpoint(endpoint);
    }
}

std::shared_ptr<AudioDevice> CDevice::get_audio_device() const {
    const telk::MutexLock lock(services_mutex_);
    return audio_device_;
}

void CDevice::set_audio_device(std::shared_ptr<AudioDevice> audio_device) {
    const telk::MutexLock lock(services_mutex_);
    audio_device_.swap(audio_device);  // The previous one goes after the lock.
}

result_e CDevice::wait_for_endpoint(audio_endpoint_e type,
                                    const std::function<result_e(AudioDevice&, audio_endpoint_e)>& getter) const {
    const auto deadline = std::chrono::steady_clock::now() + kEndpointTimeout;
    while (const auto audio_device = get_audio_device()) {
        const result_e result = getter(*audio_device, type);
        if (result != result_e::EndpointNotFound || is_stopping()) {
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            format_logger.debug("CDevice::wait_for_endpoint: Timeout waiting for audio endpoint of type '{}'", type);
            return result;
        }
        format_logger.debug("CDevice::wait_for_endpoint: Waiting for audio endpoint name");
        sleep_unless_stopping(kEndpointPollInterval);
    }
    format_logger.debug("CDevice::wait_for_endpoint: Device does not support audio");
    return result_e::FeatureUnsupported;
}

}  // namespace vorn::jov
