#include <atomic>
#include <thread>

#include "jov/base/format_logger.h"
#include "sdk/executor/TaskLock.h"
#include "tests/support/RecordingHost.h"
#include "wardline/headset/JOVLogger.h"

namespace telk::test {
namespace {

using Lines = Journal::Lines;

// Stops the thread that formats it, which has already taken the device library's sink, until it is let go.
class Stall {
public:
    void Enter() const {
        m_entered.store(true, std::memory_order_release);
        while (!m_letGo.load(std::memory_order_relaxed)) {
            std::this_thread::yield();
        }
    }
    void WaitUntilEntered() const {
        while (!m_entered.load(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
    // Relaxed, so that nothing but the sink's own lock orders its replacement before the rest of the stalled line, and
    // ThreadSanitizer reports a replacement made without it.
    void LetGo() { m_letGo.store(true, std::memory_order_relaxed); }

private:
    mutable std::atomic<bool> m_entered = false;
    std::atomic<bool> m_letGo = false;
};

}  // namespace
}  // namespace telk::test

template <>
struct fmt::formatter<telk::test::Stall> : fmt::formatter<fmt::string_view> {
    auto format(const telk::test::Stall& stall, format_context& context) const {
        stall.Enter();
        return formatter<string_view>::format("stalled", context);
    }
};

namespace telk::test {
namespace {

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

// A host may free its logger as soon as logging is disabled, while a thread of the device library is still on its way
// to the sink that was replaced.
TEST(JOVLoggerTest, NoLineReachesTheLoggerOnceLoggingIsDisabled) {
    RecordingLogger host;
    Stall stall;
    {
        const callcontrol::sdk::CTaskLock lock;
        JOVLogger::enableJovLogging(host, false);
    }
    std::thread device([&stall] { vorn::jov::format_logger.info("{}", stall); });
    stall.WaitUntilEntered();
    {
        const callcontrol::sdk::CTaskLock lock;
        JOVLogger::disableJovLogging();
    }
    const auto linesWhenFreed = host.All();
    stall.LetGo();
    device.join();
    EXPECT_EQ(host.All(), linesWhenFreed);
}

}  // namespace
}  // namespace telk::test
