#pragma once

#include <cstdio>
#include <cstdlib>

// Checks of the rules about threads and locks that the compiler cannot see. They stop the process at once, in debug
// and sanitizer builds, at the call that breaks a rule; a release build compiles them to nothing.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TELK_THREAD_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TELK_THREAD_CHECKS 1
#endif
#endif
#ifndef TELK_THREAD_CHECKS
#define TELK_THREAD_CHECKS 0
#endif

namespace telk {

namespace detail {
inline thread_local bool t_libraryThread = false;
}  // namespace detail

// Writes the broken rule to standard error and aborts.
[[noreturn]] inline void FailThreadCheck(const char* rule) noexcept {
    std::fprintf(stderr, "Broken rule of threads: %s\n", rule);
    std::abort();
}

// Marks the calling thread as one that the library started, for the rest of its life. Such a thread never takes the
// task lock, so the lock's holder may join it.
inline void MarkLibraryThread() noexcept {
#if TELK_THREAD_CHECKS
    detail::t_libraryThread = true;
#endif
}

// False in a release build.
inline bool IsLibraryThread() noexcept {
#if TELK_THREAD_CHECKS
    return detail::t_libraryThread;
#else
    return false;
#endif
}

}  // namespace telk
