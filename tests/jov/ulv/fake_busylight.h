#pragma once

#include <algorithm>
#include <string_view>

#include "tests/jov/device/fake_port.h"

namespace vorn::jov::test {

// A whole report that begins with these bytes.
inline bytes_t report(bytes_t head) {
    head.resize(64);
    return head;
}

// The device information of firmware 1.2.7.
inline bytes_t device_info(std::string_view serial) {
    bytes_t reply = report({1, 64, 1, 7, 2, 1});
    std::copy(serial.begin(), serial.end(), reply.begin() + 44);
    return reply;
}

// Makes the port a busylight that carries out every command.
inline void act_as_busylight(FakePort& port, std::string_view serial = "LIGHT-0123456789") {
    port.on_write = [&port, serial](const bytes_t& request, std::size_t&) {
        port.push(request[2] == 1 ? device_info(serial) : report({1, 5, request[2]}));
        return result_e::Success;
    };
}

}  // namespace vorn::jov::test
