#include "platform/iokit/Handles.h"

#include <cstdio>
#include <unordered_map>

#include "platform/corefoundation/Values.h"
#include "util/NoDestructor.h"

namespace telk::standin {
namespace {

// Guarded by the lock.
struct HandleTable {
    std::unordered_map<io_object_t, Handle*> handles;
    io_object_t lastNumber = 0x1000;
};

HandleTable& Table() {
    static NoDestructor<HandleTable> table;
    return *table;
}

}  // namespace

Handle::Handle(const char* type) : Object(type), m_number(++Table().lastNumber) {
    Table().handles.emplace(m_number, this);
}

Handle::~Handle() {
    Table().handles.erase(m_number);
}

Handle* Handle::Find(io_object_t number) {
    const auto found = Table().handles.find(number);
    return found == Table().handles.end() ? nullptr : found->second;
}

io_object_t Handle::HandOver(Handle* handle) {
    return handle->Number();
}

ServiceHandle::ServiceHandle(ServicePtr named) : Handle("io_service_t"), service(std::move(named)) {
    service->handle = Number();
}

Ref<ServiceHandle> ServiceHandle::For(const ServicePtr& service) {
    if (service->handle != IO_OBJECT_NULL) {
        return Ref(Get<ServiceHandle>(service->handle));
    }
    return Ref<ServiceHandle>::Adopt(new ServiceHandle(service));
}

Iterator::Iterator(const std::vector<ServicePtr>& services)
    : Handle("io_iterator_t"), m_services(services.begin(), services.end()) {}

io_object_t Iterator::Next() {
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
    const Lock lock;
    Handle::Get<Handle>(object).Retain();
    return kIOReturnSuccess;
}

kern_return_t IOObjectRelease(io_object_t object) {
    const Lock lock;
    Handle::Get<Handle>(object).Release();
    return kIOReturnSuccess;
}

io_object_t IOIteratorNext(io_iterator_t iterator) {
    const Lock lock;
    return iterator == IO_OBJECT_NULL ? IO_OBJECT_NULL : Handle::Get<Iterator>(iterator).Next();
}

kern_return_t IORegistryEntryGetPath(io_registry_entry_t entry, const io_name_t plane, io_string_t path) {
    if (const auto failure = Intercept(__func__)) {
        return *failure;
    }
    const Lock lock;
    const Service& service = *Handle::Get<ServiceHandle>(entry).service;
    if (!service.present || std::string_view(plane) != kIOServicePlane) {
        return kIOReturnBadArgument;
    }
    std::snprintf(path, sizeof(io_string_t), "%s", service.path.c_str());
    return kIOReturnSuccess;
}

io_registry_entry_t IORegistryEntryFromPath(mach_port_t mainPort, const io_string_t path) {
    if (Intercept(__func__) || mainPort != MACH_PORT_NULL) {
        return IO_OBJECT_NULL;
    }
    const Lock lock;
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
    const Lock lock;
    const Properties& properties = Handle::Get<ServiceHandle>(entry).service->properties;
    const auto found = properties.find(As<String>(key).content);
    return found == properties.end() ? nullptr : MakeValue(found->second).Detach();
}
