#pragma once

#include <string>
#include <utility>

#include "jov/seam/os_interface.h"

namespace vorn::jov {

// An interface with an id and no capability.
class StubInterface : public os_interface_t {
public:
    explicit StubInterface(std::string id) : id_(std::move(id)) {}

    const hardware_id_t& query_hardware_id() override { return hardware_id_; }
    const hardware_id_t& get_hardware_id() const override { return hardware_id_; }
    std::string get_name() const override { return id_; }
    std::string get_id() const override { return id_; }
    bool belongs_to_same_device(const os_interface_t&) const override { return false; }
    bool is_monitored() const override { return true; }

private:
    const std::string id_;
    const hardware_id_t hardware_id_;
};

}  // namespace vorn::jov
