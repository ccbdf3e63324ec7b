// A C++ program without the library, which prints its resident memory.
#include <iostream>

#include "benchmarks/ResidentMemory.h"

int main() {
    std::cout << telk::bench::ResidentMiB() << '\n';
}
