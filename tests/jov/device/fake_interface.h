/*
 * Provides operating system interfaces that exist only in memory, for tests that need something to
 * enumerate. product builds an identity, a FakeInterface carries it unchanged, and a
 * FakeHidInterface adds I/O objects that lead to a FakePort. A test that passes its own port can
 * use it to play the hardware.
 */
#pragma once

#include <list>
#include <memory>
#include <string>
#include <utility>

#include "jov/seam/os_interface.h"
#include "jov/tables/device_ids.h"
#include "tests/jov/device/fake_port.h"

namespace vorn::jov::test {

// Sixteen letters and digits, a form that validate_serial_number accepts.
inline constexpr const char* kSerial = "A1B2C3D4E5F6G7H8";

// The identity of one of the maker's products.
inline hardware_id_t product(std::uint16_t pid, std::list<usage_t> usages = {}, std::string serial = kSerial) {
    return {{device_ids::vendor_id, pid, 0x0100}, std::move(usages), "VORN", "Headset 40", std::move(serial)};
}

// An interface without capabilities. Those whose ids begin with the same letter belong to one device.
class FakeInterface : public os_interface_t {
public:
    FakeInterface(std::string id, hardware_id_t hardware_id, bool monitored = true)
        : id_(std::move(id)), hardware_id_(std::move(hardware_id)), monitored_(monitored) {}

    const hardware_id_t& query_hardware_id() override { return hardware_id_; }
    const hardware_id_t& get_hardware_id() const override { return hardware_id_; }
    std::string get_name() const override { return id_; }
    std::string get_id() const override { return id_; }
    // The ids a1 and a2 match, a1 and b1 do not. Two empty ids match as well, since index 0 of an
    // empty string is the null character.
    bool belongs_to_same_device(const os_interface_t& other) const override { return other.get_id()[0] == id_[0]; }
    bool is_monitored() const override { return monitored_; }

private:
    const std::string id_;
    const hardware_id_t hardware_id_;
    const bool monitored_;
};

class FakeHidInterface : public FakeInterface, public hid_interface_t, public raw_interface_t {
public:
    FakeHidInterface(std::string id, hardware_id_t hardware_id,
                     std::shared_ptr<FakePort> port = std::make_shared<FakePort>())
        : FakeInterface(std::move(id), std::move(hardware_id)), port_(std::move(port)) {}

    std::list<usage_t> get_usages() const override { return get_hardware_id().usages; }
    // Each call opens the same port once more, so HID and raw I/O take their reports from one
    // queue, and a report goes to whichever reads first.
    std::unique_ptr<HIDDeviceIO> create_hid_io() override { return std::make_unique<FakeIO>(port_); }
    std::unique_ptr<RawDeviceIO> create_raw_io() override { return std::make_unique<FakeIO>(port_); }

private:
    const std::shared_ptr<FakePort> port_;
};

}  // namespace vorn::jov::test
