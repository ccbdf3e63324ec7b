#pragma once

#include <fstream>

#include <unistd.h>

namespace telk::bench {

// The resident memory of this process.
inline double ResidentMiB() {
    double total = 0;
    double resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace telk::bench
