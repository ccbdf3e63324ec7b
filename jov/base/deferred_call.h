#pragma once

#include <functional>

namespace vorn::jov {

// Runs an action when its scope ends, however it ends. What the action throws is logged and goes no further.
class deferred_call {
public:
    explicit deferred_call(std::function<void()> action);
    ~deferred_call();

    deferred_call(const deferred_call&) = delete;
    deferred_call& operator=(const deferred_call&) = delete;

    // The action will not run.
    void disarm() { armed_ = false; }

private:
    std::function<void()> action_;
    bool armed_ = true;
};

}  // namespace vorn::jov
