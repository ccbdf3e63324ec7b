#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/control/Connection.h"

namespace telk::standin {

// One entry of the registry. It stays in memory after its device has gone for as long as somebody refers to it, and a
// device that comes back gets new ones. Guarded by the lock.
struct Service {
    enum class Kind { UsbDevice, UsbInterface, Hid };

    Kind kind;
    std::shared_ptr<Port> port;
    std::size_t index;  // Among the port's USB or HID interfaces.
    std::string path;
    Properties properties;

    bool present = true;
    bool claimed = false;  // A USB user client has it open.
    io_service_t handle = IO_OBJECT_NULL;
};

using ServicePtr = std::shared_ptr<Service>;

// Hears what the devices do, with the lock held, from its construction to its destruction.
class Watcher {
public:
    Watcher();
    virtual ~Watcher();

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    virtual void Arrived(const ServicePtr& /*service*/) {}
    virtual void Left(const ServicePtr& /*service*/) {}
    virtual void Input(const Bytes& /*report*/, IOReturn /*result*/) {}
    virtual bool ListensTo(const Service& /*service*/) const { return false; }
};

// The services that are present, oldest first. Guarded by the lock.
const std::vector<ServicePtr>& PresentServices();

// Where a device is plugged in. Its connection and its services share it.
class Port : public std::enable_shared_from_this<Port> {
public:
    explicit Port(DeviceDescription given);

    // Called with the lock held.
    void Plug();
    void Unplug();
    std::vector<ServicePtr> Services(Service::Kind kind) const;

    // Runs one of the device's handlers, unless the service is gone, and fails it when the service goes meanwhile.
    // Called without the lock.
    IOReturn Transfer(const Service& service, const std::function<IOReturn()>& handler);
    [[nodiscard]] std::unique_lock<std::recursive_mutex> ExcludeTransfers() {
        return std::unique_lock(m_transferMutex);
    }

    const DeviceDescription description;
    std::uint8_t configuration = 0;  // Guarded by the lock.

private:
    std::recursive_mutex m_transferMutex;  // Held while a handler runs, and taken before the lock.
};

}  // namespace telk::standin
