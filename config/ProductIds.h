#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace telk::catalog {

// A product in recovery mode announces its product id with this bit set.
inline constexpr std::uint16_t kRecoveryBit = 0x8000;

constexpr bool IsRecoveryId(std::uint16_t id) {
    return (id & kRecoveryBit) != 0;
}

// One item of a list in the catalogue: a single id, a Range() or a WithRecovery().
struct IdRun {
    // NOLINTNEXTLINE(google-explicit-constructor): a list names a single id by its bare number.
    constexpr IdRun(unsigned id) : IdRun(id, id, false) {}
    constexpr IdRun(unsigned firstId, unsigned lastId, bool addRecoveryIds)
        : first(firstId), last(lastId), withRecovery(addRecoveryIds) {}

    unsigned first;
    unsigned last;
    bool withRecovery;
};

// Every id from `first` to `last`, both included.
constexpr IdRun Range(unsigned first, unsigned last) {
    return {first, last, false};
}

// Every id from `first` to `last`, each followed by its recovery-mode id.
constexpr IdRun WithRecovery(unsigned first, unsigned last) {
    return {first, last, true};
}

constexpr IdRun WithRecovery(unsigned id) {
    return WithRecovery(id, id);
}

// A list of USB product ids in the order in which they are written. Lists are built by the compiler, so a throw below
// is a build error that quotes its line. Any thread may read a list.
class ProductIds {
public:
    constexpr ProductIds(std::initializer_list<IdRun> runs) {
        for (const IdRun& run : runs) {
            if (run.first > run.last) {
                throw std::invalid_argument("Device catalogue: a range ends before it starts");
            }
            for (unsigned id = run.first; id <= run.last; ++id) {
                Append(id);
                if (run.withRecovery) {
                    Append(id + kRecoveryBit);
                }
            }
        }
    }

    constexpr bool Contains(std::uint16_t id) const {
        for (const std::uint16_t listed : *this) {
            if (listed == id) {
                return true;
            }
        }
        return false;
    }

    constexpr const std::uint16_t* begin() const { return m_ids.data(); }
    constexpr const std::uint16_t* end() const { return m_ids.data() + m_size; }
    constexpr std::size_t size() const { return m_size; }

private:
    constexpr void Append(unsigned id) {
        // In a device filter, product id 0 would match every product.
        if (id == 0 || id > 0xFFFF) {
            throw std::out_of_range("Device catalogue: a product id lies outside 0x0001 to 0xFFFF");
        }
        if (m_size == m_ids.size()) {
            throw std::length_error("Device catalogue: a list holds more than 512 ids");
        }
        m_ids[m_size++] = static_cast<std::uint16_t>(id);
    }

    std::array<std::uint16_t, 512> m_ids{};
    std::size_t m_size = 0;
};

// A product id with the exact product name that the device reports.
struct NamedProduct {
    std::uint16_t id;
    std::string_view name;
};

}  // namespace telk::catalog
