#include "platform/corefoundation/Object.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include <CoreFoundation/CoreFoundation.h>

#include "platform/control/Inspection.h"
#include "util/NoDestructor.h"

namespace telk::standin {
namespace {

std::recursive_mutex& Mutex() {
    static NoDestructor<std::recursive_mutex> mutex;
    return *mutex;
}

// By address. Guarded by the lock.
std::unordered_map<const void*, Object*>& Objects() {
    static NoDestructor<std::unordered_map<const void*, Object*>> objects;
    return *objects;
}

}  // namespace

Lock::Lock() : unique_lock(Mutex()) {}

void Misuse(std::string_view what) {
    std::fprintf(stderr, "platform stand-in: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

Object::Object(const char* type) : m_type(type) {
    const Lock lock;
    Objects().emplace(this, this);
}

Object::~Object() {
    const Lock lock;
    Objects().erase(this);
}

Object& Object::At(const void* reference) {
    const Lock lock;
    const auto found = Objects().find(reference);
    if (found == Objects().end()) {
        Misuse("a reference to no living object");
    }
    return *found->second;
}

void Object::Retain() {
    const Lock lock;
    ++m_references;
}

int Object::Release() {
    const Lock lock;
    const int left = m_constant ? 1 : --m_references;
    if (left == 0) {
        delete this;
    }
    return left;
}

std::vector<std::string> LiveObjects() {
    const Lock lock;
    std::vector<std::string> types;
    for (const auto& [address, object] : Objects()) {
        if (!object->IsConstant()) {
            types.emplace_back(object->Type());
        }
    }
    return types;
}

}  // namespace telk::standin

using telk::standin::Object;

CFTypeRef CFRetain(CFTypeRef object) {
    Object::At(object).Retain();
    return object;
}

void CFRelease(CFTypeRef object) {
    Object::At(object).Release();
}

CFTypeID CFGetTypeID(CFTypeRef object) {
    return reinterpret_cast<std::uintptr_t>(Object::At(object).Type());
}
