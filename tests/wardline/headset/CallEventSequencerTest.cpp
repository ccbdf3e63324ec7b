#include "sdk/executor/TaskLock.h"
#include "tests/support/RecordingHost.h"
#include "wardline/headset/CallEventSequencer.h"

namespace telk::test {
namespace {

using namespace wardline;
using Lines = Journal::Lines;

constexpr auto kHeld = SequenceConditionType::CALL_HELD;
constexpr auto kEnded = SequenceConditionType::CALL_ENDED;

// The test's thread plays the task thread, and holds the task lock as that does.
struct CallEventSequencerTest : testing::Test {
    const callcontrol::sdk::CTaskLock taskLock;
    void Queue(const std::string& name, std::int64_t timeoutMs, SequenceConditionType condition, const char* callId) {
        sequencer.SequenceCallEvent({[this, name] { ran.Add(name); }, timeoutMs, condition, callId});
    }

    Lines Report(SequenceConditionType condition, const char* callId) {
        sequencer.TriggerSequenceCondition({condition, callId});
        return ran.Take();
    }

    RecordingLogger logger;
    Journal ran;
    CCallEventSequencer::Clock::time_point now;  // Stands still unless a test moves it.
    CCallEventSequencer sequencer{logger, [this] { return now; }};
};

TEST_F(CallEventSequencerTest, EachMatchingReportReleasesTheEarliestActionOnce) {
    Queue("later", 90'000, kHeld, "a");
    Queue("sooner", 500, kHeld, "a");

    EXPECT_EQ(Report(kEnded, "a"), Lines{});
    EXPECT_EQ(Report(kHeld, "b"), Lines{});
    EXPECT_EQ(Report(kHeld, "a"), Lines{"sooner"});
    EXPECT_EQ(Report(kHeld, "a"), Lines{"later"});
    EXPECT_EQ(Report(kHeld, "a"), Lines{});
}

TEST_F(CallEventSequencerTest, KeepsEveryActionThatIsDueAtTheSameMoment) {
    Queue("first", 500, kHeld, "a");
    Queue("second", 500, kHeld, "a");
    now += std::chrono::milliseconds(100);
    Queue("third", 400, kEnded, "b");

    EXPECT_EQ(Report(kHeld, "a"), Lines{"first"});
    EXPECT_EQ(Report(kEnded, "b"), Lines{"third"});
    EXPECT_EQ(Report(kHeld, "a"), Lines{"second"});
}

TEST_F(CallEventSequencerTest, ForgetsOnlyActionsThatAreMoreThanTwoSecondsOverdue) {
    Queue("expired", -2001, kHeld, "a");
    Queue("expired too", -5000, kEnded, "c");
    Queue("overdue", -1000, kEnded, "b");

    EXPECT_EQ(Report(kEnded, "b"), Lines{"overdue"});
    EXPECT_EQ(Report(kHeld, "a"), Lines{});
    EXPECT_EQ(logger.All(), (Lines{"Info: Call sequence removed for call ID cCall Event is CALL_ENDED",
                                   "Info: Call sequence removed for call ID aCall Event is CALL_HELD",
                                   "Info: Call sequence matched b"}));
}

TEST_F(CallEventSequencerTest, AnActionMayRepeatItsOwnReport) {
    sequencer.SequenceCallEvent({[this, name = std::string(40, 'x')] {
                                     sequencer.TriggerSequenceCondition({kHeld, "a"});
                                     ran.Add(name);
                                 },
                                 500, kHeld, "a"});
    Queue("second", 600, kHeld, "a");

    EXPECT_EQ(Report(kHeld, "a"), (Lines{"second", std::string(40, 'x')}));
}

}  // namespace
}  // namespace telk::test
