#pragma once

#include <utility>

#include "jov/ulv/request_response.h"
#include "jov/ulv/requests.h"
#include "jov/ulv/responses.h"

namespace vorn::jov::ulv {

// Pairs a request, of which it holds a copy, with the reply that answers it.
template <typename RequestType, typename ResponseType>
class Command final : public UlvRequestResponse {
public:
    using Request = RequestType;
    using Response = ResponseType;

    Command() = default;
    explicit Command(Request request) : request_(std::move(request)) {}

    const Request& getRequest() const override { return request_; }

private:
    Request request_;
};

using DeviceInfo = Command<DeviceInfoRequest, DeviceInfoResponse>;
using LedLights = Command<LedLightsRequest, LedLightsResponse>;
using PlayRingtone = Command<PlayRingtoneRequest, PlayRingtoneResponse>;
using SetVolume = Command<SetVolumeRequest, SetVolumeResponse>;
using TransmitData = Command<TransmitDataRequest, TransmitDataResponse>;
using Checksum = Command<ChecksumRequest, ChecksumResponse>;
using UpgradeFirmware = Command<UpgradeFirmwareRequest, UpgradeFirmwareResponse>;

}  // namespace vorn::jov::ulv
