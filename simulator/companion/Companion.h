#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "simulator/companion/Region.h"

namespace telk::simulator::companion {

// A companion application without devices, for one thread. It answers handshakes, logins and logouts, prints what it
// receives, and otherwise does as it is told: Main.cpp lists the commands.
class Companion {
public:
    explicit Companion(int version) : m_version(version) {}

    // The command runs in the next visit that gets the lock.
    void Queue(const std::string& command) { m_commands.push_back(command); }
    // Shows a sign of life and, if the lock is free, takes the clients' messages and runs the commands.
    void Visit();

private:
    void Receive(const Region::Message& message);
    void Run(const std::string& verb, const std::string& argument);
    void SendNoise(int slots);
    void SendJson(const std::string& client, const std::string& json);
    void Send(const std::string& client, const std::string& payload);

    Region m_region;
    std::deque<std::string> m_commands;
    int m_version;
    std::map<std::string, int> m_agreedVersions;  // By client id.
    std::string m_client;                         // The last to shake hands; the commands go to it.
    std::optional<std::int64_t> m_fixedHeartbeat;
    bool m_bFirstVisit = true;
    bool m_bHoldingLock = false;
};

}  // namespace telk::simulator::companion
