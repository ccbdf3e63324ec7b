#include <memory>
#include <utility>
#include <vector>

#include "jov/api/device_enumerator.h"
#include "jov/enumeration/cenumerator.h"
#include "jov/enumeration/device_factory.h"
#include "jov/macos/interface_enumerator.h"

namespace vorn::jov {

std::shared_ptr<DeviceEnumerator> DeviceEnumerator::create_platform_enumerator(const configuration_t& configuration) {
    std::vector<std::unique_ptr<OSInterfaceEnumerator>> os_enumerators;
    os_enumerators.push_back(std::make_unique<macos::InterfaceEnumerator>());
    return std::make_shared<CDeviceEnumerator>(configuration, std::move(os_enumerators),
                                               DeviceFactoryForEnumerator::create_default_factory());
}

}  // namespace vorn::jov
