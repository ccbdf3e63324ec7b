#pragma once

#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

#include "tests/support/Journal.h"

namespace telk::test {

// A program that a test runs beside itself, in the same sandbox, and talks to a line at a time. One that is still
// running when this object goes is killed.
class ChildProcess {
public:
    // The program's path, then its arguments.
    explicit ChildProcess(const std::vector<std::string>& command);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Writes one line to its standard input.
    void Send(const std::string& line) const;
    // Ends its input and waits for it. Returns the exit code, or minus the signal that ended it.
    int Finish();
    // Ends it as a crash would: it cleans nothing up.
    void Kill();

    // Its standard output and error.
    Journal output;

private:
    pid_t m_pid = 0;
    int m_input = -1;
    std::thread m_reader;
};

}  // namespace telk::test
