#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "jov/base/platform.h"

namespace vorn::jov::test {
namespace {

namespace fs = std::filesystem;

// Points TMPDIR at an empty directory.
class MarkerFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = fs::temp_directory_path() / "markers-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        ::setenv("TMPDIR", directory.c_str(), 1);
    }

    void TearDown() override {
        fs::remove_all(directory);
        if (previous_) {
            ::setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    fs::path marker(const std::string& application) const {
        return directory / ("3B1D9E47-C62A-4F85-9D30-A7E5F1826C4B_" + application + ".pid");
    }

    fs::path directory;

private:
    const std::optional<std::string> previous_ = Platform::getenv("TMPDIR");
};

// Every open of a marker competes for its lock, so one process can play several applications.
TEST_F(MarkerFile, AnApplicationClaimsOnlyItsOwnMarkerAndHearsOfTheOthers) {
    std::string message = "stale";
    EXPECT_TRUE(Platform::request_device_access("Pendroth", message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(fs::status(marker("vornconnect")).permissions() & ~fs::perms(0044), fs::perms::owner_read);

    EXPECT_TRUE(Platform::request_device_access("pendroth", message));
    EXPECT_FALSE(Platform::request_device_access("flintmoor", message));
    EXPECT_EQ(message, "pendroth is already running\n");
    EXPECT_FALSE(Platform::request_device_access("pendroth", message));
    EXPECT_EQ(message, "pendroth is already running\nflintmoor is already running\n");
}

TEST_F(MarkerFile, APlantedLinkIsNotFollowedAndCountsAsRunning) {
    fs::create_symlink(directory / "victim", marker("gantrybell"));
    EXPECT_TRUE(Platform::is_running("gantrybell", false));
    EXPECT_FALSE(fs::exists(directory / "victim"));
}

TEST_F(MarkerFile, APlantedPipeDoesNotBlock) {
    ASSERT_EQ(::mkfifo(marker("gantrybell").c_str(), 0644), 0);
    EXPECT_FALSE(Platform::is_running("gantrybell", false));
}

TEST_F(MarkerFile, AKeptLockIsNotInheritedByChildren) {
    // The marker gets the lowest free descriptor.
    const int descriptor = ::open("/dev/null", O_RDONLY);
    ::close(descriptor);

    EXPECT_FALSE(Platform::is_running("pendroth", false));
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
    EXPECT_EQ(get_last_error(), std::errc::bad_file_descriptor);
    EXPECT_FALSE(Platform::is_running("pendroth", true));
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), FD_CLOEXEC);
}

}  // namespace
}  // namespace vorn::jov::test
