#include <stdexcept>
#include <utility>

#include <gmock/gmock.h>

#include "jov/seam/common_interface_enumerator.h"
#include "tests/jov/base/captured_log.h"
#include "tests/jov/seam/stub_interface.h"
#include "tests/support/Journal.h"

namespace vorn::jov {
namespace {

using namespace std::chrono_literals;
using telk::test::Eventually;
using telk::test::Journal;
using testing::ElementsAre;
using testing::IsEmpty;

// A journal line that also tells which thread wrote it.
std::string on_this_thread(const std::string& event) {
    return event + " [" + thread::get_this_thread_name() + "]";
}

struct Listener : OsInterfaceListener, Journal {
    void interface_added(std::unique_ptr<os_interface_t> added) override { Add(on_this_thread("+" + added->get_id())); }
    void interface_removed(const std::string& id) override { Add(on_this_thread("-" + id)); }
    void enumerator_removed(const std::string& name) override { Add(on_this_thread("enumerator " + name)); }
    void os_notification(const os_notification_t&) override { Add(on_this_thread("notification")); }
};

// A platform on which the one interface "present" is plugged in.
class Enumerator : public CommonInterfaceEnumerator {
public:
    Enumerator() : CommonInterfaceEnumerator("test") {}
    ~Enumerator() override { stop(); }

    using CommonInterfaceEnumerator::add_recurring_task;
    using CommonInterfaceEnumerator::add_task;
    using CommonInterfaceEnumerator::need_to_stop_enumeration;
    using CommonInterfaceEnumerator::os_notification;
    using CommonInterfaceEnumerator::passes_pre_filter;
    using CommonInterfaceEnumerator::remove_enumerator;
    using CommonInterfaceEnumerator::remove_interface;

    void plug(const std::string& id) { add_interface(std::make_unique<StubInterface>(id)); }

    Journal steps;
    std::string failing_step;  // Set while the thread does not run.

private:
    void start_enum() override {
        step("start_enum");
        plug("present");
    }

    void stop_enum() override { step("stop_enum"); }

    void enumerate() override {
        step("enumerate");
        plug("present");
    }

    void step(const std::string& name) {
        steps.Add(on_this_thread(name));
        if (name == failing_step) {
            throw std::runtime_error(name + " failed");
        }
    }
};

class CommonInterfaceEnumeratorTest : public testing::Test {
protected:
    void start_and_settle() {
        enumerator.start(listener);
        ASSERT_TRUE(listener->WaitFor("+present [test_enum]"));
        listener->Take();
    }

    const test::CapturedLog log;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    Enumerator enumerator;
};

TEST_F(CommonInterfaceEnumeratorTest, TracksOnItsOwnThreadFromEachStartToItsStop) {
    for (size_t round = 1; round <= 2; ++round) {
        start_and_settle();
        enumerator.add_task([&] {
            enumerator.plug("a");
            enumerator.remove_interface("a");
            enumerator.remove_enumerator("dongle");
            enumerator.os_notification({});
        });
        ASSERT_TRUE(listener->WaitFor("notification"));
        enumerator.stop();
        enumerator.plug("late");

        EXPECT_THAT(listener->Take(), ElementsAre("+a [test_enum]", "-a [test_enum]", "enumerator dongle [test_enum]",
                                                  "notification [test_enum]"));
        EXPECT_THAT(enumerator.steps.Take(), ElementsAre("start_enum [test_enum]", "stop_enum [test_enum]"));
        EXPECT_EQ(log->Count("starting test interface tracking thread"), round);
        EXPECT_EQ(log->Count("stopping test interface tracking thread"), round);
    }
}

TEST_F(CommonInterfaceEnumeratorTest, SecondStartOnlyChangesTheListener) {
    start_and_settle();
    const auto second = std::make_shared<Listener>();
    enumerator.start(second);
    enumerator.add_task([&] { enumerator.plug("a"); });

    ASSERT_TRUE(second->WaitFor("+a"));
    EXPECT_THAT(listener->All(), IsEmpty());
    EXPECT_THAT(enumerator.steps.All(), ElementsAre("start_enum [test_enum]"));
    EXPECT_EQ(log->Count("CommonInterfaceEnumerator::start: Unable to start enumeration thread: 0"), 1U);
}

TEST_F(CommonInterfaceEnumeratorTest, StopDropsTheListenerWakesTheThreadAndForgetsItsTasks) {
    enumerator.stop();
    start_and_settle();
    enumerator.add_task([&] {
        enumerator.steps.Add(enumerator.need_to_stop_enumeration(1ms) ? "stopped too soon" : "asleep");
        EXPECT_TRUE(enumerator.need_to_stop_enumeration(telk::test::kPatience));
        enumerator.plug("while stopping");
    });
    enumerator.add_task([&] { enumerator.plug("left in the queue"); });
    ASSERT_TRUE(enumerator.steps.WaitFor("asleep"));
    enumerator.stop();

    enumerator.start(listener);
    enumerator.add_task([&] { enumerator.plug("a"); });
    ASSERT_TRUE(listener->WaitFor("+a"));
    EXPECT_THAT(listener->All(), ElementsAre("+present [test_enum]", "+a [test_enum]"));
}

TEST_F(CommonInterfaceEnumeratorTest, FailedStartIsUndoneAndCanBeRepeated) {
    enumerator.failing_step = "start_enum";
    enumerator.start(listener);
    ASSERT_TRUE(enumerator.steps.WaitFor("stop_enum [test_enum]"));
    enumerator.stop();
    EXPECT_FALSE(log->Has("interface tracking thread"));

    enumerator.failing_step = "stop_enum";
    start_and_settle();
    enumerator.stop();
    EXPECT_EQ(log->Count("caught deferred function exception - fix in source code: stop_enum failed"), 1U);
}

TEST_F(CommonInterfaceEnumeratorTest, ScanReportsOnTheCallersThreadAndKeepsNoListener) {
    enumerator.enumerate_interfaces(listener);
    enumerator.plug("after a scan");

    enumerator.failing_step = "enumerate";
    EXPECT_THROW(enumerator.enumerate_interfaces(listener), std::runtime_error);
    enumerator.plug("after a failed scan");

    EXPECT_THAT(listener->All(), ElementsAre("+present []"));
}

TEST_F(CommonInterfaceEnumeratorTest, TrackingGoesOnAfterAScan) {
    start_and_settle();
    enumerator.enumerate_interfaces(std::make_shared<Listener>());
    enumerator.plug("a");
    EXPECT_THAT(listener->All(), ElementsAre("+a []"));
}

TEST_F(CommonInterfaceEnumeratorTest, ListenersAndFiltersMayChangeUnderAStreamOfReports) {
    const hardware_id_t id;
    for (int round = 0; round < 50; ++round) {
        enumerator.add_recurring_task(
            [&] {
                if (enumerator.passes_pre_filter(id)) {
                    enumerator.plug("a");
                }
            },
            TaskQueue::repeat_t(0));
        auto passing = std::make_shared<Listener>();
        enumerator.start(passing);
        ASSERT_TRUE(passing->WaitFor("+a"));
        enumerator.set_filter([](const hardware_id_t&) { return true; });

        if (round % 2 == 0) {
            const std::weak_ptr<Listener> gone = std::exchange(passing, nullptr);
            ASSERT_TRUE(Eventually([&] { return gone.expired(); }));
        }
        enumerator.stop();
    }
}

TEST_F(CommonInterfaceEnumeratorTest, EverythingPassesWithoutAPreFilter) {
    const hardware_id_t wanted({1, 2, 3}, {}, "", "", "");
    const hardware_id_t other({4, 5, 6}, {}, "", "", "");
    EXPECT_TRUE(enumerator.passes_pre_filter(other));

    enumerator.set_filter([&](const hardware_id_t& id) { return wanted.match(id); });
    EXPECT_TRUE(enumerator.passes_pre_filter(wanted));
    EXPECT_FALSE(enumerator.passes_pre_filter(other));

    enumerator.set_filter({});
    EXPECT_TRUE(enumerator.passes_pre_filter(other));
}

}  // namespace
}  // namespace vorn::jov
