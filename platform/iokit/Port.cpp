/*
 * Keeps the registry of simulated services and carries what happens to a device to the watchers. A
 * connection plugs its port in and out under the registry's lock, and the port turns its
 * description into services, lists or erases them, and has each change told while that lock is
 * held. Input reports reach the listening watchers under the same lock. Transfers are counted
 * instead, so that a connection can first unplug its port and then wait for the handlers still
 * running.
 */
#include "platform/iokit/Port.h"

#include <algorithm>
#include <iterator>

#include "platform/corefoundation/Object.h"
#include "util/NoDestructor.h"
#include "util/ScopeExit.h"

namespace telk::standin {
namespace {

struct Registry {
    // Recursive because a thread may take it again while holding it: a notification, for one, is
    // constructed under it and then calls Watch.
    std::recursive_mutex mutex;
    std::vector<ServicePtr> services;  // Guarded by mutex.
    std::vector<Watcher*> watchers;    // Guarded by mutex.
};

Registry& TheRegistry() {
    static NoDestructor<Registry> registry;
    return *registry;
}

// Skips the watchers that come or go meanwhile, as a HID manager's devices do.
void TellWatchers(void (Watcher::*news)(const ServicePtr&), const ServicePtr& service) {
    // Refers to the live list, while the loop walks a copy. A watcher removed meanwhile is no
    // longer found here and is not touched, and one added meanwhile is not in the copy and misses
    // this news.
    const auto& watchers = TheRegistry().watchers;
    for (Watcher* watcher : std::vector(watchers)) {
        if (std::find(watchers.begin(), watchers.end(), watcher) != watchers.end()) {
            (watcher->*news)(service);
        }
    }
}

// Keeps the registry's order, in which a USB device precedes its interfaces. Unplug relies on that
// when it goes backwards.
std::vector<ServicePtr> ServicesOf(const Port& port) {
    std::vector<ServicePtr> services;
    std::copy_if(PresentServices().begin(), PresentServices().end(), std::back_inserter(services),
                 [&](const ServicePtr& service) { return service->port.get() == &port; });
    return services;
}

}  // namespace

RegistryLock::RegistryLock() : unique_lock(TheRegistry().mutex) {}

void Watcher::Watch() {
    const RegistryLock lock;
    // Called once per watcher, since a second entry would have it told everything twice.
    TheRegistry().watchers.push_back(this);
}

Watcher::~Watcher() {
    Unwatch();
}

void Watcher::Unwatch() {
    // Waits for news being told on another thread, so that no such call is still running in the
    // watcher when this returns.
    const RegistryLock lock;
    std::erase(TheRegistry().watchers, this);
}

const std::vector<ServicePtr>& PresentServices() {
    return TheRegistry().services;
}

Port::Port(DeviceDescription given) : description(std::move(given)) {}

void Port::Plug() {
    // Plugging in a device that is already there changes nothing, not even its configuration.
    if (!ServicesOf(*this).empty()) {
        return;
    }
    // With location 20 the device is IOService:/Simulated/Device@20, and its second interface has
    // /Interface@1 appended.
    const std::string path = "IOService:/Simulated/Device@" + std::to_string(description.location);
    const auto add = [&](Service::Kind kind, std::size_t index, const std::string& name, const Properties& properties,
                         const ServicePtr& parent = nullptr) {
        ServicePtr service(new Service{kind, shared_from_this(), index, name, properties, parent});
        // Listed before it is announced, so that a watcher that reads the present services on
        // hearing of it finds it.
        TheRegistry().services.push_back(service);
        TellWatchers(&Watcher::Arrived, service);
        return service;
    };

    if (const auto& usb = description.usb) {
        {
            // Undoes an earlier SetConfiguration when the device re-enumerates. The lock ends
            // before the first announcement, so that a watcher may take it.
            const Guard guard = Lock();
            configuration = usb->configuration;
        }
        const ServicePtr device = add(Service::Kind::UsbDevice, 0, path, {});
        for (std::size_t i = 0; i < usb->interfaces.size(); ++i) {
            add(Service::Kind::UsbInterface, i, path + "/Interface@" + std::to_string(i), usb->interfaces[i], device);
        }
    }
    for (std::size_t i = 0; i < description.hid.size(); ++i) {
        add(Service::Kind::Hid, i, path + "/Hid@" + std::to_string(i), description.hid[i].properties);
    }
}

void Port::Unplug() {
    // A copy, since the loop erases from the registry's list. It also keeps each service alive
    // while the watchers hear that it left.
    const auto services = ServicesOf(*this);
    // Children go before their parent.
    std::for_each(services.rbegin(), services.rend(), [](const ServicePtr& service) {
        // Cleared first, so that no new transfer passes its check once the watchers hear.
        service->present = false;
        std::erase(TheRegistry().services, service);
        TellWatchers(&Watcher::Left, service);
    });
}

std::vector<ServicePtr> Port::Services(Service::Kind kind) const {
    auto services = ServicesOf(*this);
    std::erase_if(services, [&](const ServicePtr& service) { return service->kind != kind; });
    return services;
}

IOReturn Port::Transfer(const Service& service, Absence absence, const std::function<IOReturn()>& handler) {
    {
        // Counted under the lock that the wait takes, so that a wait that follows the unplugging misses no handler.
        const Guard guard(m_transferMutex);
        if (!service.present) {
            return absence.before;
        }
        ++m_transfers;
    }
    // Declared after the count goes up, so the early return leaves the count alone, while a
    // handler that throws still lowers it.
    const ScopeExit ended([this] {
        const Guard guard(m_transferMutex);
        // With two handlers running, the first to end takes the count from 2 to 1 and wakes
        // nobody.
        if (--m_transfers == 0) {
            m_transferEnded.notify_all();
        }
    });
    const IOReturn result = handler();
    // A device that goes during the transfer fails it, whatever it answered.
    return service.present ? result : absence.during;
}

void Port::WaitForTransfers() {
    Guard guard(m_transferMutex);
    m_transferEnded.wait(guard, [this] { return m_transfers == 0; });
}

Connection::Connection(DeviceDescription description) : m_port(std::make_shared<Port>(std::move(description))) {}

// NOLINTNEXTLINE(bugprone-exception-escape): unplugging throws only when memory runs out.
Connection::~Connection() {
    // The transfers under way fail, and their handlers, which may use the device, end before it goes.
    Unplug();
    // The registry's lock has been given back by now. Waiting with it held would deadlock with a
    // handler that takes it.
    m_port->WaitForTransfers();
}

void Connection::Plug() {
    const RegistryLock lock;
    m_port->Plug();
}

void Connection::Unplug() {
    const RegistryLock lock;
    m_port->Unplug();
}

void Connection::SendInput(std::size_t hidInterface, const Bytes& report, IOReturn result) {
    const RegistryLock lock;
    for (const ServicePtr& service : m_port->Services(Service::Kind::Hid)) {
        // Walks the live list and not a copy, so an Input must neither add nor remove a watcher.
        for (Watcher* watcher : TheRegistry().watchers) {
            if (service->index == hidInterface && watcher->ListensTo(*service)) {
                watcher->Input(report, result);
            }
        }
    }
}

// One listener on any of the HID interfaces is enough. The answer may be out of date once the lock
// is released.
bool Connection::HasListener() const {
    const RegistryLock lock;
    for (const ServicePtr& service : m_port->Services(Service::Kind::Hid)) {
        for (const Watcher* watcher : TheRegistry().watchers) {
            if (watcher->ListensTo(*service)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace telk::standin
