#pragma once

#include <deque>
#include <vector>

#include "platform/corefoundation/Object.h"
#include "platform/iokit/Port.h"

// The objects that a client knows by number.
namespace telk::standin {

// Numbers are never used twice.
class Handle : public Object {
public:
    explicit Handle(const char* type);
    ~Handle() override;

    // Null for a number that names nothing.
    static Handle* Find(io_object_t number);

    // The object of that number, which must be alive and of that class.
    template <typename T>
    static T& Get(io_object_t number) {
        return As<T>(static_cast<Object*>(Find(number)));
    }

    // The number under which a client takes over the caller's reference.
    static io_object_t HandOver(Handle* handle);

    io_object_t Number() const { return m_number; }

private:
    const io_object_t m_number;
};

class ServiceHandle final : public Handle {
public:
    // One more reference to the service's handle, which is made when there is none.
    static Ref<ServiceHandle> For(const ServicePtr& service);
    // The service's handle, if it has one.
    static Handle* Of(const Service& service);
    ~ServiceHandle() override;

    const ServicePtr service;

private:
    explicit ServiceHandle(ServicePtr named);
};

class Iterator : public Handle {
public:
    explicit Iterator(const std::vector<ServicePtr>& services);

    virtual io_object_t Next();

protected:
    Mutex m_mutex;
    std::deque<ServicePtr> m_services;  // Guarded by m_mutex.
};

}  // namespace telk::standin
