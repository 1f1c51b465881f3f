// Files the game writes (saved games, option files) replace the old file
// only once the new one is whole on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/machine/machine.h"

namespace machine {

namespace {

long long diskleft = -2;  // -2: not read from the environment yet, -1: no limit

long long &diskbudget() {
    if (diskleft == -2) {
        const char* e = std::getenv("KELVORIN_DISKFULL");
        diskleft = e && *e ? std::atoll(e) : -1;
    }
    return diskleft;
}

// Why a write failed, in a few words the warning box has room for.
std::string shortreason(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return "disk full";
    case EACCES:
    case EPERM:
    case EROFS: return "not permitted";
    case ENOENT:
    case ENOTDIR: return "no such folder";
    default: return std::strerror(err);
    }
}

std::string folderof(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes everything, honouring the test's full disk.
bool writeall(int fd, const uint8_t* p, size_t size) {
    while (size > 0) {
        size_t chunk = size;
        long long& budget = diskbudget();
        if (budget >= 0) {
            if (budget == 0) {
                errno = ENOSPC;
                return false;
            }
            if (static_cast<long long>(chunk) > budget) chunk = static_cast<size_t>(budget);
        }
        ssize_t got = ::write(fd, p, chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (budget >= 0) budget -= got;
        p += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

void faildiskafter(long long n) { diskleft = n < 0 ? -1 : n; }

bool replacefile(const char* dospath, const void* data, size_t size, std::string& reason, bool sync) {
    // hostpath finds an existing file of another case, which is the one
    // replaced.
    const std::string target = hostpath(dospath);
    const std::string temp = target + ".tmp";
    struct stat st{};
    const std::string folder = folderof(target);
    if (::stat(folder.c_str(), &st) != 0 && ::mkdir(folder.c_str(), 0755) != 0) {
        reason = shortreason(errno);
        return false;
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = shortreason(errno);
        return false;
    }
    bool ok = writeall(fd, static_cast<const uint8_t*>(data), size) && (!sync || ::fsync(fd) == 0);
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        reason = shortreason(err);
        return false;
    }
    // The rename itself on disk.
    if (!sync) return true;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace machine
