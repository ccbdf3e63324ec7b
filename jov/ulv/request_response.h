#pragma once

#include <chrono>

#include "jov/base/result.h"
#include "jov/seam/device_io.h"
#include "jov/ulv/binary_stream.h"
#include "jov/ulv/values.h"
#include "util/Mutex.h"

namespace vorn::jov::ulv {

// One command and its exchange with the device. Any thread may call it; the exchanges of one object run one at a time.
// When the device goes between request and reply, the operations throw jov_exception with DeviceRemoved.
class UlvRequestResponse {
public:
    class Request {
    public:
        virtual ~Request() = default;

        // Writes the request into the stream.
        virtual void operator<<(BinaryOStream& stream) const = 0;
    };

    class Response {
    public:
        virtual ~Response() = default;

        // Reads a reply from the stream. Throws ulv_request_exception for one that is bad or reports a failure.
        virtual void operator>>(BinaryIStream& stream) = 0;

        ReportHeader header;
    };

    virtual ~UlvRequestResponse() = default;

    virtual const Request& getRequest() const = 0;

    // The whole exchange. With flush, it drops the reports that are waiting, up to a bound for a device that never
    // stops sending, and then skips replies to other commands; without, the next report has to be the reply.
    result_e send_command(RawDeviceIO& io, Response& response, bool flush);

    // Its three steps.
    static result_e flush_input_buffer(RawDeviceIO& io);
    result_e send_request(RawDeviceIO& io) const;
    static result_e receive_response(RawDeviceIO& io, Response& response, std::chrono::milliseconds timeout);

private:
    result_e exchange(RawDeviceIO& io, Response& response, int receive_limit) const;

    telk::Mutex mutex_;  // Held for a whole exchange.
};

}  // namespace vorn::jov::ulv
