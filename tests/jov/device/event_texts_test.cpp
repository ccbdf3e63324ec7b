/*
 * Checks the conversion between enumeration values and their names for three enumerations. Lookups
 * go through EnumStringMap in both directions and through fmt, and failed ones are judged by the
 * message of the exception.
 */
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "jov/api/device_listener.h"
#include "jov/base/exception.h"
#include "jov/device/enumerator_event.h"

namespace vorn::jov {
namespace {

using status_e = DeviceListener::component_status_e;
using notification_e = DeviceListener::device_notification_e;
using event_e = enumerator_event_t::event_e;

// The message of the failure, or nothing.
template <typename Conversion>
std::string failure_of(Conversion conversion) {
    try {
        conversion();
    } catch (const jov_exception& error) {
        return error.message();
    }
    return {};
}

TEST(EventTexts, AreReadBothWaysAndNameTheClassThatDeclaresTheirEnumeration) {
    EXPECT_EQ(EnumStringMap<status_e>::to_enum("PendingNestedDevices"), status_e::PendingNestedDevices);
    EXPECT_EQ(EnumStringMap<notification_e>::to_string(notification_e::DeviceRebootedForUpdate),
              "DeviceRebootedForUpdate");
    EXPECT_EQ(EnumStringMap<event_e>::to_string(event_e::SettingsChanged), "SettingsChanged");
    // A plain {} gives the name, {:d} the number.
    EXPECT_EQ(fmt::format("{} {} {:d}", status_e{2}, notification_e{1}, notification_e{1}),
              "Definitive TalkWhileMuted 1");

    // The type appears under its mangled name in the Itanium C++ ABI, where each number is the
    // length of the name after it, such as 14 for DeviceListener. Renaming or moving an
    // enumeration therefore changes these texts.
    EXPECT_EQ(failure_of([] { EnumStringMap<status_e>::to_enum("Done"); }),
              "No enumeration value for string Done in N4vorn3jov14DeviceListener18component_status_eE");
    EXPECT_EQ(failure_of([] { EnumStringMap<notification_e>::to_string(notification_e{8}); }),
              "Unknown enumeration value 8 in N4vorn3jov14DeviceListener21device_notification_eE");
    EXPECT_EQ(failure_of([] { EnumStringMap<event_e>::to_enum("device_added"); }),
              "No enumeration value for string device_added in N4vorn3jov18enumerator_event_t7event_eE");
}

}  // namespace
}  // namespace vorn::jov
