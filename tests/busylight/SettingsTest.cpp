/*
 * Runs each case in both modes: once with reports handed straight to the controller, once with
 * reports arriving as table records, and expects the same light writes. A test reports a presence
 * or call, processes settings, or does both in a chosen order, then compares the looks collected
 * in shown or the fields of last. A settings change rewrites the state already showing, so the
 * order of these calls decides which write comes out. Settings stay in force until the next ones
 * are processed, which is why each change starts from a new Settings() value.
 */
#include "tests/busylight/ControllerRig.h"

namespace telk::test {
namespace {

using enum CallStates;
using sdk::DeviceUpgrade;

struct BusylightSettings : testing::TestWithParam<Mode>, ControllerRig {
    BusylightSettings() : ControllerRig(GetParam()) {}

    // As a softphone reports it in local mode, and as the table delivers it in shared mode.
    void Report(const std::string& name, const std::string& presence, CallStates calls = UNDEFINED,
                bool presenting = false) const {
        // In shared mode the controller gets the whole list of softphones at once, with the call
        // state as text. The change time stays 1 in every report, so a new look here comes from
        // the contents and not from a later stamp.
        if (GetParam() == Mode::Local) {
            controller->HandleStateInfo(
                {.presentingContent = presenting, .softphoneName = name, .presence = presence, .callState = calls});
        } else {
            controller->UpdateBLStateFromSharedMemData({{.presentingContent = presenting,
                                                         .softphoneName = name,
                                                         .presence = presence,
                                                         .callState = telk_sdk::busylight::CallStateText(calls),
                                                         .presenceChangedTime = 1}});
        }
    }

    // The look of the presence Busy under these settings.
    std::string BusyLooks(const std::string& colour, const std::string& pattern, const std::string& brightness = "") {
        // Busy is reported before the settings are processed, so the look read from last is the
        // one with which the settings rewrote a presence that was already showing.
        auto settings = Settings();
        settings.presenceLEDSettings["Busy"] = {colour, pattern};
        settings.ledBrightness = brightness;
        Report("a", "Busy");
        controller->ProcessBLConfigurationSettings(settings);
        return Look(last);
    }

    // Volume, ringing pattern and ringtone of the last write.
    std::vector<int> Ringer() const {
        return {static_cast<int>(last.ringing_volume), static_cast<int>(last.ringing_pattern),
                static_cast<int>(last.ringtone)};
    }
};

// A presence that the controller does not know gets the same black as Offline.
TEST_P(BusylightSettings, EveryStateHasADefaultLook) {
    for (const char* presence : {"Available", "Away", "Busy", "DoNotDisturb", "Offline", "Unheard of"}) {
        Report("a", presence);
    }
    EXPECT_THAT(shown.Take(),
                ElementsAre("00FF00 On", "FFFF00 On", "FF0000 On", "0000FF On", "000000 On", "000000 On"));

    // The presence stays Away throughout, yet its yellow never appears: a call state wins over the
    // presence, and presenting content wins even over an active call.
    for (const auto calls : {CALL_INCOMING, CALL_OUTGOING, CALL_ACTIVE}) {
        Report("a", "Away", calls);
    }
    Report("a", "Away", CALL_ACTIVE, true);
    EXPECT_THAT(shown.Take(), ElementsAre("FF0000 LongFlash ringing", "FF0000 LongFlash", "FF0000 On", "FF00FF On"));
    // The last write shows the presentation and does not ring, but it still carries volume 4, so a
    // volume above zero does not by itself mean ringing.
    EXPECT_THAT(Ringer(), ElementsAre(4, 0, 0));
}

// Volume runs from 0 for Off to 4 for High, and an unknown text such as "Loud" counts as 3, the
// same as Medium. Texts must match in case: "Ringtone 2" gives 1, while "ringtone 2" falls back to
// 0.
TEST_P(BusylightSettings, RingerTextsBecomeDeviceValuesAndUnknownOnesFallBack) {
    const struct {
        const char *volume, *pattern, *tone;
        std::vector<int> expected;
    } cases[] = {
        {"Off", "Play Once", "Ringtone 2", {0, 1, 1}},      {"Very Low", "Play On Repeat", "Ringtone 3", {1, 0, 2}},
        {"Low", "Play Once", "Ringtone custom", {2, 1, 3}}, {"Loud", "", "ringtone 2", {3, 0, 0}},
        {"High", "Play Once", "Ringtone 1", {4, 1, 0}},     {"Medium", "play once", "", {3, 0, 0}},
    };
    // One report serves all cases, because the call stays incoming and each settings change writes
    // it again with the new ringer values.
    Report("a", "Away", CALL_INCOMING);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.volume);
        auto settings = Settings();
        settings.ringingVolume = test.volume;
        settings.ringingPattern = test.pattern;
        settings.ringtone = test.tone;
        controller->ProcessBLConfigurationSettings(settings);
        EXPECT_EQ(Ringer(), test.expected);
        // Volume 0 takes away the ringing but leaves the flash, so a muted incoming call can still
        // be seen.
        EXPECT_EQ(Look(last), test.expected[0] == 0 ? "FF0000 LongFlash" : "FF0000 LongFlash ringing");
    }
}

// Medium halves each colour part and Low quarters it, both rounding down: with Low, FF8003 becomes
// 255/4 = 63 (3F), 128/4 = 32 (20) and 3/4 = 0. The unknown "low" dims like Medium, and the
// unknown "pulse" becomes On. The leading # may be missing.
TEST_P(BusylightSettings, ColoursPatternsAndBrightnessReachTheLight) {
    EXPECT_EQ(BusyLooks("#12aBcD", "Off"), "12ABCD Off");
    EXPECT_EQ(BusyLooks("ff8000", "Pulse", "Medium"), "7F4000 Pulse");
    EXPECT_EQ(BusyLooks("#FF8003", "Flash", "low"), "7F4001 Flash");
    EXPECT_EQ(BusyLooks("#FF8003", "Long Flash", "Low"), "3F2000 LongFlash");
    EXPECT_EQ(BusyLooks("#FF8003", "pulse", "High"), "FF8003 On");
}

TEST_P(BusylightSettings, AnythingButSixHexDigitsIsBlack) {
    // Several of these have six characters after the # and so pass a check of length alone. A
    // sign, a 0x prefix or a leading blank is also what the standard number parsers accept, so
    // each character has to be checked as a hex digit.
    const std::string colours[] = {"",
                                   "#",
                                   "#FF800",
                                   "#FF80001",
                                   "##FF8000",
                                   "#FF80G0",
                                   "#-F8000",
                                   "#+F8000",
                                   "#0xFF80",
                                   "# F8000",
                                   "#" + std::string(1'000'000, 'F')};
    for (const auto& colour : colours) {
        // Nine characters show every short text whole and keep the text of a million characters
        // out of the failure message.
        EXPECT_EQ(BusyLooks(colour, "On"), "000000 On") << colour.substr(0, 9);
    }
    EXPECT_TRUE(log.Has("Info: [ConvertHexToRGBColor]Invalid RGB color"));
}

// Any mode but softphone integration is the colour of the states that the settings name, even when it is no colour.
TEST_P(BusylightSettings, AFixedColourIsSteadyAndSilentInTheStatesThatItNames) {
    const struct {
        const char *mode, *before, *look;
    } cases[] = {
        {"#00FFFF", "00FF00 On", "00FFFF On"},
        // The named states keep their colour from the case before, and get back their patterns.
        {"softphone integration", "00FFFF Flash", "000000 On"},
    };
    for (const auto& test : cases) {
        auto settings = Settings();
        // The lower-case text of the second case is taken for a colour that cannot be read, hence
        // its black.
        settings.mode = test.mode;
        // These two colours never show, because the fixed colour replaces them. The Flash does
        // come back later: it is the pattern with which the second case finds Available.
        settings.callStateLEDSettings["IncomingCall"] = {"#111111", "Pulse"};
        settings.presenceLEDSettings["Available"] = {"#222222", "Flash"};
        Report("a", "Available");
        controller->ProcessBLConfigurationSettings(settings);
        Report("a", "Away", CALL_INCOMING);
        Report("a", "Away", CALL_OUTGOING);
        controller->ProcessBLConfigurationSettings(Settings());
        // Five calls make five writes: the presence as it was, the fixed colour for Available and
        // then for the incoming call, the outgoing call, and that call again under the plain
        // settings. The outgoing call is not named above, so it keeps its red, but it stays steady
        // until the last step restores its long flash.
        EXPECT_THAT(shown.Take(), ElementsAre(test.before, test.look, test.look, "FF0000 On", "FF0000 LongFlash"))
            << test.mode;
    }
}

TEST_P(BusylightSettings, APreviewRingsOnceInOneWriteUnlessTheVolumeIsOff) {
    auto settings = Settings();
    settings.ringtonePreview = true;
    settings.ringtone = "Ringtone 3";
    Report("a", "Available");
    controller->ProcessBLConfigurationSettings(settings);
    // The preview overrides the pattern with 1, play once, in the same write that shows the
    // presence. The next report goes back to pattern 0 but keeps the chosen ringtone.
    EXPECT_THAT(Ringer(), ElementsAre(4, 1, 2));
    Report("a", "Busy");
    EXPECT_THAT(Ringer(), ElementsAre(4, 0, 2));

    settings.ringingVolume = "Off";
    controller->ProcessBLConfigurationSettings(settings);
    // Four calls, four writes: the preview adds none of its own, and with the volume off it is
    // just another look.
    EXPECT_THAT(shown.All(), ElementsAre("00FF00 On", "00FF00 On ringing", "FF0000 On", "FF0000 On"));
}

// The shape and the colour are judged apart. "#0F0" is stored with its pattern but shows black, as
// it lacks six digits, while "1020304", "#10203" and an empty digit are refused as a whole. The
// digits 0 to 4 select a pattern, and 9 falls back to On.
TEST_P(BusylightSettings, ACustomPresenceIsStoredWhenItsColourHasTheRightShape) {
    const struct {
        const char *colour, *digit, *look;
    } cases[] = {
        {"#102030", "0", "102030 Off"},   {"#102030", "1", "102030 On"},        {"#102030", "2", "102030 Flash"},
        {"#102030", "3", "102030 Pulse"}, {"#102030", "4", "102030 LongFlash"}, {"#102030", "9", "102030 On"},
        {"#0F0", "2", "000000 Flash"},    {"1020304", "1", "FF0000 On"},        {"#10203", "1", "FF0000 On"},
        {"#102030", "", "FF0000 On"},
    };
    for (const auto& test : cases) {
        // Every case starts from a stored steady red, so a refused call shows as "FF0000 On" and
        // not as the leftover of the case before.
        controller->SetBLControlPresenceStatus("Busy", "#FF0000", "1");
        controller->SetBLControlPresenceStatus("Busy", test.colour, test.digit);
        Report("a", "Busy");
        EXPECT_THAT(shown.Take(), ElementsAre(test.look)) << test.colour << " " << test.digit;
    }
}

TEST_P(BusylightSettings, AnUpgradeKeepsItsDisplayUntilItEnds) {
    // The headset's yellow is dimmed by the Low brightness, from FFFF00 to 3F3F00. A kind without
    // a display of its own gives black.
    const std::pair<DeviceUpgrade, const char*> cases[] = {
        {DeviceUpgrade::None, "000000 Off"},
        {DeviceUpgrade::BusylightUpgrade, "000000 Off"},
        {DeviceUpgrade::HeadsetUpgrade, "3F3F00 On"},
        {static_cast<DeviceUpgrade>(3), "000000 On"},
    };
    auto settings = Settings();
    settings.ledBrightness = "Low";
    settings.ringtonePreview = true;
    controller->ProcessBLConfigurationSettings(settings);
    for (const auto& [kind, look] : cases) {
        shown.Take();
        listener.Take();
        EXPECT_TRUE(controller->ProcessDeviceUpgrade(kind, true));
        Report("a", "Busy");
        controller->ProcessBLConfigurationSettings(settings);
        controller->AddDevice(light);
        // The ringer stays at volume 3 and silent during the upgrade, although the settings ask
        // for a preview.
        EXPECT_THAT(Ringer(), ElementsAre(3, 0, 0));
        EXPECT_THAT(listener.All(), IsEmpty());

        // The end is announced with None whatever kind was started.
        EXPECT_TRUE(controller->ProcessDeviceUpgrade(DeviceUpgrade::None, false));
        // The three writes are the start, the added device, which gets the upgrade's look, and the
        // end. The report and the settings write nothing meanwhile, but they are remembered: the
        // end shows Busy at a quarter of its red.
        EXPECT_THAT(shown.All(), ElementsAre(look, look, "3F0000 On"));
    }
}

// The first argument is empty on purpose, so the test names carry no prefix and end in /Local or
// /Shared.
INSTANTIATE_TEST_SUITE_P(, BusylightSettings, testing::Values(Mode::Local, Mode::Shared),
                         [](const auto& test) { return test.param == Mode::Local ? "Local" : "Shared"; });

}  // namespace
}  // namespace telk::test
