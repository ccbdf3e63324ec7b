// simulated-companion [protocol version]
//
// Serves the companion channel until its standard input ends. Prints "ready", then a line for each message from a
// client. Takes one command a line:
//
//     version N      answer the next handshakes with this protocol version
//     json TEXT      send the text, encrypted
//     raw TEXT       send the text as it is
//     length N       send a slot that claims to hold N bytes
//     noise N        send N slots of random bytes and lengths
//     disconnect     end the connection
//     heartbeat [N]  keep the heartbeat at this time stamp; without one, let it run again
//     stamp N        write this time stamp for the lock
//     recovering     set the flag of a lock recovery
//     hold           never release the lock again, and stop serving
#include <exception>
#include <iostream>
#include <string>

#include <poll.h>
#include <unistd.h>

#include "simulator/companion/Companion.h"

namespace {

constexpr int kVisitPeriodMs = 20;

// Waits at most one period, and adds what has arrived to `input`. False at the end of the input.
bool ReadInput(std::string& input) {
    pollfd file{STDIN_FILENO, POLLIN, 0};
    if (poll(&file, 1, kVisitPeriodMs) <= 0) {
        return true;
    }
    char buffer[4096];
    const auto size = read(STDIN_FILENO, buffer, sizeof(buffer));
    if (size <= 0) {
        return false;
    }
    input.append(buffer, size);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        telk::simulator::companion::Companion companion(argc > 1 ? std::stoi(argv[1]) : 4);
        std::string input;
        do {
            for (auto end = input.find('\n'); end != std::string::npos; end = input.find('\n')) {
                companion.Queue(input.substr(0, end));
                input.erase(0, end + 1);
            }
            companion.Visit();
        } while (ReadInput(input));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "simulated-companion: " << error.what() << '\n';
        return 1;
    }
}
