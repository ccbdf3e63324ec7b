#pragma once

#include <atomic>
#include <cstdint>

namespace telk::interprocess {

// A time stamp in a shared region: milliseconds of the steady clock, which all processes of a machine read alike.
using Stamp = std::int64_t;

// Other processes see an atomic field as its plain value.
static_assert(std::atomic<Stamp>::is_always_lock_free && sizeof(std::atomic<Stamp>) == 8);
static_assert(std::atomic<std::uint8_t>::is_always_lock_free && sizeof(std::atomic<std::uint8_t>) == 1);

Stamp Now();

// Milliseconds from the stamp to `now`, negative for a stamp in the future. A region may hold any value, so the result
// saturates instead of overflowing.
std::int64_t Age(Stamp stamp, Stamp now = Now());

}  // namespace telk::interprocess
