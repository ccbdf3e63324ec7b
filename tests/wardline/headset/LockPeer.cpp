// Another process that uses a headset's lock. Its argument is the instance id; it reads "acquire" and "release", and
// prints the lock's log lines and "ARRIVED" each time the lock does.
#include <iostream>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "wardline/headset/GlobalIPCLock.h"

namespace {

namespace sdk = wardline::sdk;

class Printer final : public sdk::ILogger {
public:
    void WriteLog(sdk::LogLevel, const std::string& message) override {
        const std::lock_guard lock(m_mutex);
        std::cout << message << std::endl;
    }

private:
    std::mutex m_mutex;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    std::cin.tie(nullptr);
    Printer printer;
    const auto executor = sdk::CTaskExecutor::CreateInstance();
    // Each step under the task lock, as a headset takes it; never while waiting, since the arrival is a task.
    std::optional<wardline::CGlobalIPCLock> lock;
    {
        const sdk::CTaskLock taskLock;
        lock.emplace(argv[1], printer, [&printer] { printer.WriteLog(sdk::LogLevel::Info, "ARRIVED"); });
    }
    for (std::string command; std::getline(std::cin, command);) {
        const sdk::CTaskLock taskLock;
        if (command == "acquire") {
            lock->AcquireLock();
        } else {
            lock->ReleaseLock();
        }
    }
    {
        const sdk::CTaskLock taskLock;
        lock->ReleaseLock();
        lock.reset();
    }
    executor->DestroyInstance();
}
