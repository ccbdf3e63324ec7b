/*
 * Gives the test process a file system of its own, so that writes to the application folders and
 * shared memory do not touch the machine's. On Linux it enters a new mount namespace, builds a
 * root from bind mounts and empty folders, and changes into it. Where that fails, the process
 * takes a file lock instead, so that such processes run one after another.
 */
#include "tests/support/Sandbox.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#endif

namespace telk::test {
namespace {

namespace fs = std::filesystem;

bool g_sandboxed = false;

void Check(int result, const std::string& what) {
    if (result < 0) {
        throw std::system_error(errno, std::generic_category(), what);
    }
}

#ifdef __linux__

bool UnshareMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        // Read before the user namespace is entered: inside it, until the maps are written, both
        // calls give the overflow id.
        const auto user = getuid();
        const auto group = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return false;
        }
        // An unprivileged process may write gid_map only after setgroups is denied.
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << user << ' ' << user << " 1";
        std::ofstream("/proc/self/gid_map") << group << ' ' << group << " 1";
    }
    // Private mounts do not spread back to the machine's namespace.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

void MountEmpty(const fs::path& folder) {
    fs::create_directories(folder);
    Check(mount("tmpfs", folder.c_str(), "tmpfs", 0, nullptr), "mount " + folder.string());
}

void Show(const fs::path& folder, const fs::path& root) {
    // Joining an absolute path would replace root, hence the relative one. A target that exists
    // already is left alone, such as a checkout under a folder bound earlier.
    const auto target = root / folder.relative_path();
    if (!fs::exists(target)) {
        fs::create_directories(target);
        Check(mount(folder.c_str(), target.c_str(), nullptr, MS_BIND | MS_REC, nullptr), "bind " + folder.string());
    }
}

// The application folders lie directly under the root, where a mount point cannot be made without touching the
// machine. So the sandbox is a new root that shows everything else of the old one.
bool EnterPrivateRoot() {
    if (!UnshareMounts()) {
        return false;
    }
    const auto workingFolder = fs::current_path();
    const fs::path root = TELK_BINARY_DIR "/sandbox";
    MountEmpty(root);
    // Without this, the recursive bind of the folder that holds the new root would bring that root
    // into itself.
    Check(mount(nullptr, root.c_str(), nullptr, MS_UNBINDABLE, nullptr), "make the new root unbindable");

    const std::set<fs::path> hidden = {"/tmp", "/Applications", "/Library"};
    for (const auto& entry : fs::directory_iterator("/")) {
        if (hidden.contains(entry.path())) {
            continue;
        }
        // Asked first, because is_directory follows links: a /bin that points to usr/bin is copied
        // as a link.
        if (entry.is_symlink()) {
            fs::copy_symlink(entry, root / entry.path().filename());
        } else if (entry.is_directory()) {
            Show(entry, root);
        }
    }
    MountEmpty(root / "dev/shm");
    fs::create_directory(root / "tmp");
    // The checkout itself may lie under /tmp.
    Show(TELK_SOURCE_DIR, root);
    Show(TELK_BINARY_DIR, root);

    // chroot leaves the working folder outside the new root, so it is set anew afterwards.
    Check(chroot(root.c_str()), "chroot");
    fs::current_path(fs::exists(workingFolder) ? workingFolder : "/");
    return true;
}

#else

bool EnterPrivateRoot() {
    return false;
}

#endif

// The lock is held until the process ends.
void WaitForTurn() {
    // Closed on exec, since a child that inherited the file could keep the lock after this process
    // ends.
    const int file = open(TELK_BINARY_DIR "/sandbox.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    Check(file, "open sandbox.lock");
    Check(flock(file, LOCK_EX), "lock sandbox.lock");
}

}  // namespace

// Call it before another thread starts: a process with several threads is refused a new user
// namespace.
void EnterSandbox() {
    try {
        g_sandboxed = EnterPrivateRoot();
    } catch (const std::exception& error) {
        // Whatever was mounted so far is this process's alone.
        std::cerr << "No private file system (" << error.what() << "): the tests take turns\n";
    }
    if (!g_sandboxed) {
        WaitForTurn();
    }
}

bool IsSandboxed() {
    return g_sandboxed;
}

}  // namespace telk::test
