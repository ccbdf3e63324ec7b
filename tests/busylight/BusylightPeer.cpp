// Another process with a controller in shared mode, the real task thread and one busylight. It prints its log and each
// write, and takes the commands "report <name> <presence> <call state number>", "quit <name>" and "lock".
#include <iostream>
#include <mutex>
#include <sstream>

#include "busylight/BLController.h"
#include "busylight/BLControllerTaskExecutor.h"
#include "busylight/BusyLightLogger.h"
#include "interprocess/NamedMutex.h"
#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "tests/busylight/FakeBusylight.h"
#include "tests/busylight/RawTable.h"

namespace sdk = telk::callcontrol::sdk;
namespace busylight = telk_sdk::busylight;
using namespace telk::test;

namespace {

void Print(const std::string& line) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::cout << line << std::endl;
}

struct PrintingLogger : sdk::ILogger {
    void WriteLog(sdk::LogLevel, const std::string& message) override { Print(message); }
};

// Takes the table's mutex as a visit does, and keeps it.
void LockTable() {
    telk::interprocess::CNamedMutex mutex(RawTable::kMutexName);
    while (!mutex.Open() || !mutex.TryLock()) {
    }
    RawTable::Open().Put(RawTable::kLockTime, RawTable::Lasting());
    Print("locked");
}

}  // namespace

int main() {
    PrintingLogger logger;
    const auto executor = sdk::CTaskExecutor::CreateInstance();
    std::shared_ptr<busylight::CBLController> controller;
    {
        const sdk::CTaskLock lock;
        controller = busylight::CBLController::GetInstance(
            std::make_shared<sdk::CBusyLightLogger>(logger), false,
            std::make_shared<telk_sdk::internal::bl_controller::CBLControllerTaskExecutor>());
        controller->AddDevice(BusylightDevice("light", [](const LightState& state) {
            Print("shows " + Look(state));
            return jov::result_e::Success;
        }));
    }

    for (std::string line; std::getline(std::cin, line);) {
        std::string command;
        busylight::StateInfo info;
        unsigned calls = 0;
        std::istringstream(line) >> command >> info.softphoneName >> info.presence >> calls;
        info.callState = static_cast<busylight::CallStates>(calls);

        const sdk::CTaskLock lock;
        if (command == "report") {
            controller->HandleStateInfo(info);
        } else if (command == "quit") {
            controller->SoftphoneLoggedOut(info.softphoneName);
            controller->ResetBLController();
        } else if (command == "lock") {
            LockTable();
        }
    }

    const sdk::CTaskLock lock;
    controller->ResetBLController();
    executor->DestroyInstance();
}
