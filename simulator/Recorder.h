#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "util/Mutex.h"

namespace simulator {

// What a device has received. With an observer only the last item is kept, so that a long run takes no more memory.
// Any thread may call it.
template <typename Item>
class Recorder {
public:
    using Observer = std::function<void(const Item&)>;

    explicit Recorder(Observer observer = {}) : m_observer(std::move(observer)) {}

    // Calls the observer on this thread, when Last() already gives the item.
    void Add(const Item& item) {
        telk::UniqueLock lock(m_mutex);
        m_last = item;
        if (m_observer) {
            lock.unlock();
            m_observer(item);
        } else {
            m_items.push_back(item);
        }
    }

    std::optional<Item> Last() const {
        const telk::MutexLock lock(m_mutex);
        return m_last;
    }

    std::vector<Item> All() const {
        const telk::MutexLock lock(m_mutex);
        return m_items;
    }

    // Returns the items so far and starts afresh. Last() stays.
    std::vector<Item> Take() {
        const telk::MutexLock lock(m_mutex);
        return std::exchange(m_items, {});
    }

private:
    const Observer m_observer;

    mutable telk::Mutex m_mutex;
    std::optional<Item> m_last GUARDED_BY(m_mutex);
    std::vector<Item> m_items GUARDED_BY(m_mutex);
};

}  // namespace simulator
