#include <stdexcept>

#include <gmock/gmock.h>

#include "jov/base/retry.h"
#include "tests/jov/base/captured_log.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(Retry, GivesUpWithTheLastResultAndLogsEachRetry) {
    const CapturedLog log;
    int calls = 0;
    Retry look_up([&] { return ++calls < 0; });

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(look_up.description("Look-up").retries(2).delay(5ms).retry_if(false).run());

    EXPECT_GE(std::chrono::steady_clock::now() - start, 10ms);
    EXPECT_EQ(calls, 3);
    EXPECT_THAT(log->All(), ElementsAre("info []: Look-up failed with false, retrying [1/2] after 5ms",
                                        "info []: Look-up failed with false, retrying [2/2] after 5ms"));
}

TEST(Retry, StopsAtTheFirstResultThatNoConditionNames) {
    int calls = 0;
    const auto count = [&] { return ++calls; };
    EXPECT_EQ(Retry(count).retries(9).retry_if(1).retry_when([](int result) { return result == 2; }).run(), 3);
    EXPECT_EQ(Retry(count).retries(9).run(), 4);
}

TEST(Retry, RetriesOnceAndAtOnceByDefault) {
    const CapturedLog log;
    EXPECT_EQ(Retry([] { return 5; }).retry_if(5).run(), 5);
    EXPECT_THAT(log->All(), ElementsAre("info []: Retry callable failed with 5, retrying [1/1] immediately"));
}

TEST(Retry, AnExceptionEndsTheRun) {
    const CapturedLog log;
    Retry failing([]() -> bool { throw std::runtime_error("gone"); });
    EXPECT_THROW(failing.retry_if(false).run(), std::runtime_error);
    EXPECT_THAT(log->All(), testing::IsEmpty());
}

}  // namespace
}  // namespace vorn::jov::test
