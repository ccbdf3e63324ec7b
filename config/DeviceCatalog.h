#pragma once

// The catalogue that this build was configured with. DefaultCatalog.h describes its constants; a list is asked with
// Contains(), as in `catalog::kRtx.Contains(productId)`.

#include <cstdint>

#include "config/ProductIds.h"
#include TELK_DEVICE_CATALOG

namespace telk::catalog {

constexpr bool IsBusylight(std::uint16_t vendorId, std::uint16_t productId) {
    return vendorId == kVendorId && productId == kBusylightId;
}

}  // namespace telk::catalog
