#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "interprocess/Error.h"

namespace telk::interprocess {

// An open, named piece of shared memory. Destroying it unmaps and closes the memory; the name and the content stay.
class CSharedRegion {
public:
    // Opens an existing region for reading and writing.
    static CSharedRegion Open(const std::string& name);
    // Creates a region that must not exist yet. Its bytes start as zero.
    static CSharedRegion Create(const std::string& name, int permissions);

    CSharedRegion(CSharedRegion&&) noexcept;
    CSharedRegion& operator=(CSharedRegion&&) noexcept;
    ~CSharedRegion();

    // Gives the region the size of the layout and maps it, in place of an earlier mapping.
    template <typename Layout>
    Layout* Map() {
        return static_cast<Layout*>(MapBytes(sizeof(Layout)));
    }

private:
    struct Handles;

    explicit CSharedRegion(std::unique_ptr<Handles> handles);
    void* MapBytes(std::size_t size);

    std::unique_ptr<Handles> m_pHandles;
};

}  // namespace telk::interprocess
