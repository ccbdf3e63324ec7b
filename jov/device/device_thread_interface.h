#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "jov/base/number_formatter.h"

namespace vorn::jov {

class CDevice;

// A device's worker as the loop that looks for devices behind it sees it. pause(), resume(), restart() and stop() wait
// for the worker, so they are for any thread but that one.
class NestedEnumeratorInterface {
public:
    enum class action_e : std::int32_t { Terminate = 0, Enumerate = 1, StayPaused = 2, Pause = 3 };

    virtual ~NestedEnumeratorInterface() = default;

    // The body of the thread.
    virtual void run(std::shared_ptr<CDevice> device) = 0;

    // Returns when the loop has been told Pause and has come back for more. Tasks wait until resume().
    virtual void pause() = 0;
    virtual void resume() = 0;

    // Starts a stopped worker again, for the same device.
    virtual void restart() = 0;

    // Returns when the thread has ended. Tasks that have not run are dropped.
    virtual void stop() = 0;

    // For the loop, on the worker: runs tasks until there has been none for the rest of the time-out, or until another
    // thread wants something, and says what to do next.
    virtual action_e get_next_action(const std::chrono::milliseconds& timeout) = 0;
};

// The same worker as its device sees it. The operations that NestedEnumeratorInterface has too mean the same.
class DeviceThreadInterface {
public:
    virtual ~DeviceThreadInterface() = default;

    // Returns when the thread runs. It keeps the device alive until it ends.
    virtual void start(std::shared_ptr<CDevice> device) = 0;

    // Both are stop().
    virtual void terminate() = 0;
    virtual void shutdown() = 0;

    virtual void run(std::shared_ptr<CDevice> device) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void restart() = 0;
    virtual void stop() = 0;
    virtual NestedEnumeratorInterface::action_e get_next_action(const std::chrono::milliseconds& timeout) = 0;
};

}  // namespace vorn::jov

template <>
struct fmt::formatter<vorn::jov::NestedEnumeratorInterface::action_e>
    : vorn::jov::NumberFormatter<vorn::jov::NestedEnumeratorInterface::action_e> {};
