#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string_view>
#include <utility>

#include <IOKit/IOReturn.h>

// Each object of the stand-in has a lock of its own, as the system's objects do, so that two threads that use different
// objects do not wait for each other, and a sanitizer sees the races between them. The tables that find an object by
// its reference or number are read under a shared lock, which orders no two readers. No lock is held while a callback
// or a device's handler runs.
namespace telk::standin {

using Mutex = std::mutex;
using Guard = std::unique_lock<std::mutex>;

// Ends the process, as the system would.
[[noreturn]] void Misuse(std::string_view what);

// The failure that a test has ordered for this call, if any. Called without a lock.
std::optional<IOReturn> Intercept(std::string_view call);

// Everything that is reference counted. It starts with one reference, and a client's reference is its address.
class Object {
public:
    // The name is a constant whose address also serves as the type id.
    explicit Object(const char* type);
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The living object at that address.
    static Object& At(const void* reference);

    const char* Type() const { return m_type; }
    bool IsConstant() const { return m_constant; }

    void Retain();
    // Returns how many references are left.
    int Release();
    // A reference of its own, unless the last one is being given back meanwhile.
    bool TryRetain();
    // The object is never destroyed, and does not count as alive. Called before anyone else knows it.
    void MakeConstant() { m_constant = true; }

private:
    const char* const m_type;
    std::atomic<int> m_references = 1;
    bool m_constant = false;
};

// The object behind a client's reference, which must be alive and of that class.
template <typename T>
T& As(const void* reference) {
    auto* object = dynamic_cast<T*>(&Object::At(reference));
    if (object == nullptr) {
        Misuse("a reference of the wrong type");
    }
    return *object;
}

// The reference by which a client knows the object.
template <typename Reference>
Reference ToClient(Object* object) {
    return static_cast<Reference>(static_cast<void*>(object));
}

// One reference that the stand-in holds itself.
template <typename T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T& object) : m_object(&object) { object.Retain(); }
    Ref(const Ref& other) : m_object(other.m_object) {
        if (m_object != nullptr) {
            m_object->Retain();
        }
    }
    Ref(Ref&& other) noexcept : m_object(other.Detach()) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Ref() {
        if (m_object != nullptr) {
            m_object->Release();
        }
    }

    // Takes over a reference, such as that of a new object.
    static Ref Adopt(T* object) {
        Ref ref;
        ref.m_object = object;
        return ref;
    }

    // Passes the reference on.
    T* Detach() { return std::exchange(m_object, nullptr); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }

private:
    T* m_object = nullptr;
};

}  // namespace telk::standin
