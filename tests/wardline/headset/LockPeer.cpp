// Another process that uses a headset's lock. Its argument is the instance id; it reads "acquire" and "release", and
// prints the lock's log lines and "ARRIVED" each time the lock does.
#include <iostream>
#include <mutex>
#include <string>

#include "sdk/executor/TaskExecutor.h"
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
    wardline::CGlobalIPCLock lock(argv[1], printer, [&printer] { printer.WriteLog(sdk::LogLevel::Info, "ARRIVED"); });
    for (std::string command; std::getline(std::cin, command);) {
        if (command == "acquire") {
            lock.AcquireLock();
        } else {
            lock.ReleaseLock();
        }
    }
    lock.ReleaseLock();
    executor->DestroyInstance();
}
