#pragma once

// The catalogue that this build was configured with. DefaultCatalog.h describes its constants; a list is asked with
// Contains(), as in `catalog::kRtx.Contains(productId)`.

#include "config/ProductIds.h"
#include TELK_DEVICE_CATALOG
