/*
 * Guards a folder with an exclusive flock on a file inside it, kept through one process-wide
 * descriptor. Acquire tries the lock without waiting and then writes its process id; Release
 * closes the descriptor, which ends the lock but leaves the file in place.
 */
#include "engine/platform/FolderLock.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace eng {
namespace {
int g_fd = -1;
int g_holder = 0;
} // namespace

FolderLock::Result FolderLock::Acquire(const std::string& dir) {
    // flock belongs to the open file, not the process: a lock still held here would make a second
    // open of the same file report InUse.
    Release();
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("the lock file '{}' cannot be made ({}); this game plays on without guarding its folder", path,
                     std::strerror(errno));
        return Result::Unlocked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because pread and close may overwrite errno.
        const int err = errno;
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        g_holder = 0;
        if (n > 0) std::from_chars(buf, buf + n, g_holder);
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::InUse;
        Log::Warning("the lock file '{}' cannot be locked ({}); this game plays on without guarding its folder", path,
                     std::strerror(err));
        return Result::Unlocked;
    }
    // The holder's id, for the message a second start shows.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncated first, or a shorter id would leave the tail of a longer one behind it.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        Log::Warning("the lock file '{}' does not take the game's process id; the lock holds all the same", path);
    g_fd = fd;
    g_holder = ::getpid();
    return Result::Held;
}

void FolderLock::Release() {
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    g_holder = 0;
}

int FolderLock::holder() { return g_holder; }

} // namespace eng
