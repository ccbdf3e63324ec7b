#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "jov/base/result.h"

namespace vorn::jov {

// Raw access to one interface of a USB device. It belongs to whoever opened it, and serves one thread at a time.
class USBIO {
public:
    enum class direction_e : std::uint8_t { HostToDevice = 0, DeviceToHost = 1 };
    enum class request_type_e : std::uint8_t { Standard = 0, Class = 1, Vendor = 2 };
    enum class recipient_e : std::uint8_t { Device = 0, Interface = 1, Endpoint = 2, Other = 3 };

    enum class interface_class_e : std::uint8_t { Video = 0x0E, ApplicationSpecific = 0xFE };

    // Each class numbers its own subclasses.
    enum class interface_subclass_e : std::uint8_t { VideoControl = 0x01, Dfu = 0x01 };

    // A control request without its length, which follows from the buffers.
    struct setup_packet_t {
        direction_e direction = direction_e::HostToDevice;
        request_type_e type = request_type_e::Standard;
        recipient_e recipient = recipient_e::Device;
        std::uint8_t request = 0;
        std::uint16_t value = 0;
        std::uint16_t index = 0;
    };

    // One synchronous transfer on the default pipe, as long as the larger of the two buffers, which may be the same
    // memory. On success `transferred` is the count that the device reports.
    virtual result_e control_request(const setup_packet_t& setup, const void* out_data, std::size_t out_length,
                                     void* in_buffer, std::size_t in_size, std::size_t& transferred) = 0;

    // The descriptor of the configuration in use, with all the descriptors that follow it.
    virtual result_e get_configuration_descriptor(std::vector<std::uint8_t>& descriptor) = 0;

    // Makes the device go and come back as a new one. This object can transfer nothing afterwards.
    virtual result_e reset_device() = 0;

    // Clears a stall of the default pipe.
    virtual result_e clear_pipe_stall() = 0;

    // Opens the interface. Throws jov_exception when it is open already or cannot be opened.
    virtual result_e claim_interface(std::uint8_t interface_number) = 0;

    virtual std::uint8_t get_interface_number() = 0;

    virtual ~USBIO() = default;

    // The bmRequestType byte of the request.
    static std::uint8_t get_request_type(const setup_packet_t& setup);

    // Finds the first interface of that class and subclass in a configuration descriptor, which may hold any bytes at
    // all. Answers IoNoInterface when there is none, and IoBadDescriptor when the descriptor is malformed before it or
    // when protocols are given and the interface speaks none of them. Only success writes the number.
    static result_e find_interface_number(const std::vector<std::uint8_t>& configuration,
                                          interface_class_e interface_class, interface_subclass_e interface_subclass,
                                          std::optional<std::initializer_list<std::uint8_t>> protocols,
                                          std::uint8_t& number);
};

}  // namespace vorn::jov
