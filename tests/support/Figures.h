#pragma once

// For the tests that pin the figures of a shared format from outside: they write the numbers out, look at the named
// objects as the system keeps them, and put stamps into a region as another process would.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include "interprocess/SharedClock.h"
#include "tests/support/Wait.h"

namespace telk::test {

// Where this system keeps a named region and a named semaphore.
inline std::string RegionPath(const std::string& name) {
    return "/dev/shm/" + name;
}
inline std::string SemaphorePath(const std::string& name) {
    return "/dev/shm/sem." + name;
}

// The permission bits of a file, or -1 when there is none.
inline int ModeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

// Lets a test see the mode that the library asks for: the system takes the umask off a semaphore's mode.
class NoUmask {
public:
    NoUmask() : m_earlier(umask(0)) {}
    ~NoUmask() { umask(m_earlier); }

    NoUmask(const NoUmask&) = delete;
    NoUmask& operator=(const NoUmask&) = delete;

private:
    const mode_t m_earlier;
};

// Returns just after the shared clock has moved on, so that what follows within a few microseconds reads the same time.
inline interprocess::Stamp AtAFreshMillisecond() {
    const auto start = interprocess::Now();
    auto now = start;
    while (now == start) {
        now = interprocess::Now();
    }
    return now;
}

// The gaps between `count` + 1 successive values of a stamp that a thread renews once a period. A gap that the
// polling missed shows as a longer one.
template <typename Read>
std::vector<std::int64_t> GapsBetweenRenewals(Read read, int count) {
    std::vector<std::int64_t> gaps;
    interprocess::Stamp last = 0;
    const bool renewed = Eventually([&] {
        const interprocess::Stamp stamp = read();
        if (stamp != last) {
            if (last != 0) {
                gaps.push_back(stamp - last);
            }
            last = stamp;
        }
        return static_cast<int>(gaps.size()) >= count;
    });
    EXPECT_TRUE(renewed) << "renewed only " << gaps.size() << " times";
    return gaps;
}

// A stall of the machine now and then lengthens a gap or two, not the median.
inline std::int64_t Median(std::vector<std::int64_t> gaps) {
    if (gaps.empty()) {
        return 0;
    }
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2];
}

// Puts stamps of given ages in front of a check that a thread of the library makes, and collects what the check made
// of each. The test arms the probe from a point just before the check (a log line, say), and tells it the verdict.
//
// A check reads the clock a moment after the stamp is written, and rarely a millisecond later. So a verdict of "too
// old" on a stamp that must pass is tried again a few times; the other way round, the check cannot err by lateness.
class EdgeProbe {
public:
    struct Case {
        std::int64_t age;
        bool tooOld;
    };

    EdgeProbe(std::initializer_list<Case> cases, std::function<void(interprocess::Stamp stamp)> write)
        : m_cases(cases), m_write(std::move(write)) {}

    // Writes the stamp of the case at hand, unless one waits for its verdict or all have one.
    void Arm() {
        const std::lock_guard lock(m_mutex);
        if (!m_armed && m_verdicts.size() < m_cases.size()) {
            m_write(AtAFreshMillisecond() - m_cases[m_verdicts.size()].age);
            m_armed = true;
        }
    }

    bool IsArmed() const {
        const std::lock_guard lock(m_mutex);
        return m_armed;
    }

    // Does nothing unless armed.
    void Judge(bool tooOld) {
        const std::lock_guard lock(m_mutex);
        if (!std::exchange(m_armed, false)) {
            return;
        }
        const auto& at = m_cases[m_verdicts.size()];
        if (tooOld && !at.tooOld && ++m_retries < kTries) {
            return;
        }
        m_retries = 0;
        m_verdicts.push_back(Text(at.age, tooOld));
    }

    bool IsDone() const {
        const std::lock_guard lock(m_mutex);
        return m_verdicts.size() == m_cases.size();
    }

    std::vector<std::string> Verdicts() const {
        const std::lock_guard lock(m_mutex);
        return m_verdicts;
    }

    std::vector<std::string> Expected() const {
        std::vector<std::string> expected;
        for (const auto& at : m_cases) {
            expected.push_back(Text(at.age, at.tooOld));
        }
        return expected;
    }

private:
    static constexpr int kTries = 5;

    static std::string Text(std::int64_t age, bool tooOld) {
        return std::to_string(age) + " ms: " + (tooOld ? "too old" : "young enough");
    }

    const std::vector<Case> m_cases;
    const std::function<void(interprocess::Stamp)> m_write;
    mutable std::mutex m_mutex;
    bool m_armed = false;                 // Guarded by m_mutex.
    int m_retries = 0;                    // Guarded by m_mutex.
    std::vector<std::string> m_verdicts;  // Guarded by m_mutex.
};

}  // namespace telk::test
