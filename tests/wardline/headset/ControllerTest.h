#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tests/wardline/headset/FakeHeadset.h"
#include "tests/wardline/headset/LockObjects.h"
#include "tests/wardline/headset/TaskThreadTest.h"
#include "wardline/headset/HeadsetController.h"
#include "wardline/headset/ReportBits.h"

namespace telk::test {

// Keeps what a softphone hears as "connected A", "removed A", "set A", "cleared A" and "button A".
class RecordingSoftphone : public wardline::IHeadsetEventListener, public Journal {
public:
    void HeadsetConnectEvent(const sdk::DeviceInfo& info, bool connected) override {
        Heard((connected ? "connected " : "removed ") + info.instanceId);
    }
    void ActiveDeviceChangeEvent(const sdk::DeviceInfo& info, bool set) override {
        Heard((set ? "set " : "cleared ") + info.instanceId);
    }
    void HeadsetInputEvent(const std::string& instanceId, wardline::HeadsetEvent, bool) override {
        Heard("button " + instanceId);
    }

    // Runs inside each call, and may destroy this object.
    std::function<void(const std::string& line)> react = [](const std::string&) {};

private:
    void Heard(const std::string& line) {
        Add(line);
        const auto reaction = react;
        reaction(line);
    }
};

// The controller over the fake headsets "A", "B" and "C", with softphones that are numbered in the order of their keys.
class ControllerTest : public TaskThreadTest {
protected:
    ~ControllerTest() override { controller->ResetHeadsetController(); }

    // The controller only compares handlers.
    sdk::ISoftphoneEventHandler* Handler(int number) {
        return reinterpret_cast<sdk::ISoftphoneEventHandler*>(&m_handlers.at(number));
    }

    // Registers "Phone" and the number. A softphone's listener lives exactly as long as its registration.
    void LogIn(int number, bool telephonyPage = false) {
        auto& softphone = softphones[number] = std::make_unique<RecordingSoftphone>();
        softphone->react = [this](const std::string& line) { react(line); };
        controller->AddCCEventListener({Handler(number), softphone.get()}, "Phone" + std::to_string(number),
                                       telephonyPage);
    }

    void LogOut(int number) {
        if (const auto entry = softphones.extract(number)) {
            controller->RemoveCCEventListener({Handler(number), entry.mapped().get()});
        }
    }

    Lines Heard(int number) { return softphones.at(number)->Take(); }
    bool Choose(int number, const std::string& id) {
        return controller->SetActiveDeviceInstanceId(Handler(number), id);
    }

    bool Write(int number, int state) {
        using namespace wardline;
        return controller->WriteToDevice({Handler(number), nullptr}, (state & OUTPUT_OFF_HOOK) != 0,
                                         (state & OUTPUT_HOLD) != 0, (state & OUTPUT_RING) != 0,
                                         (state & OUTPUT_MUTE) != 0);
    }

    void Press(FakeHeadset& headset, std::uint8_t button) {
        headset.Report(button);
        headset.Report(0);
        RunQueuedTasks();
    }

    // Runs tasks until the headset has been sent something, as it is when its inter-process lock arrives.
    Bytes NextSent(FakeHeadset& headset) {
        Bytes sent;
        EXPECT_TRUE(Eventually([&] {
            RunQueuedTasks();
            sent = headset.TakeSent();
            return !sent.empty();
        }));
        return sent;
    }

    const sdk::CTaskLock lock;  // Tasks run only when the test says so.
    LockObjects objectsOfA{"A"};
    LockObjects objectsOfB{"B"};
    LockObjects objectsOfC{"C"};
    const std::shared_ptr<FakeHeadset> a = std::make_shared<FakeHeadset>("A");
    const std::shared_ptr<FakeHeadset> b = std::make_shared<FakeHeadset>("B");
    const std::shared_ptr<FakeHeadset> c = std::make_shared<FakeHeadset>("C");
    RecordingPlatformListener platform;
    std::map<int, std::unique_ptr<RecordingSoftphone>> softphones;
    std::function<void(const std::string& line)> react = [](const std::string&) {};  // Inside every softphone's calls.
    std::shared_ptr<wardline::CHeadsetController> controller =
        wardline::CHeadsetController::CreateHeadsetControllerInstance(logger);

private:
    std::array<void*, 4> m_handlers{};
};

}  // namespace telk::test
