#include "interprocess/SharedRegion.h"

#include <utility>

#include <sys/types.h>

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

namespace telk::interprocess {

namespace bip = boost::interprocess;

struct CSharedRegion::Handles {
    explicit Handles(bip::shared_memory_object opened) : object(std::move(opened)) {}

    bip::shared_memory_object object;
    bip::mapped_region mapping;
};

CSharedRegion CSharedRegion::Open(const std::string& name) {
    return CSharedRegion(
        std::make_unique<Handles>(bip::shared_memory_object(bip::open_only, name.c_str(), bip::read_write)));
}

CSharedRegion CSharedRegion::Create(const std::string& name, int permissions) {
    return CSharedRegion(std::make_unique<Handles>(bip::shared_memory_object(
        bip::create_only, name.c_str(), bip::read_write, bip::permissions(static_cast<mode_t>(permissions)))));
}

CSharedRegion::CSharedRegion(std::unique_ptr<Handles> handles) : m_pHandles(std::move(handles)) {}
CSharedRegion::CSharedRegion(CSharedRegion&&) noexcept = default;
CSharedRegion& CSharedRegion::operator=(CSharedRegion&&) noexcept = default;
CSharedRegion::~CSharedRegion() = default;

void* CSharedRegion::MapBytes(std::size_t size) {
    // Also for a region that was only opened: its creator may not have sized it yet.
    m_pHandles->object.truncate(static_cast<bip::offset_t>(size));
    m_pHandles->mapping = bip::mapped_region(m_pHandles->object, bip::read_write, 0, size);
    return m_pHandles->mapping.get_address();
}

}  // namespace telk::interprocess
