#include "jov/base/format_logger.h"
#include "sdk/executor/TaskLock.h"
#include "tests/support/RecordingHost.h"
#include "wardline/headset/JOVLogger.h"

namespace telk::test {
namespace {

using Lines = Journal::Lines;

TEST(JOVLoggerTest, ForwardsEveryLevelAlsoWhenNotVerbose) {
    RecordingLogger host;
    JOVLogger sink(host, false);
    sink.trace("%s %d", "t", 1);
    sink.debug("d");
    sink.info("i");
    sink.warning("w");
    sink.error("e");
    sink.critical("c");
    EXPECT_EQ(host.All(), (Lines{"Info: [JOV] t 1", "Debug: [JOV] d", "Info: [JOV] i", "Warning: [JOV] w",
                                 "Error: [JOV] e", "Error: [JOV] c"}));
}

TEST(JOVLoggerTest, ReplacesALineThatIsTooLongOrCannotBeFormatted) {
    RecordingLogger host;
    JOVLogger sink(host, true);
    sink.debug("%s", std::string(510, 'x').c_str());
    sink.debug("%s", std::string(511, 'x').c_str());
    sink.debug("%ls", L"\xD800");
    EXPECT_EQ(host.All(), (Lines{"Debug: [JOV] " + std::string(510, 'x'), "Error: [JOV] Message exceeds length limit",
                                 "Error: [JOV] Message encoding error"}));
}

TEST(JOVLoggerTest, TheFirstLoggerStaysUntilLoggingIsDisabled) {
    const callcontrol::sdk::CTaskLock lock;
    RecordingLogger first;
    RecordingLogger second;
    JOVLogger::enableJovLogging(first, false);
    JOVLogger::enableJovLogging(second, false);
    vorn::jov::format_logger.info("line one");
    JOVLogger::disableJovLogging();
    vorn::jov::format_logger.info("line two");
    JOVLogger::enableJovLogging(second, false);
    vorn::jov::format_logger.info("line three");
    JOVLogger::disableJovLogging();

    EXPECT_TRUE(first.Has("line one"));
    EXPECT_TRUE(second.Has("line three"));
    EXPECT_EQ(first.Count("line ") + second.Count("line "), 2);
}

}  // namespace
}  // namespace telk::test
