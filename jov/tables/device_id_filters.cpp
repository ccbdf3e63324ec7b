#include "jov/tables/device_id_filters.h"

#include <cstdint>

#include "config/DeviceCatalog.h"
#include "util/NoDestructor.h"

namespace vorn::jov::device_id_filters {
namespace {

namespace catalog = telk::catalog;

std::list<hardware_id_t> build_list(std::uint16_t vid, const catalog::ProductIds& pids) {
    std::list<hardware_id_t> list;
    for (const std::uint16_t pid : pids) {
        list.emplace_back().usb_id = {vid, pid, 0};
    }
    return list;
}

// One list for each table of the catalogue, built on first use.
template <const catalog::ProductIds& Pids, std::uint16_t Vid = catalog::kVendorId>
const std::list<hardware_id_t>& list_of() {
    static const telk::NoDestructor<std::list<hardware_id_t>> static_hardware_id_list(build_list(Vid, Pids));
    return *static_hardware_id_list;
}

std::vector<std::vector<usb_id_t>> build_groups() {
    std::vector<std::vector<usb_id_t>> groups;
    for (const catalog::ProductIds& pids : catalog::kSameDeviceGroups) {
        std::vector<usb_id_t>& group = groups.emplace_back();
        for (const std::uint16_t pid : pids) {
            group.push_back({catalog::kVendorId, pid, 0});
        }
    }
    return groups;
}

}  // namespace

const std::list<hardware_id_t>& VornConnect::hardware_id_list() {
    return list_of<catalog::kReleased>();
}

const std::list<hardware_id_t>& VornConnect::Unreleased::hardware_id_list() {
    return list_of<catalog::kUnreleased>();
}

const std::list<hardware_id_t>& Pelkan::hardware_id_list() {
    return list_of<catalog::kPelkanReleased>();
}

const std::list<hardware_id_t>& Pelkan::Unreleased::hardware_id_list() {
    return list_of<catalog::kPelkanUnreleased>();
}

const std::list<hardware_id_t>& YkushBoard::hardware_id_list() {
    return list_of<catalog::kHubBoards, catalog::kHubBoardVendorId>();
}

const std::list<hardware_id_t>& JovDevices::hardware_id_list() {
    return list_of<catalog::kJovDevices>();
}

const std::vector<std::vector<usb_id_t>>& same_device_list() {
    static const telk::NoDestructor<std::vector<std::vector<usb_id_t>>> device_list(build_groups());
    return *device_list;
}

}  // namespace vorn::jov::device_id_filters
