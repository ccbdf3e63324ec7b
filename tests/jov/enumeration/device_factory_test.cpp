/*
 * Checks pieces that enumeration builds on: the class the factory picks for a vendor and product
 * id, the endpoint name a call-control device remembers, and the comparison of feature values and
 * firmware versions. No enumerator runs here; devices get an empty reference to one and are called
 * directly.
 */
#include <gtest/gtest.h>

#include "jov/enumeration/call_control_device.h"
#include "jov/enumeration/device_factory.h"
#include "jov/enumeration/dummy_features.h"
#include "jov/enumeration/firmware_thresholds.h"
#include "jov/enumeration/unknown_usb_device.h"
#include "tests/jov/device/fake_interface.h"
#include "tests/jov/device/scripted_device.h"

namespace vorn::jov::test {
namespace {

TEST(DefaultFactory, ChoosesTheClassByVendorAndProduct) {
    const auto create = [](std::uint16_t vid, std::uint16_t pid) {
        return DeviceFactoryForEnumerator::create_default_factory()->create_device(
            {}, {{vid, pid, 0}, {}, "", "", ""}, device_connection_e::BluetoothClassic);
    };
    EXPECT_EQ(create(device_ids::vendor_id, 0x7000)->get_device_family(), device_family_e::Ulv);
    EXPECT_TRUE(std::dynamic_pointer_cast<CallControlDevice>(create(device_ids::vendor_id, 0x7100)));
    // The product id is that of the first case and only the vendor differs, so a product id counts
    // only together with its vendor.
    EXPECT_TRUE(std::dynamic_pointer_cast<PUnknownUsbDevice>(create(0x1234, 0x7000)));
    EXPECT_TRUE(create(device_ids::vendor_id, 0x1000)->is_usb_device());
}

TEST(CallControlDevices, RememberTheCaptureEndpointOnceTheyKnowIt) {
    struct DeviceWithAudio : CallControlDevice {
        using CallControlDevice::CallControlDevice;
        using CallControlDevice::set_audio_device;
    } device({}, product(0x1000));
    // This query finds no audio device. It must not keep the second one from learning the name.
    device.query_details();
    device.set_audio_device(std::make_shared<FakeAudioDevice>());
    device.on_adding_audio_endpoint("mic");
    device.query_details();
    // With the audio device gone, "mic" can only come from what the second query stored. Render
    // was never stored, so it gets the answer of a device without audio.
    device.set_audio_device(nullptr);

    std::string name;
    EXPECT_EQ(device.get_audio_endpoint_name(audio_endpoint_e::Capture, name), result_e::Success);
    EXPECT_EQ(name, "mic");
    EXPECT_EQ(device.get_audio_endpoint_name(audio_endpoint_e::Render, name), result_e::FeatureUnsupported);
}

TEST(DummyFeatures, EachKeepsANamedValueOfItsOwn) {
    DummyProtocol protocol;
    audio_limiter.set(protocol, audio_limiter.allowed_values[1]);
    voiceprompts_lockable.set(protocol, voiceprompts_lockable.allowed_values[0]);
    // A plain integer selects another alternative of the variant than feature_value_e, so it is
    // refused by its type. The value set before stays, as the read below shows.
    EXPECT_THROW(audio_limiter.set(protocol, 1041), std::bad_variant_access);

    setting_value_t value;
    audio_limiter.get(protocol, value);
    // Both features went through the same protocol object, and 1042 and 849 come back separately,
    // so neither call overwrote the other.
    EXPECT_EQ(value, setting_value_t(feature_value_e{1042}));
    voiceprompts_lockable.get(protocol, value);
    EXPECT_EQ(value, setting_value_t(feature_value_e{849}));
}

TEST(FirmwareThresholds, CompareWithTheVersionsThatDevicesReport) {
    EXPECT_TRUE(FirmwareVersion::rtx(0x01, 0x52) == RtxDevice::min_fw_with_settings_support);
    EXPECT_TRUE(FirmwareVersion::tovan_bcd(1, 5, 0x19) < TovanFirmwareUpdater::min_fw_version_enter_dfu);
}

}  // namespace
}  // namespace vorn::jov::test
