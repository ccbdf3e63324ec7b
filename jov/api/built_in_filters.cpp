/*
 * Builds the library's device filters, either from tables of known ids or from a rule for call
 * control. make_built_in_filter chooses by type: most types join tables into a
 * DefaultDeviceFilter, while CallControl gets a filter without a list, which decides through an
 * ordered chain of tests. The patch version decides whether unreleased products count among the
 * released ones or form a group of their own.
 */
#include "jov/api/built_in_filters.h"

#include <algorithm>

#include "config/DeviceCatalog.h"
#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/seam/hid_usages.h"
#include "jov/tables/device_id_filters.h"
#include "util/NoDestructor.h"

namespace vorn::jov {
namespace {

using id_list_t = std::list<hardware_id_t>;

// Gives the braced lists a type, which std::make_shared cannot deduce from bare braces. The filter
// copies the patterns, so lists built just for the call may end with it.
std::shared_ptr<DeviceFilter> filter_over(std::initializer_list<id_list_t> lists) {
    return std::make_shared<DefaultDeviceFilter>(lists);
}

// Built once, on the first call, and shared by every CallControlDeviceFilter, as it does not
// depend on the device.
const hardware_id_t& call_control_matcher() {
    static const telk::NoDestructor<hardware_id_t> matcher(
        usb_id_t{}, std::list<usage_t>{kCallControlUsage, kShiftedCallControlUsage}, "", "", "");
    return *matcher;
}

}  // namespace

DefaultDeviceFilter::DefaultDeviceFilter(const hardware_id_t& pattern) : patterns_{pattern} {}

DefaultDeviceFilter::DefaultDeviceFilter(const std::list<hardware_id_t>& patterns) : patterns_(patterns) {}

DefaultDeviceFilter::DefaultDeviceFilter(std::initializer_list<std::list<hardware_id_t>> lists) {
    for (const auto& list : lists) {
        patterns_.insert(patterns_.end(), list.begin(), list.end());
    }
}

// Stops at the first pattern that matches. Without patterns std::any_of gives false, so an empty
// filter passes no device.
bool DefaultDeviceFilter::match(const hardware_id_t& id) const {
    return std::any_of(patterns_.begin(), patterns_.end(),
                       [&](const hardware_id_t& pattern) { return pattern.match(id); });
}

// The first test that applies decides, so the order matters: the product tests rely on the vendor
// check, since product ids are assigned by each vendor, and they come before the tests that look
// at usages.
bool CallControlDeviceFilter::match(const hardware_id_t& id) const {
    namespace catalog = telk::catalog;
    const std::uint16_t pid = id.usb_id.pid;

    if (id.usb_id.vid != catalog::kVendorId) {
        format_logger.trace("CallControlDeviceFilter::match: Device with VID {:#06x} is ignored", id.usb_id.vid);
        return false;
    }
    if (catalog::kWithoutCallControl.Contains(pid)) {
        format_logger.trace("CallControlDeviceFilter::match: Device with PID {:#06x} doesn't support call control",
                            pid);
        return false;
    }
    if (pid == catalog::kBusylightId) {
        format_logger.trace(
            "CallControlDeviceFilter::match: Busy light device passes filter although it doesn't support call control");
        return true;
    }
    // Comes before the test for missing usages, which would let a recovering device through until
    // its usages are known.
    if (catalog::IsRecoveryId(pid)) {
        format_logger.trace(
            "CallControlDeviceFilter::match: Device with PID {:#06x} is in recovery and should not appear in call control",
            pid);
        return false;
    }
    // No usages means not known yet, so this answer is provisional. An ordinary product passes
    // here with an empty list, but the same product is refused at the end once its list holds
    // usages without a call-control one.
    if (id.usages.empty()) {
        format_logger.trace(
            "CallControlDeviceFilter::match: We have no usage pages yet, assume device supports call control");
        return true;
    }
    if (call_control_matcher().match(id)) {
        format_logger.trace(
            "CallControlDeviceFilter::match: Device with PID {:#06x} matches call control usage pages and passes filter",
            pid);
        return true;
    }
    format_logger.trace(
        "CallControlDeviceFilter::match: Device with PID {:#06x} does not match call control usage pages and is filtered out",
        pid);
    return false;
}

// With patch version 0, Pelkan yields the released ids followed by the unreleased ones, and
// Unreleased passes nothing. With 3, Pelkan holds the released ids alone, and Unreleased holds
// those of both product lines. CallControl ignores the version.
std::shared_ptr<DeviceFilter> make_built_in_filter(DeviceFilter::type_e type, int patch_version) {
    namespace lists = device_id_filters;

    // Patch version 0 counts the unreleased products among the released ones, which leaves none unreleased.
    const bool all_released = patch_version == 0;
    // Takes the released list by value and extends that copy, so the table it came from stays
    // unchanged.
    const auto line = [&](id_list_t released, const id_list_t& unreleased) {
        if (all_released) {
            released.insert(released.end(), unreleased.begin(), unreleased.end());
        }
        return released;
    };
    const id_list_t& vorn_unreleased = lists::VornConnect::Unreleased::hardware_id_list();
    const id_list_t& pelkan_unreleased = lists::Pelkan::Unreleased::hardware_id_list();
    // A lambda, like the next one, so that the lists are copied and joined only for a type that
    // asks for them.
    const auto vorn = [&] { return line(lists::VornConnect::hardware_id_list(), vorn_unreleased); };
    const auto pelkan = [&] { return line(lists::Pelkan::hardware_id_list(), pelkan_unreleased); };

    switch (type) {
        case DeviceFilter::type_e::All:
            return filter_over(
                {vorn(), pelkan(), lists::YkushBoard::hardware_id_list(), lists::JovDevices::hardware_id_list()});
        case DeviceFilter::type_e::VornConnect:
            return filter_over({vorn()});
        case DeviceFilter::type_e::CallControl:
            return std::make_shared<CallControlDeviceFilter>();
        case DeviceFilter::type_e::Pelkan:
            return filter_over({pelkan()});
        case DeviceFilter::type_e::Unreleased:
            return all_released ? filter_over({}) : filter_over({vorn_unreleased, pelkan_unreleased});
    }
    // Each case returns, so only a value that no case names gets here, such as an integer cast to
    // the enumeration.
    format_logger.error("DeviceFilter::get_device_filter: unknown filter type, {}", static_cast<std::int32_t>(type));
    throw jov_exception(result_e::InvalidParameter, "Unknown enumeration value");
}

}  // namespace vorn::jov
