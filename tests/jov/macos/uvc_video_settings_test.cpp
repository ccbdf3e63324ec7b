/*
 * Tests camera settings down to the bytes on the wire: a feature is read, written or queried
 * through the settings object, and both the result and the requests that reached the simulated
 * camera are compared. The camera keeps a record of requests that is emptied when taken, so tests
 * take it between steps to look at one step alone. Controls are replaced on the camera to change
 * their length, range or permissions, or to make them refuse.
 */
#include <limits>

#include "simulator/Camera.h"
#include "tests/jov/macos/layer_fixture.h"

namespace vorn::jov::test {
namespace {

using enum result_e;
using enum video_feature_e;
using testing::ElementsAre;
using testing::IsEmpty;

class UvcSettings : public LayerTest {
protected:
    // Each request as its setup packet and payload in hexadecimal.
    std::vector<std::string> requests() {
        // Eight bytes of setup packet come first, with 16-bit fields low byte first, then the
        // payload. Control 0x02 of unit 3 appears as "00 02 01 03": the control number is the high
        // byte of the value, and the unit the high byte of the index.
        std::vector<std::string> texts;
        for (const Bytes& request : camera_.TakeRequests()) {
            texts.push_back(fmt::format("{:02X}", fmt::join(request, " ")));
        }
        return texts;
    }

    video_setting_t get(video_feature_e feature) {
        video_setting_t setting{feature};
        EXPECT_EQ(settings_->get_setting(setting), Success);
        return setting;
    }

    void expect_all_answer(video_feature_e feature, result_e result) {
        video_setting_t setting{feature};
        feature_property_t properties;
        EXPECT_EQ(settings_->get_setting(setting), result);
        EXPECT_EQ(settings_->set_setting(setting), result);
        // Asking an action for its properties has an answer of its own, whatever reading and
        // writing it give.
        EXPECT_EQ(settings_->get_feature_properties(feature, properties),
                  feature == ResetAllSettings ? FeatureIsAnAction : result);
        EXPECT_FALSE(properties.range);
    }

    // Declared ahead of the settings, whose initializer scans and needs the camera to be plugged
    // in already.
    simulator::Camera camera_;
    const std::unique_ptr<IVideoSettings> settings_ = scan_one()->as<video_interface_t>().create_settings();
};

TEST_F(UvcSettings, SupportsWhatCanBeReadAndWrittenAtTheMoment) {
    EXPECT_EQ(settings_->is_feature_supported(WhiteBalanceTemperature), Success);
    EXPECT_EQ(settings_->is_feature_supported(HorizontalFlip), FeatureUnsupported);
    EXPECT_EQ(settings_->is_feature_supported(ZoomFactor), FeatureUnsupported);
    EXPECT_THAT(requests(),
                ElementsAre("A1 86 00 0B 01 03 04 00", "A1 86 00 19 01 10 04 00", "A1 86 00 12 01 21 04 00"));

    // Bit 0 allows reading and bit 1 writing, and both are needed. 0x07 adds bit 2, disabled by
    // automatic mode, and 0x23 adds bit 5, disabled by the commit state, so those two each log
    // their reason once.
    for (const std::uint8_t info : Bytes{0x01, 0x02, 0x07, 0x23}) {
        camera_.SetControl(3, 0x02, {.info = info});
        EXPECT_EQ(settings_->is_feature_supported(Brightness), FeatureUnsupported) << +info;
    }
    EXPECT_EQ(log_->Count("feature Brightness, disabled do to automatic mode"), 1);
    EXPECT_EQ(log_->Count("feature Brightness, disabled do to commit state"), 1);

    // The client of a camera that has gone answers a code that the table does not name.
    camera_.Unplug();
    EXPECT_EQ(settings_->is_feature_supported(Brightness), IoError);
    EXPECT_TRUE(log_->Has("critical []: PDeviceIO:: unexpected errno code 0xe00002c0 - fix in source code"));
}

TEST_F(UvcSettings, SendsNothingForAFeatureWithoutAControl) {
    const std::pair<video_feature_e, result_e> cases[] = {{Unknown, FeatureUnsupported},
                                                          {Style, FeatureUnsupported},
                                                          {ResetAllSettings, InvalidParameter},
                                                          {video_feature_e{46}, InvalidParameter}};
    for (const auto& [feature, result] : cases) {
        EXPECT_EQ(settings_->is_feature_supported(feature), result);
        expect_all_answer(feature, result);
    }
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_TRUE(log_->Has("not handled feature=0x20"));
}

TEST_F(UvcSettings, GivesUpOnAControlThatIsRefusedOrTooLong) {
    expect_all_answer(Hue, IoPipeStalled);
    camera_.SetControl(1, 0x04, {.current = Bytes(4)});
    camera_.TakeRequests();
    expect_all_answer(ExposureTimeAbsolute, GenericFailure);
    // Only the length (0x85) was requested: with 4 bytes reported, each call gives up before it
    // reads or writes a value.
    EXPECT_THAT(requests(), testing::Each("A1 85 00 04 01 01 02 00"));
}

TEST_F(UvcSettings, ReadsRanges) {
    // Single bytes are taken as signed: 0x80 is -128, 0x7F is 127 and the default 0xFF is -1.
    camera_.SetControl(3, 0x04, {{0}, {0x80}, {0x7F}, {2}, {0xFF}});
    // This control has no maximum, so reading stops there: the minimum 5 is kept, and the step
    // stays 0 although the camera has one.
    camera_.SetControl(3, 0x03, {.current = {0, 0}, .minimum = {5, 0}, .step = {1, 0}});
    const struct {
        video_feature_e feature;
        feature_range_property_t range;
        result_e result = Success;
    } cases[] = {
        {Gain, {{-128, 127, 2, -1}}},
        {WhiteBalanceTemperature, {{2800, 6500, 100, 4000}, true}},
        {PanAbsolute, {{-180, 180, 1, 0}}},
        {TiltAbsolute, {{-90, 90, 2, 0}}},
        {PanRelative, {{-10, 10, 1, 0}}},
        {TiltRelative, {{-6, 6, 2, 0}}},
        {Contrast, {{5, 0, 0, 0}}, IoPipeStalled},
        {Brightness, {{-64, 64, 1, 0}}},
    };
    for (const auto& [feature, range, result] : cases) {
        // Emptied for each row, so the requests compared after the loop are those of Brightness,
        // which must stay last: length, minimum, maximum, step and default.
        camera_.TakeRequests();
        feature_property_t properties;
        EXPECT_EQ(settings_->get_feature_properties(feature, properties), result);
        EXPECT_EQ(properties.range, range) << static_cast<int>(feature);
    }
    EXPECT_THAT(requests(), ElementsAre("A1 85 00 02 01 03 02 00", "A1 82 00 02 01 03 02 00", "A1 83 00 02 01 03 02 00",
                                        "A1 84 00 02 01 03 02 00", "A1 87 00 02 01 03 02 00"));
}

TEST_F(UvcSettings, WritesValuesAndReadsThemBack) {
    camera_.SetControl(0x10, 0x18, {.current = {0}});
    // The rows build on each other. Pan and tilt share a control, so one is written with the
    // other's current value: 2 degrees are 2 * 3600 = 7200 arc seconds, or 20 1C 00 00, which the
    // pan row then sends back unchanged. A relative axis is a direction byte and a speed, so -3
    // becomes FF 03. A temperature is written after automatic mode is switched off; switching it
    // on writes no temperature, and the 4600 read back is that of the row before.
    const std::pair<video_setting_t, std::vector<std::string>> cases[] = {
        {{Brightness, -2}, {"A1 85 00 02 01 03 02 00", "21 01 00 02 01 03 02 00 FE FF"}},
        {{VerticalFlip, -1}, {"A1 85 00 18 01 10 02 00", "21 01 00 18 01 10 01 00 FF"}},
        {{WhiteBalanceTemperature, 4600}, {"21 01 00 0B 01 03 01 00 00", "21 01 00 0A 01 03 02 00 F8 11"}},
        {{WhiteBalanceTemperature, 4600, true}, {"21 01 00 0B 01 03 01 00 01"}},
        {{TiltAbsolute, 2}, {"A1 81 00 0D 01 01 08 00", "21 01 00 0D 01 01 08 00 00 00 00 00 20 1C 00 00"}},
        {{PanAbsolute, -10}, {"A1 81 00 0D 01 01 08 00", "21 01 00 0D 01 01 08 00 60 73 FF FF 20 1C 00 00"}},
        {{TiltRelative, 2}, {"A1 81 00 0E 01 01 04 00", "21 01 00 0E 01 01 04 00 00 00 01 02"}},
        {{PanRelative, -3}, {"A1 81 00 0E 01 01 04 00", "21 01 00 0E 01 01 04 00 FF 03 01 02"}},
    };
    for (const auto& [setting, expected] : cases) {
        camera_.TakeRequests();
        EXPECT_EQ(settings_->set_setting(setting), Success);
        EXPECT_EQ(requests(), expected);
        EXPECT_EQ(get(setting.feature), setting) << expected.back();
    }
}

TEST_F(UvcSettings, MovesNoAxisOutOfRangeOrWithoutKnowingTheOther) {
    // Degrees are sent as arc seconds in 32 bits: 596523 * 3600 = 2147482800 still fits, while
    // 596524 * 3600 = 2147486400 does not. Such values are refused before the camera is asked for
    // anything.
    for (const std::int32_t degrees : {596524, -596524, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(settings_->set_setting({PanAbsolute, degrees}), InvalidParameter);
    }
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_EQ(settings_->set_setting({TiltAbsolute, -596523}), Success);
    EXPECT_EQ(settings_->set_setting({PanRelative, std::numeric_limits<std::int32_t>::min()}), Success);

    // Controls without values refuse to be read. As the other axis is then unknown, no write
    // follows, which would otherwise move it as well.
    camera_.SetControl(1, 0x0D, {});
    camera_.SetControl(1, 0x0E, {});
    camera_.TakeRequests();
    EXPECT_EQ(settings_->set_setting({PanAbsolute, 1}), IoPipeStalled);
    EXPECT_EQ(settings_->set_setting({PanRelative, 1}), IoPipeStalled);
    EXPECT_THAT(requests(), ElementsAre("A1 81 00 0D 01 01 08 00", "A1 81 00 0E 01 01 04 00"));
}

}  // namespace
}  // namespace vorn::jov::test
