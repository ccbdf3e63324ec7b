#pragma once

#include <utility>

namespace telk {

// Holds a static object that is never destroyed.
//
// A host may leave main() with an interface still alive, so the library's threads can run while the process destroys
// its statics. Whatever those threads reach is either constexpr or wrapped in this.
template <typename T>
class NoDestructor {
public:
    template <typename... Args>
    constexpr explicit NoDestructor(Args&&... args) : m_value(std::forward<Args>(args)...) {}
    ~NoDestructor() {}

    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    constexpr T& operator*() { return m_value; }
    constexpr const T& operator*() const { return m_value; }
    constexpr T* operator->() { return &m_value; }
    constexpr const T* operator->() const { return &m_value; }

private:
    union {
        T m_value;
    };
};

}  // namespace telk
