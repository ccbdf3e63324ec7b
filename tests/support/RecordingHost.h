#pragma once

#include <functional>
#include <string>
#include <vector>

#include <telk/CallControlSdk.h>

#include "examples/host/DescribingListeners.h"
#include "tests/support/Journal.h"

namespace telk::test {

// Keeps each line as "Info: text".
class RecordingLogger : public callcontrol::sdk::ILogger, public Journal {
public:
    void WriteLog(callcontrol::sdk::LogLevel level, const std::string& message) override {
        Add(example::Describe(level) + ": " + message);
    }
};

// Keeps each call as its name and arguments, such as "OnAcceptCall call-1".
template <typename Listener>
class Recording : public Listener, public Journal {
public:
    // Runs inside each call, after it is recorded. Set it before the listener is given to the library.
    std::function<void(const std::string& line)> react;

private:
    void Heard(const std::string& line) override {
        Add(line);
        if (react) {
            react(line);
        }
    }
};

using RecordingListener = Recording<example::DescribingListener>;
using RecordingPlatformListener = Recording<example::DescribingPlatformListener>;

}  // namespace telk::test
