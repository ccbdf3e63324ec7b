/*
 * Lets clients hold reference-counted objects by number, and implements the registry calls on top
 * of that. One table maps each number to its live object; a handle enters it on construction and
 * leaves it on destruction, and the table itself owns no reference. A service has one current
 * handle at most, which iterators and path lookups share. Locks nest in one order: an iterator's
 * mutex, then that of the services' handles, then the table's.
 */
#include "platform/iokit/Handles.h"

#include <cstdio>
#include <unordered_map>

#include "platform/corefoundation/Values.h"
#include "util/NoDestructor.h"

namespace telk::standin {
namespace {

struct HandleTable {
    std::shared_mutex mutex;
    std::unordered_map<io_object_t, Handle*> handles;  // Guarded by mutex.
    io_object_t lastNumber = 0x1000;                   // Guarded by mutex.

    io_object_t Add(Handle* handle) {
        const std::unique_lock lock(mutex);
        // The number goes up before its use, so the first is 0x1001. It does not come down when a
        // handle goes, so a stale number finds no newer object.
        handles.emplace(++lastNumber, handle);
        return lastNumber;
    }
};

HandleTable& Table() {
    static NoDestructor<HandleTable> table;
    return *table;
}

// Guards the handle of every service.
Mutex& ServiceHandleMutex() {
    static NoDestructor<Mutex> mutex;
    return *mutex;
}

}  // namespace

Handle::Handle(const char* type) : Object(type), m_number(Table().Add(this)) {}

Handle::~Handle() {
    const std::unique_lock lock(Table().mutex);
    Table().handles.erase(m_number);
}

Handle* Handle::Find(io_object_t number) {
    const std::shared_lock lock(Table().mutex);
    const auto found = Table().handles.find(number);
    // The pointer carries no reference and the lock ends here, so something else must keep the
    // object alive.
    return found == Table().handles.end() ? nullptr : found->second;
}

io_object_t Handle::HandOver(Handle* handle) {
    return handle->Number();
}

// Called with the mutex of the services' handles held.
ServiceHandle::ServiceHandle(ServicePtr named) : Handle("io_service_t"), service(std::move(named)) {
    service->handle = Number();
}

// A handle whose last reference is going stays in its table until this has run.
ServiceHandle::~ServiceHandle() {
    const Guard guard(ServiceHandleMutex());
    // For may have given the service a new handle after this one's count ran out. If this one is
    // 0x1005 and the new one 0x1006, the field holds 0x1006 and must stay.
    if (service->handle == Number()) {
        service->handle = IO_OBJECT_NULL;
    }
}

Ref<ServiceHandle> ServiceHandle::For(const ServicePtr& service) {
    const Guard guard(ServiceHandleMutex());
    if (service->handle != IO_OBJECT_NULL) {
        // The number still resolves, because the destructor clears the field under this same mutex
        // before the base class erases the entry. TryRetain fails when the last reference has
        // already gone, and a new handle is made instead.
        if (auto& existing = Get<ServiceHandle>(service->handle); existing.TryRetain()) {
            return Ref<ServiceHandle>::Adopt(&existing);
        }
    }
    return Ref<ServiceHandle>::Adopt(new ServiceHandle(service));
}

Handle* ServiceHandle::Of(const Service& service) {
    const Guard guard(ServiceHandleMutex());
    return Find(service.handle);
}

Iterator::Iterator(const std::vector<ServicePtr>& services)
    : Handle("io_iterator_t"), m_services(services.begin(), services.end()) {}

io_object_t Iterator::Next() {
    const Guard guard(m_mutex);
    if (m_services.empty()) {
        return IO_OBJECT_NULL;
    }
    const io_object_t number = HandOver(ServiceHandle::For(m_services.front()).Detach());
    m_services.pop_front();
    return number;
}

}  // namespace telk::standin

using namespace telk::standin;

kern_return_t IOObjectRetain(io_object_t object) {
    Handle::Get<Handle>(object).Retain();
    return kIOReturnSuccess;
}

kern_return_t IOObjectRelease(io_object_t object) {
    Handle::Get<Handle>(object).Release();
    return kIOReturnSuccess;
}

io_object_t IOIteratorNext(io_iterator_t iterator) {
    return iterator == IO_OBJECT_NULL ? IO_OBJECT_NULL : Handle::Get<Iterator>(iterator).Next();
}

kern_return_t IORegistryEntryGetPath(io_registry_entry_t entry, const io_name_t plane, io_string_t path) {
    if (const auto failure = Intercept(__func__)) {
        return *failure;
    }
    const Service& service = *Handle::Get<ServiceHandle>(entry).service;
    if (!service.present || std::string_view(plane) != kIOServicePlane) {
        return kIOReturnBadArgument;
    }
    // The size is that of the type, 512, since `path` is a mere pointer here. A longer path is cut
    // to 511 characters and a terminator.
    std::snprintf(path, sizeof(io_string_t), "%s", service.path.c_str());
    return kIOReturnSuccess;
}

io_registry_entry_t IORegistryEntryFromPath(mach_port_t mainPort, const io_string_t path) {
    if (Intercept(__func__) || mainPort != MACH_PORT_NULL) {
        return IO_OBJECT_NULL;
    }
    const RegistryLock lock;
    for (const ServicePtr& service : PresentServices()) {
        if (service->path == path) {
            return Handle::HandOver(ServiceHandle::For(service).Detach());
        }
    }
    return IO_OBJECT_NULL;
}

CFTypeRef IORegistryEntryCreateCFProperty(io_registry_entry_t entry, CFStringRef key, CFAllocatorRef /*allocator*/,
                                          IOOptionBits /*options*/) {
    if (Intercept(__func__)) {
        return nullptr;
    }
    const Properties& properties = Handle::Get<ServiceHandle>(entry).service->properties;
    const auto found = properties.find(As<String>(key).content);
    return found == properties.end() ? nullptr : MakeValue(found->second).Detach();
}
