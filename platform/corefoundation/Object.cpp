/*
 * Keeps the table of living objects and their reference counts, on which CFRetain, CFRelease and
 * CFGetTypeID rest. An object enters the table in its constructor and leaves it in its destructor,
 * so At can reject an address that is not listed without ever dereferencing it.
 */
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

struct ObjectTable {
    std::shared_mutex mutex;
    std::unordered_map<const void*, Object*> objects;  // By address. Guarded by mutex.
};

ObjectTable& Table() {
    static NoDestructor<ObjectTable> table;
    return *table;
}

}  // namespace

void Misuse(std::string_view what) {
    std::fprintf(stderr, "platform stand-in: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

Object::Object(const char* type) : m_type(type) {
    const std::unique_lock lock(Table().mutex);
    Table().objects.emplace(this, this);
}

Object::~Object() {
    const std::unique_lock lock(Table().mutex);
    Table().objects.erase(this);
}

Object& Object::At(const void* reference) {
    const std::shared_lock lock(Table().mutex);
    const auto found = Table().objects.find(reference);
    if (found == Table().objects.end()) {
        Misuse("a reference to no living object");
    }
    return *found->second;
}

void Object::Retain() {
    m_references.fetch_add(1, std::memory_order_relaxed);
}

// A plain increment could revive an object whose count has reached 0 and which is being deleted.
// The count is therefore raised only from a value above 0. A failed exchange reloads it, so the
// test runs again on the fresh value.
bool Object::TryRetain() {
    int count = m_references.load(std::memory_order_relaxed);
    while (count > 0) {
        if (m_references.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) {
            return true;
        }
    }
    return false;
}

int Object::Release() {
    // Constants do not count down, and the answer of 1 tells the caller that the object is still
    // there.
    if (m_constant) {
        return 1;
    }
    // The release half publishes this thread's writes to the object, and the acquire half lets the
    // thread that deletes it see those of all earlier holders.
    const int left = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) {
        delete this;
    }
    return left;
}

std::vector<std::string> LiveObjects() {
    const std::shared_lock lock(Table().mutex);
    std::vector<std::string> types;
    for (const auto& [address, object] : Table().objects) {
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
