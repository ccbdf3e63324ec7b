#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/control/Connection.h"
#include "platform/corefoundation/Object.h"

namespace telk::standin {

// The lock of the registry: its services and their watchers. It comes before the lock of every object but a USB user
// client's, whose calls that list interfaces or re-enumerate take it, and is held while the watchers hear of a change.
class RegistryLock : public std::unique_lock<std::recursive_mutex> {
public:
    RegistryLock();
};

// One entry of the registry. It stays in memory after its device has gone for as long as somebody refers to it, and a
// device that comes back gets new ones.
struct Service {
    enum class Kind { UsbDevice, UsbInterface, Hid };

    Kind kind;
    std::shared_ptr<Port> port;
    std::size_t index;  // Among the port's USB or HID interfaces.
    std::string path;
    Properties properties;
    std::shared_ptr<Service> parent;  // The USB device of a USB interface, and null for the others.

    std::atomic<bool> present = true;      // Changes under the registry's lock.
    bool claimed = false;                  // A USB user client has it open. Guarded by the port's lock.
    io_service_t handle = IO_OBJECT_NULL;  // Guarded by the lock of the handles.
};

using ServicePtr = std::shared_ptr<Service>;

// What a transfer answers when its device has gone before it starts, and when the device goes while it is under way.
struct Absence {
    IOReturn before;
    IOReturn during;
};

// Hears what the devices do, with the registry's lock held. A derived class starts to hear at the end of its
// constructor and stops first thing in its destructor, so that it is whole whenever it hears.
class Watcher {
public:
    Watcher() = default;
    virtual ~Watcher();

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    void Watch();
    void Unwatch();

    virtual void Arrived(const ServicePtr& /*service*/) {}
    virtual void Left(const ServicePtr& /*service*/) {}
    virtual void Input(const Bytes& /*report*/, IOReturn /*result*/) {}
    virtual bool ListensTo(const Service& /*service*/) const { return false; }
};

// The services that are present, oldest first. Guarded by the registry's lock.
const std::vector<ServicePtr>& PresentServices();

// Where a device is plugged in. Its connection and its services share it.
class Port : public std::enable_shared_from_this<Port> {
public:
    explicit Port(DeviceDescription given);

    // Called with the registry's lock held.
    void Plug();
    void Unplug();
    std::vector<ServicePtr> Services(Service::Kind kind) const;

    // Runs one of the device's handlers, unless the service is gone, and fails it when the service goes meanwhile.
    // Called without a lock, and holds none while the handler runs, so that the handlers of several threads may run
    // at once.
    IOReturn Transfer(const Service& service, Absence absence, const std::function<IOReturn()>& handler);
    // Waits until no handler runs. Once the services are gone, none starts again. Not called from a handler.
    void WaitForTransfers();

    // Guards the configuration and the claims of the services.
    [[nodiscard]] Guard Lock() const { return Guard(m_mutex); }

    const DeviceDescription description;
    std::uint8_t configuration = 0;  // Guarded by Lock().

private:
    Mutex m_transferMutex;  // Taken with no other lock held.
    std::condition_variable m_transferEnded;
    int m_transfers = 0;  // The handlers that run. Guarded by m_transferMutex.
    mutable Mutex m_mutex;
};

}  // namespace telk::standin
