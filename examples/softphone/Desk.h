#pragma once

#include <map>
#include <string>

#include "examples/softphone/Console.h"
#include "simulator/Busylight.h"
#include "simulator/Headset.h"

namespace telk::example {

// The simulated devices, by serial number. Each prints the states that it receives. What cannot be done throws
// std::invalid_argument.
class Desk {
public:
    explicit Desk(Console& console) : m_console(console) {}

    void Plug(const std::string& kind, const std::string& serial);
    void Unplug(const std::string& serial);
    void Press(const std::string& serial, const std::string& button);

private:
    Console& m_console;
    std::map<std::string, simulator::Headset> m_headsets;
    std::map<std::string, simulator::Busylight> m_busylights;
};

}  // namespace telk::example
