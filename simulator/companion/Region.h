#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/sync/named_mutex.hpp>

namespace telk::simulator::companion {

// The server's side of the shared region and its lock, for one thread. Both outlive the process.
class Region {
public:
    struct Message {
        std::string sender;
        std::string payload;
    };

    // Creates the region, or takes over the one that an earlier server left.
    Region();

    // Milliseconds on the clock that all processes share.
    static std::int64_t Now();

    void SetHeartbeat(std::int64_t stamp);
    void SetLockStamp(std::int64_t stamp);
    void SetRecoveryFlag();

    // Never waits, and leaves the recovery of an abandoned lock to the clients.
    bool TryLock();
    void Unlock();

    // The rest need the lock.

    // The ids in the table of clients.
    std::vector<std::string> Clients() const;
    // Frees the slots that are addressed to the server.
    std::vector<Message> Take();
    // Fills the first free slot; `length` is what the slot claims to hold. False when there is none.
    bool Put(const std::string& receiver, const std::string& payload, std::uint32_t length);

private:
    template <typename Value>
    Value* At(size_t offset) const {
        return reinterpret_cast<Value*>(static_cast<char*>(m_mapping.get_address()) + offset);
    }

    boost::interprocess::mapped_region m_mapping;
    std::optional<boost::interprocess::named_mutex> m_mutex;
};

}  // namespace telk::simulator::companion
