#include "jov/base/format_logger.h"
#include "jov/tables/device_ids.h"
#include "tests/support/FakeDevice.h"
#include "tests/wardline/headset/TaskThreadTest.h"
#include "wardline/headset/DeviceScanner.h"

namespace telk::test {
namespace {

using namespace wardline;

// Records what is asked of it, and throws from the step that the test names.
struct ScriptedEnumerator : jov::DeviceEnumerator, Journal {
    void Step(const std::string& name) {
        Add(name);
        if (name == failingStep) {
            throw jov::jov_exception(jov::result_e::DeviceBusy, name + " failed");
        }
    }

    void Plug(const std::string& id, jov::device_family_e family) {
        const auto device = std::make_shared<FakeDevice>();
        device->instanceId = id;
        device->family = family;
        devices.push_back(device);
        listener->device_added(device);
    }

    void add_listener(std::shared_ptr<jov::DeviceListener> added) override { listener = added; }
    void remove_listener(std::shared_ptr<jov::DeviceListener> removed) override {
        Step(removed == listener ? "remove_listener" : "remove a stranger");
    }
    void remove_all_listeners() override { Step("remove_all_listeners"); }
    std::list<std::shared_ptr<jov::Device>> enumerate(std::shared_ptr<jov::DeviceFilter>) override { return {}; }
    void start_device_tracking(std::shared_ptr<jov::DeviceFilter> given) override {
        filter = given;
        Step("start");
    }
    void stop_device_tracking() override { Step("stop"); }
    void sync() override {
        Step("sync");
        for (const auto& device : std::exchange(devices, {})) {
            listener->device_removed(device);
        }
    }

    std::string failingStep;
    std::shared_ptr<jov::DeviceListener> listener;
    std::shared_ptr<jov::DeviceFilter> filter;
    std::vector<std::shared_ptr<jov::Device>> devices;
};

struct Side : IDeviceEventListener, Journal {
    void AddDevice(std::shared_ptr<jov::Device> device) override { Add("add " + device->get_instance_id()); }
    void RemoveDevice(std::shared_ptr<jov::Device> device) override { Add("remove " + device->get_instance_id()); }
};

std::shared_ptr<ScriptedEnumerator> g_enumerator;

struct DeviceScannerTest : TaskThreadTest {
    DeviceScannerTest() { g_enumerator = std::make_shared<ScriptedEnumerator>(); }
    ~DeviceScannerTest() override {
        scanner->ResetDeviceScanner();
        g_enumerator.reset();
    }

    std::shared_ptr<CDeviceScanner> Create() {
        return CDeviceScanner::CreateDeviceScanner(logger, headsets, busylights, false);
    }

    Lines Start() {
        scanner->StartScanner();
        RunQueuedTasks();
        return g_enumerator->Take();
    }

    const sdk::CTaskLock lock;  // Tasks run only when the test says so.
    RecordingLogger laterLogger;
    std::shared_ptr<Side> headsets = std::make_shared<Side>();
    std::shared_ptr<Side> busylights = std::make_shared<Side>();
    std::shared_ptr<CDeviceScanner> scanner = Create();
};

TEST_F(DeviceScannerTest, HandsEachDeviceToItsSideFromItsDetailsUntilTheStop) {
    Start();
    g_enumerator->Plug("H", jov::device_family_e::Qtil);
    g_enumerator->Plug("B", jov::device_family_e::Ulv);
    RunQueuedTasks();
    EXPECT_EQ(headsets->All(), Lines{});

    for (const auto& device : g_enumerator->devices) {
        g_enumerator->listener->device_details_available(device, {});
    }
    EXPECT_EQ(headsets->All(), Lines{});
    scanner->StopScanner();
    RunQueuedTasks();
    EXPECT_EQ(g_enumerator->Take(), (Lines{"stop", "sync", "remove_listener"}));
    EXPECT_EQ(headsets->All(), (Lines{"add H", "remove H"}));
    EXPECT_EQ(busylights->All(), (Lines{"add B", "remove B"}));
}

TEST_F(DeviceScannerTest, LooksForTheMakersDevicesWithOneOfThreeUsages) {
    Start();
    const auto passes = [](std::uint16_t vendor, std::uint16_t page) {
        return g_enumerator->filter->match({{vendor, 0x1234, 7}, {{page, 1}}, "", "Product", "Serial"});
    };
    for (const std::uint16_t page : {std::uint16_t{0xFFFF}, std::uint16_t{0xFF58}, std::uint16_t{0xFF00}}) {
        EXPECT_TRUE(passes(jov::device_ids::vendor_id, page));
        EXPECT_FALSE(passes(jov::device_ids::vendor_id ^ 1, page));
    }
    EXPECT_FALSE(passes(jov::device_ids::vendor_id, 0x000B));
}

TEST_F(DeviceScannerTest, EachStartAfterAFailureOrAStopBeginsWithANewEnumerator) {
    g_enumerator->failingStep = "create";
    EXPECT_EQ(Start(), Lines{"create"});
    EXPECT_TRUE(logger.Has("Error: Caught JOV exception when adding listener: create failed"));
    g_enumerator->failingStep = "start";
    EXPECT_EQ(Start(), (Lines{"create", "start"}));
    EXPECT_TRUE(logger.Has("Error: Caught JOV exception on starting device tracking: start failed"));

    g_enumerator->failingStep.clear();
    scanner->StopScanner();
    EXPECT_EQ(Start(), (Lines{"create", "start"}));
    EXPECT_EQ(Start(), Lines{});
    scanner->StopScanner();
    EXPECT_EQ(Start(), (Lines{"stop", "sync", "remove_listener", "create", "start"}));
    EXPECT_EQ(logger.Count("Getting device filter"), 1);
}

TEST_F(DeviceScannerTest, ResetStopsAtOnceAndWhatIsStillQueuedComesToNothing) {
    Start();
    g_enumerator->Plug("H", jov::device_family_e::Qtil);
    scanner->StopScanner();
    scanner->StartScanner();
    scanner->ResetDeviceScanner();
    EXPECT_EQ(g_enumerator->Take(), (Lines{"stop", "sync", "remove_listener"}));

    headsets.reset();
    RunQueuedTasks();
    EXPECT_EQ(g_enumerator->Take(), Lines{});
    jov::format_logger.info("unheard");
    EXPECT_FALSE(logger.Has("unheard"));
}

TEST_F(DeviceScannerTest, ASecondResetLeavesTheNextScannerAlone) {
    EXPECT_EQ(Create(), scanner);
    scanner->ResetDeviceScanner();
    const auto earlier = std::exchange(scanner, Create());
    Start();

    earlier->ResetDeviceScanner();
    EXPECT_EQ(Create(), scanner);
    jov::format_logger.info("still heard");
    EXPECT_TRUE(logger.Has("still heard"));
}

TEST_F(DeviceScannerTest, AScannerThatStartsBeforeTheLastOneIsResetKeepsTheDeviceLibrarysLines) {
    Start();
    scanner->EndDeviceTracking();
    const auto earlier =
        std::exchange(scanner, CDeviceScanner::CreateDeviceScanner(laterLogger, headsets, busylights, false));
    ASSERT_NE(scanner, earlier);
    Start();

    earlier->ResetDeviceScanner();
    jov::format_logger.info("heard later");
    EXPECT_TRUE(laterLogger.Has("heard later"));
    EXPECT_FALSE(logger.Has("heard later"));
}

}  // namespace
}  // namespace telk::test

// This program has no platform layer.
std::shared_ptr<vorn::jov::DeviceEnumerator> vorn::jov::DeviceEnumerator::create_platform_enumerator(
    const configuration_t&) {
    telk::test::g_enumerator->Step("create");
    return telk::test::g_enumerator;
}
