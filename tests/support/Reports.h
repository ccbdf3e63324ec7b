#pragma once

#include <string>

#include <gtest/gtest.h>

#include "examples/host/Reports.h"

namespace telk::test {

// Makes a report written as for the example softphone, or one of two more: "reset", and "foreign ID" for an audio
// device that the library does not support.
inline void Report(callcontrol::sdk::ISoftphoneEventHandler& softphone, const std::string& line) {
    if (line == "reset") {
        softphone.ResetSoftphoneHandler();
    } else if (line.starts_with("foreign ")) {
        softphone.SendActiveDeviceChanged(false, line.substr(line.find(' ') + 1));
    } else {
        EXPECT_TRUE(example::TryReport(softphone, line)) << line;
    }
}

}  // namespace telk::test
