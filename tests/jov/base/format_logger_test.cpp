/*
 * Checks the path of a log line from format_logger to the sink set by set_logger: its formatting,
 * its level, the thread's name in brackets, and the life of a sink that is replaced. A new sink is
 * first greeted with a version line. Two tests replace a sink at awkward moments: while another
 * thread is still writing to it, and when its destructor logs.
 */
#include <future>

#include <gmock/gmock.h>

#include "jov/base/format_logger.h"
#include "jov/base/thread.h"
#include "tests/jov/base/captured_log.h"

namespace {

// Fails the test if it is ever formatted.
struct unwanted_t {};

}  // namespace

// Takes its parsing from the formatter of int, so only the formatting itself raises the failure.
template <>
struct fmt::formatter<unwanted_t> : fmt::formatter<int> {
    auto format(unwanted_t /*value*/, format_context& context) const {
        ADD_FAILURE() << "formatted without a sink";
        return context.out();
    }
};

namespace vorn::jov::test {
namespace {

using testing::ElementsAre;

TEST(FormatLogger, GreetsANewSinkAndFormatsNothingWithoutOne) {
    const auto sink = std::make_shared<JournalSink>();
    Logger::set_logger(sink);
    // With no sink set, the next call must return before it formats its argument. The logger also
    // drops its share, which leaves the test as the only owner.
    Logger::set_logger(nullptr);
    format_logger.critical("{}", unwanted_t{});

    EXPECT_THAT(sink->lines.All(), ElementsAre("info []: Logging started. JOV version: 26.9.1.10"));
    EXPECT_EQ(sink.use_count(), 1);
}

TEST(FormatLogger, HandsEachLineWholeToItsLevelWithTheThreadsName) {
    const CapturedLog log;
    const std::string long_text(2000, 'x');
    format_logger.trace("{:#x}", 255);
    // The sink takes a printf-style format, so these signs would do harm if the finished text were
    // passed as the format itself.
    format_logger.debug("{}", "%s%n");
    format_logger.info("{}", long_text);
    format_logger.warning("{:>4}", format_utf8("ab"));
    format_logger.error("{} {:#x}", thread::error_code::AlreadyRunning, thread::error_code::Started);
    // The thread's name fills the brackets, which stay empty for the lines of the test's own
    // thread.
    thread worker("io");
    worker.run([] { format_logger.critical("lost"); });
    worker.join();

    EXPECT_THAT(log->All(), ElementsAre("trace []: 0xff", "debug []: %s%n", "info []: " + long_text, "warning []:   ab",
                                        "error []: 0 0x1", "critical [io]: lost"));
}

TEST(FormatLogger, AReplacedSinkLivesUntilItsLastLineIsWritten) {
    struct SlowSink : JournalSink {
        void error(const char* /*format*/, ...) override {
            // Tells the test that the worker is inside the sink, then holds it there until
            // released is set.
            entered.set_value();
            released.get_future().wait();
        }
        std::promise<void> entered;
        std::promise<void> released;
    };
    auto sink = std::make_shared<SlowSink>();
    const std::weak_ptr<SlowSink> watched = sink;
    // The future must be fetched before the pointer is moved away.
    auto entered = sink->entered.get_future();
    Logger::set_logger(std::move(sink));
    thread worker("slow");
    worker.run([] { format_logger.error("line"); });
    entered.wait();

    // Replaces the slow sink while the worker is still inside it. Only the worker's running call
    // can keep it alive now, and it must be gone after the join.
    const CapturedLog log;
    ASSERT_FALSE(watched.expired());
    watched.lock()->released.set_value();
    worker.join();

    EXPECT_TRUE(watched.expired());
    EXPECT_THAT(log->All(), testing::IsEmpty());
}

TEST(FormatLogger, ASinkMayLogFromItsDestructor) {
    struct TalkativeSink : JournalSink {
        ~TalkativeSink() override { format_logger.debug("farewell"); }
    };
    // The logger is the sole owner, so the next set_logger destroys this sink. Its farewell has to
    // reach the new sink, and the replacement must not block on it.
    Logger::set_logger(std::make_shared<TalkativeSink>());
    const auto next = std::make_shared<JournalSink>();
    Logger::set_logger(next);
    Logger::set_logger(nullptr);

    EXPECT_TRUE(next->lines.Has("farewell"));
}

}  // namespace
}  // namespace vorn::jov::test
