#pragma once

#include <string>

#include "jov/device/plain_usb_device.h"
#include "util/Mutex.h"

namespace vorn::jov {

// One of the maker's headsets, dongles or speakerphones. It remembers the name of its capture endpoint, by which the
// user knows it.
class CallControlDevice : public PlainUsbDevice {
public:
    using PlainUsbDevice::PlainUsbDevice;

    result_e get_audio_endpoint_name(audio_endpoint_e endpoint, std::string& name) override;
    void query_details() override;

private:
    telk::Mutex cache_mutex_;  // Not held while the endpoint is waited for.
    std::string capture_name_ GUARDED_BY(cache_mutex_);
};

}  // namespace vorn::jov
