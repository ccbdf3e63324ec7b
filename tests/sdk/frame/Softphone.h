#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "simulator/Busylight.h"
#include "simulator/Headset.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Reports.h"

namespace telk::test {

namespace sdk = callcontrol::sdk;

using Creator = decltype(&sdk::CreateCallControlInstance);

inline std::string HeadsetId(const std::string& serial) {
    return "usb\\Simulated_Headset#" + serial;
}

// A softphone on the public interface. `heard` has its listener's calls.
struct Softphone {
    Softphone(const std::string& name, sdk::ILogger& logger, Creator create = sdk::CreateCallControlInstance)
        : callControl(create({name, "Brand", "1.0"}, heard, logger, false)),
          handler(callControl->GetSoftphoneEventHandler()) {}

    // Makes the reports and waits until the task thread has dealt with them.
    void Reports(std::initializer_list<std::string> lines) {
        for (const auto& line : lines) {
            Report(*handler, line);
        }
        const auto answers = heard.Count("OnSystemInformation");
        handler->RequestSystemInformation();
        ASSERT_TRUE(heard.WaitFor("OnSystemInformation", answers + 1));
    }

    RecordingListener heard;
    std::unique_ptr<sdk::ICallControlInterface> callControl;
    std::shared_ptr<sdk::ISoftphoneEventHandler> handler;
};

// A managing application on the public interface.
struct Manager {
    explicit Manager(sdk::ILogger& logger) : platform(sdk::CreatePlatformInterface(logger, heard, false)) {}

    RecordingPlatformListener heard;
    std::unique_ptr<sdk::IPlatformInterface> platform;
};

// Each waits until the state that the device received last is the one described.
inline testing::AssertionResult Shows(const simulator::Headset& headset, const std::string& expected) {
    std::string last = "nothing";
    const bool shown = Eventually([&] {
        if (const auto output = headset.LastOutput()) {
            last = simulator::Headset::Describe(*output);
        }
        return last == expected;
    });
    return testing::AssertionResult(shown) << "the headset shows " << last;
}

inline testing::AssertionResult Shows(const simulator::Busylight& busylight, const std::string& expected) {
    std::string last = "nothing";
    const bool shown = Eventually([&] {
        if (const auto state = busylight.LastState()) {
            last = state->Describe();
        }
        return last == expected;
    });
    return testing::AssertionResult(shown) << "the busylight shows " << last;
}

}  // namespace telk::test
