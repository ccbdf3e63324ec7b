#pragma once

#include <cstddef>

#include <pthread.h>

#include <gtest/gtest.h>

namespace telk::test {

// The stack that a thread of a macOS host gets by default.
inline constexpr size_t kHostThreadStack = size_t{512} << 10;

// Runs the call on a thread with a stack of this size and waits for it.
template <typename Call>
void OnStack(size_t bytes, Call call) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* given) -> void* {
                      (*static_cast<Call*>(given))();
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

}  // namespace telk::test
