#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/chrono.h>

#include "jov/base/format_logger.h"

namespace vorn::jov {

// Calls an operation again while its result asks for it, with a log line before each retry. It runs, and sleeps, on
// the calling thread. The result is of a type that fmt can print.
//
//     auto result = Retry([&] { return open(); }).retries(20).delay(250ms).retry_if(kBusy).run();
template <typename Callable>
class Retry {
public:
    using result_t = std::invoke_result_t<Callable&>;
    using predicate_t = std::function<bool(const result_t&)>;
    using sleeper_t = std::function<void(std::chrono::milliseconds)>;

    explicit Retry(Callable callable) : callable_(std::move(callable)) {}

    // Names the operation in the log lines.
    Retry& description(std::string text) {
        description_ = std::move(text);
        return *this;
    }

    // How many calls may follow the first.
    Retry& retries(int count) {
        retries_ = count;
        return *this;
    }

    Retry& delay(std::chrono::milliseconds between_attempts) {
        delay_ = between_attempts;
        return *this;
    }

    // Replaces the sleep between attempts, for a caller that may have to be woken early.
    Retry& sleep_with(sleeper_t sleeper) {
        sleeper_ = std::move(sleeper);
        return *this;
    }

    // Each adds a reason to retry; one that holds is enough, and without any the first result stands.
    Retry& retry_when(predicate_t predicate) {
        predicates_.push_back(std::move(predicate));
        return *this;
    }
    Retry& retry_if(const result_t& value) {
        return retry_when([value](const result_t& result) { return result == value; });
    }

    // Returns the last result. An exception from the operation ends the run.
    result_t run() {
        for (int attempt = 1;; ++attempt) {
            result_t result = callable_();
            if (attempt > retries_ || !asks_for_retry(result)) {
                return result;
            }
            if (delay_) {
                format_logger.info("{} failed with {}, retrying [{}/{}] after {}", description_, result, attempt,
                                   retries_, *delay_);
                sleeper_(*delay_);
            } else {
                format_logger.info("{} failed with {}, retrying [{}/{}] immediately", description_, result, attempt,
                                   retries_);
            }
        }
    }

private:
    bool asks_for_retry(const result_t& result) const {
        return std::any_of(predicates_.begin(), predicates_.end(),
                           [&](const predicate_t& predicate) { return predicate(result); });
    }

    Callable callable_;
    std::string description_ = "Retry callable";
    int retries_ = 1;
    std::optional<std::chrono::milliseconds> delay_;
    sleeper_t sleeper_ = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
    std::vector<predicate_t> predicates_;
};

}  // namespace vorn::jov
