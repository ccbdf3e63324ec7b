/*
 * Plays the server on the shared channel, driven by repeated calls of Visit. A visit renews the
 * heartbeat, tries the lock, answers the waiting messages and then runs the queued commands.
 * Everything sent or received goes through the region while the lock is held. The version agreed
 * in a handshake selects the cipher for that client's later messages.
 */
#include "simulator/companion/Companion.h"

#include <iostream>
#include <random>
#include <sstream>
#include <utility>

#include "simulator/companion/Cipher.h"

namespace telk::simulator::companion {
namespace {

constexpr char kFarewell[] = "Connection Disconnected";

void Print(const std::string& line) {
    // Flushed each time, so that a program reading through a pipe sees the line at once.
    std::cout << line << '\n' << std::flush;
}

// Drops the line ends and the indentation.
std::string OneLine(const std::string& text) {
    std::istringstream lines(text);
    std::string joined;
    // std::ws also skips blank lines, and at the end of the text it makes getline fail, which ends
    // the loop.
    for (std::string line; std::getline(lines >> std::ws, line);) {
        joined += line;
    }
    return joined;
}

}  // namespace

void Companion::Visit() {
    // Comes before the lock, so the heartbeat goes on while a client has the lock or this server
    // holds it for good.
    m_region.SetHeartbeat(m_fixedHeartbeat.value_or(Region::Now()));
    // The flag is tested first, because TryLock would replace the mutex object that holds the
    // lock.
    if (m_bHoldingLock || !m_region.TryLock()) {
        return;
    }
    // Cleared only once the lock is taken, so a busy lock postpones the farewells instead of
    // dropping them.
    if (std::exchange(m_bFirstVisit, false)) {
        // The clients of an earlier server may not have noticed its end.
        for (const auto& client : m_region.Clients()) {
            Send(client, kFarewell);
        }
        Print("ready");
    }
    // Every slot is freed before the first is filled, so a client reads the messages in the order they are sent.
    for (const auto& message : m_region.Take()) {
        Receive(message);
    }
    // Runs after the messages, so a command can already go to a client that shook hands in this
    // visit. The entry is popped after its run, as `command` refers to it.
    for (; !m_commands.empty(); m_commands.pop_front()) {
        const auto& command = m_commands.front();
        // Splits at the first blank only, so the text of a json or raw command keeps its own
        // blanks.
        const auto blank = command.find(' ');
        Run(command.substr(0, blank), blank == std::string::npos ? "" : command.substr(blank + 1));
    }
    // Tested after the loop, so commands queued behind "hold" still run in this visit. Later
    // visits return early and run none.
    if (m_bHoldingLock) {
        Print("holding the lock");
    } else {
        m_region.Unlock();
    }
}

void Companion::Receive(const Region::Message& message) {
    const auto& [client, payload] = message;
    if (payload == "Connection Request V4.0") {
        Print(payload);
        m_client = client;
        // Kept for each client, so a later "version" command leaves the cipher of this connection
        // as it is.
        m_agreedVersions[client] = m_version;
        Send(client, "Connection Established V" + std::to_string(m_version) + ".0");
        return;
    }
    if (payload == kFarewell) {
        Print(payload);
        m_agreedVersions.erase(client);
        return;
    }
    const auto agreed = m_agreedVersions.find(client);
    // A client without a handshake and a payload that fails to decrypt end alike, as "unreadable
    // message".
    const auto json = agreed == m_agreedVersions.end() ? std::nullopt : Cipher(agreed->second, client).Decrypt(payload);
    Print(json ? OneLine(*json) : "unreadable message");
    // Searches for the quoted name instead of parsing, so the layout of the JSON doesn't matter.
    if (json && json->find(R"("MSG_SP_LOGIN")") != std::string::npos) {
        SendJson(client, R"({"MessageId": "MSG_SP_LOGIN_STATUS", "Status": "true"})");
    } else if (json && json->find(R"("MSG_SP_LOG_OUT")") != std::string::npos) {
        SendJson(client, R"({"MessageId": "MSG_SP_LOGIN_STATUS", "Status": "false"})");
    }
}

// The verbs before the test of m_client work without a client. After it, even an unknown verb is
// answered with "no client for" until the first handshake.
void Companion::Run(const std::string& verb, const std::string& argument) {
    if (verb == "version") {
        m_version = std::stoi(argument);
    } else if (verb == "heartbeat") {
        m_fixedHeartbeat = argument.empty() ? std::nullopt : std::optional<std::int64_t>(std::stoll(argument));
    } else if (verb == "hold") {
        m_bHoldingLock = true;
    } else if (verb == "stamp") {
        // TryLock writes its own stamp whenever it gets the lock, so this one lasts only until
        // then, or for good after "hold".
        m_region.SetLockStamp(std::stoll(argument));
    } else if (verb == "recovering") {
        m_region.SetRecoveryFlag();
    } else if (m_client.empty()) {
        Print("no client for " + verb);
    } else if (verb == "json") {
        SendJson(m_client, argument);
    } else if (verb == "raw") {
        Send(m_client, argument);
    } else if (verb == "length") {
        m_region.Put(m_client, "", static_cast<std::uint32_t>(std::stoul(argument)));
    } else if (verb == "noise") {
        SendNoise(std::stoi(argument));
    } else if (verb == "disconnect") {
        Send(m_client, kFarewell);
    } else {
        Print("unknown command " + verb);
    }
}

// The same bytes in every run. About half of the slots claim more than they can hold.
void Companion::SendNoise(int slots) {
    // Made anew with the default seed, so each call starts the same sequence.
    std::mt19937 random;
    std::string bytes(1024, '\0');
    for (int i = 0; i < slots; ++i) {
        for (auto& byte : bytes) {
            byte = static_cast<char>(random());
        }
        // The claims are multiples of 8 up to 2040, such as 200 * 8 = 1600 where 1024 bytes fit.
        // Slots that find no room are dropped silently.
        m_region.Put(m_client, bytes, static_cast<std::uint32_t>(random() % 256 * 8));
    }
}

void Companion::SendJson(const std::string& client, const std::string& json) {
    Send(client, Cipher(m_agreedVersions[client], client).Encrypt(json));
}

void Companion::Send(const std::string& client, const std::string& payload) {
    if (!m_region.Put(client, payload, static_cast<std::uint32_t>(payload.size()))) {
        Print("no free slot");
    }
}

}  // namespace telk::simulator::companion
