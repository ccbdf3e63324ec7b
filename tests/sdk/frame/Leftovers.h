#pragma once

#include <filesystem>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <semaphore.h>

#include <gmock/gmock.h>

#include "platform/control/Inspection.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Wait.h"

namespace telk::test {

// Remembers what the process holds now, to tell later whether the library has left anything behind.
class Leftovers {
public:
    Leftovers() {
        std::thread([] {}).join();  // A sanitizer starts a thread of its own along with the first.
        m_threads = CountEntries("/proc/self/task");
        m_descriptors = CountEntries("/proc/self/fd");
    }

    void ExpectNone() const {
        // The system lists a thread for a moment after it was joined.
        EXPECT_TRUE(Eventually([&] { return CountEntries("/proc/self/task") <= m_threads; })) << "a thread is left";
        EXPECT_EQ(CountEntries("/proc/self/fd"), m_descriptors);
        EXPECT_THAT(standin::LiveObjects(), testing::IsEmpty());
        if (IsSandboxed()) {
            ExpectEverySemaphoreFree();
        }
    }

private:
    static std::ptrdiff_t CountEntries(const char* folder) {
        return std::distance(std::filesystem::directory_iterator(folder), {});
    }

    static void ExpectEverySemaphoreFree() {
        for (const auto& entry : std::filesystem::directory_iterator("/dev/shm")) {
            const auto file = entry.path().filename().string();
            if (file.starts_with("sem.")) {
                sem_t* const semaphore = sem_open(("/" + file.substr(4)).c_str(), 0);
                ASSERT_NE(semaphore, SEM_FAILED) << file;
                int count = 0;
                sem_getvalue(semaphore, &count);
                sem_close(semaphore);
                EXPECT_EQ(count, 1) << file;
            }
        }
    }

    std::ptrdiff_t m_threads = 0;
    std::ptrdiff_t m_descriptors = 0;
};

}  // namespace telk::test
