#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>

#include "jov/macos/interface_enumerator.h"
#include "platform/control/Connection.h"
#include "platform/control/Inspection.h"
#include "tests/jov/base/captured_log.h"
#include "tests/support/Threads.h"

namespace vorn::jov::test {

using telk::standin::Bytes;
using telk::standin::Connection;
using telk::standin::Interception;
using telk::test::Eventually;

using interface_list_t = std::vector<std::unique_ptr<os_interface_t>>;

// Keeps the interfaces that it is given, and notes "+id" and "-id" for each that comes and goes.
class CollectingListener : public OsInterfaceListener {
public:
    void interface_added(std::unique_ptr<os_interface_t> os_interface) override {
        const std::lock_guard lock(mutex_);
        events.Add("+" + os_interface->get_id());
        interfaces_.push_back(std::move(os_interface));
    }
    void interface_removed(const std::string& id) override { events.Add("-" + id); }
    void enumerator_removed(const std::string& /*name*/) override {}
    void os_notification(const os_notification_t& /*notification*/) override {}

    interface_list_t take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(interfaces_, {});
    }

    telk::test::Journal events;

private:
    std::mutex mutex_;
    interface_list_t interfaces_;  // Guarded by mutex_.
};

// The interfaces that are present.
inline interface_list_t scan() {
    const auto listener = std::make_shared<CollectingListener>();
    macos::InterfaceEnumerator().enumerate_interfaces(listener);
    return listener->take();
}

// The first interface that is present.
inline std::unique_ptr<os_interface_t> scan_one() {
    return std::move(scan().at(0));
}

// A failure as in "1006 message", or nothing when the operation does not throw.
template <typename Operation>
std::string thrown_by(Operation operation) {
    try {
        operation();
    } catch (const jov_exception& error) {
        return std::to_string(static_cast<int>(error.code())) + " " + error.message();
    }
    return {};
}

// Starts the transfer on a thread of its own and returns once that thread has blocked in it, which it fails to do
// when the transfer ends at once.
template <typename Transfer>
auto start_blocked(Transfer transfer) {
    const auto thread = std::make_shared<std::atomic<pid_t>>(0);
    auto result = std::async(std::launch::async, [thread, transfer] {
        *thread = gettid();
        return transfer();
    });
    EXPECT_TRUE(Eventually([&] { return *thread != 0 && telk::test::IsAsleep(*thread); }))
        << "the transfer did not block";
    return result;
}

// Fails a test that leaves one of the system's objects alive.
class LayerTest : public testing::Test {
protected:
    ~LayerTest() override { EXPECT_THAT(telk::standin::LiveObjects(), testing::IsEmpty()); }

    CapturedLog log_;
};

}  // namespace vorn::jov::test
