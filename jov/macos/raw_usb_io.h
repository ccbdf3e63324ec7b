#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jov/macos/interface_enumerator.h"
#include "jov/seam/usb_io.h"

namespace vorn::jov {

// One interface of a USB device, through the user clients of both. It belongs to whoever opened it, and serves one
// thread at a time.
class PUSBIO final : public USBIO {
public:
    // Takes the first interface of that class and subclass, and leaves it closed. A device that is not configured gets
    // configuration 1. Throws jov_exception.
    PUSBIO(const io_service_t& service, interface_class_e interface_class, interface_subclass_e interface_subclass,
           const std::vector<std::uint8_t>& configuration);
    ~PUSBIO() override;

    result_e control_request(const setup_packet_t& setup, const void* out_data, std::size_t out_length, void* in_buffer,
                             std::size_t in_size, std::size_t& transferred) override;
    result_e get_configuration_descriptor(std::vector<std::uint8_t>& descriptor) override;
    result_e reset_device() override;
    result_e clear_pipe_stall() override;
    result_e claim_interface(std::uint8_t interface_number) override;
    std::uint8_t get_interface_number() override { return interface_number_; }

private:
    result_e init_device();
    result_e open_device();
    void close_device();
    void release_device();

    bool init_interface();
    result_e open_interface();
    void close_interface();
    void release_interface();

    result_e to_result(IOReturn code);

    std::uint8_t interface_number_ = 0;
    macos::usb_device_ptr device_;
    macos::usb_interface_ptr interface_;  // Null after a reset or a failed claim.
    std::atomic<bool> removed_ = false;
    bool interface_opened_ = false;
    bool device_opened_ = false;
};

}  // namespace vorn::jov
