#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include <gmock/gmock.h>

#include "busylight/BLController.h"
#include "busylight/BusyLightLogger.h"
#include "sdk/executor/TaskLock.h"
#include "tests/busylight/FakeBusylight.h"
#include "tests/busylight/RawTable.h"
#include "tests/support/RecordingHost.h"

namespace telk::test {

namespace sdk = callcontrol::sdk;
using telk_sdk::busylight::BLStateInfo;
using telk_sdk::busylight::CallStates;
using telk_sdk::busylight::CBLController;
using telk_sdk::busylight::StateInfo;
using testing::ElementsAre;
using testing::IsEmpty;

// Keeps the tasks until the test runs them.
class ManualQueue : public CBLController::ITaskQueue {
public:
    void AddTask(const std::function<void()>& task) override {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(task);
    }

    [[nodiscard]] bool WaitForTask() {
        return Eventually([this] {
            const std::lock_guard lock(m_mutex);
            return !m_tasks.empty();
        });
    }

    // Waits for the next task and runs it.
    void RunNext() {
        ASSERT_TRUE(WaitForTask());
        std::unique_lock lock(m_mutex);
        const auto task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;  // Guarded by m_mutex.
};

enum class Mode { Local, Shared };

inline sdk::BLConfigValues Settings() {
    sdk::BLConfigValues settings;
    settings.mode = "Softphone Integration";
    settings.ringingVolume = "High";
    return settings;
}

// A fresh controller with one busylight and a listener, neither of which has heard anything. The test's thread plays
// the task thread, and holds the task lock as that does, unless the test gives it up to let a real task thread run.
struct ControllerRig {
    std::optional<sdk::CTaskLock> taskLock{std::in_place};

    explicit ControllerRig(Mode mode = Mode::Local) {
        RawTable::RemoveFromMachine();
        controller = Instance(mode);
        controller->AddDevice(light);
        controller->AddPlatformListener(&listener);
        shown.Take();
    }

    ~ControllerRig() {
        if (controller) {
            const sdk::CTaskLock lock;
            controller->ResetBLController();
        }
    }

    std::shared_ptr<CBLController> Instance(Mode mode) {
        return CBLController::GetInstance(std::make_shared<sdk::CBusyLightLogger>(log), mode == Mode::Local, queue);
    }

    void Report(const std::string& name, const std::string& presence, CallStates calls = CallStates::UNDEFINED) const {
        controller->HandleStateInfo({.softphoneName = name, .presence = presence, .callState = calls});
    }

    void ReportMessage(const std::string& name, const std::string& presence,
                       CallStates calls = CallStates::UNDEFINED) const {
        controller->HandleStateInfo(
            {.imNotification = true, .softphoneName = name, .presence = presence, .callState = calls});
    }

    // The presence and its softphone, as in "Busy a".
    std::string Presence() const {
        std::string softphone = "unset";
        const std::string presence = controller->GetBLPresenceState(softphone);
        return presence + " " + softphone;
    }

    RecordingLogger log;
    RecordingPlatformListener listener;
    Journal shown;    // The look of each write.
    LightState last;  // The whole of the last write.
    const std::shared_ptr<FakeDevice> light = BusylightDevice("light", [this](const LightState& state) {
        last = state;
        shown.Add(Look(state));
        return jov::result_e::Success;
    });
    const std::shared_ptr<ManualQueue> queue = std::make_shared<ManualQueue>();
    std::shared_ptr<CBLController> controller;
};

}  // namespace telk::test
