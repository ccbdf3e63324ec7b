/*
 * Fakes an installed application: PropertyList makes the text, and InstalledApplication keeps it
 * on disk as the bundle's Info.plist until it is destroyed.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/Sandbox.h"

namespace telk::test {

inline constexpr char kVornConnect[] = "/Applications/VORN Connect.app";
inline constexpr char kTelkSdk[] = "/Library/Application Support/TELK/TELKSDK/TELKSDK.app";

// The bundle name is 9.9.9, so a reader that takes the first string gets that and not the version.
inline std::string PropertyList(const std::string& version) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist SYSTEM \"PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n"
           "\t<key>CFBundleName</key>\n\t<string>9.9.9</string>\n"
           "\t<key>CFBundleShortVersionString</key>\n\t<string>" +
           version + "</string>\n</dict>\n</plist>\n";
}

// An application that is installed in the sandbox for as long as this object lives. A test that needs one skips itself
// unless IsSandboxed().
class InstalledApplication {
public:
    InstalledApplication(const char* bundle, const std::string& propertyList) : m_bundle(bundle) {
        // This comes before the first write, and a constructor that throws has no destructor run,
        // so the machine's own bundle is not removed either.
        if (!IsSandboxed()) {
            throw std::logic_error("this would write to the machine's own application folders");
        }
        std::filesystem::create_directories(m_bundle / "Contents");
        std::ofstream(m_bundle / "Contents/Info.plist") << propertyList;
    }

    ~InstalledApplication() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_bundle, ignored);
    }

    InstalledApplication(const InstalledApplication&) = delete;
    InstalledApplication& operator=(const InstalledApplication&) = delete;

private:
    const std::filesystem::path m_bundle;
};

}  // namespace telk::test
