/*
 * Feeds an adapter built on a made-up component logger with level values inside and outside its
 * enum, and compares the lines that reach the host.
 */
#include <gmock/gmock.h>

#include "sdk/logging/LogAdapter.h"
#include "tests/support/RecordingHost.h"

namespace telk::callcontrol::sdk {
namespace {

using namespace std::string_literals;

enum class Level { Warning, Info, Debug, Error };

struct IComponentLogger {
    virtual ~IComponentLogger() = default;
    virtual void WriteLog(Level level, const std::string& text) = 0;
};

TEST(LogAdapter, PassesKnownLevelsWholeAndOthersAsErrorsCutAtAZeroByte) {
    test::RecordingLogger host;
    CLogAdapter<IComponentLogger, Level> adapter(host);

    // Warning is 0 and Error 3, so -1 and 4 lie just outside the enum.
    for (const int level : {-1, 0, 2, 3, 4}) {
        adapter.WriteLog(static_cast<Level>(level), "a\0b"s);
    }

    EXPECT_THAT(host.All(),
                testing::ElementsAre("Error: a", "Warning: a\0b"s, "Debug: a\0b"s, "Error: a\0b"s, "Error: a"));
}

}  // namespace
}  // namespace telk::callcontrol::sdk
