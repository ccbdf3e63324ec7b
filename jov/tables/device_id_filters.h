#pragma once

#include <list>
#include <vector>

#include "jov/base/hardware_id.h"

// The built-in lists of devices. An entry sets only the vendor and product id, so it matches every interface of such a
// device; a product in recovery mode has an entry of its own. The lists never change and live as long as the library.
// Any thread may read them.
namespace vorn::jov::device_id_filters {

// The maker's products.
namespace VornConnect {
const std::list<hardware_id_t>& hardware_id_list();
}

namespace VornConnect::Unreleased {
const std::list<hardware_id_t>& hardware_id_list();
}

// Products made for the partner firm.
namespace Pelkan {
const std::list<hardware_id_t>& hardware_id_list();
}

namespace Pelkan::Unreleased {
const std::list<hardware_id_t>& hardware_id_list();
}

// An outside supplier's switchable USB hub boards.
namespace YkushBoard {
const std::list<hardware_id_t>& hardware_id_list();
}

// The device library's own devices.
namespace JovDevices {
const std::list<hardware_id_t>& hardware_id_list();
}

// Groups of ids that stand for one physical product, all with release number 0. An id may be in several groups.
const std::vector<std::vector<usb_id_t>>& same_device_list();

}  // namespace vorn::jov::device_id_filters
