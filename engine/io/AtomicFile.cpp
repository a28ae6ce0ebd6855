#include "engine/io/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>  // rename, snprintf
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>     // open
#include <sys/stat.h>  // lstat
#include <unistd.h>    // write, fsync, close, unlink, getpid

namespace engine {
namespace {

bool fail(std::string& error, const char* what, const std::string& path) {
    error = std::string(what) + " '" + path + "': " + std::strerror(errno);
    return false;
}

// A name nobody has guessed in advance: the process, a counter and the clock.
std::string uniqueEnding() {
    static std::atomic<unsigned long long> counter{0};
    unsigned long long mix = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    mix ^=
        (static_cast<unsigned long long>(::getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ull);
    char buf[24];
    std::snprintf(buf, sizeof buf, "-%012llx", mix & 0xFFFFFFFFFFFFull);
    return buf;
}

// O_EXCL refuses any existing name, a dangling link included; O_NOFOLLOW says the
// same of a link in plain words.
int createFresh(const std::string& path, unsigned mode, std::string& made) {
    const std::string prefix = AtomicFile::temporaryPrefix(path);
    for (int attempt = 0; attempt < 64; ++attempt) {
        made = prefix + uniqueEnding();
        int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a regular file";
}

}  // namespace

std::string AtomicFile::folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool AtomicFile::write(const std::string& path, std::string_view bytes, std::string& error,
                       unsigned mode, bool durable, const std::function<int(int fd)>& sync) {
    struct stat target {};
    if (::lstat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) &&
        !S_ISLNK(target.st_mode)) {
        // Renaming over it would replace a folder's name, a pipe or a device node.
        error = "refusing to replace '" + path + "': it is " + kindOf(target.st_mode);
        return false;
    }
    std::string tmp;
    int fd = createFresh(path, mode, tmp);
    if (fd < 0) return fail(error, "cannot create", tmp);

    auto abandon = [&](const char* what) {
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail(error, what, tmp);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on the disk before the rename makes it the file; otherwise
    // a power cut could leave the new name pointing at empty blocks.
    if (durable && (sync ? sync(fd) : ::fsync(fd)) != 0) return abandon("cannot sync");
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail(error, "cannot close", tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail(error, "cannot rename over", path);
    }
    if (!durable) return true;
    // Sync the folder so that the rename itself survives a power cut.
    std::string folder = AtomicFile::folderOf(path);
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);  // the new file is in place either way; nothing to undo on failure
        ::close(dfd);
    }
    return true;
}

std::vector<std::string> AtomicFile::temporaryLeftovers(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    const std::string prefix = temporaryPrefix(path);
    const std::string folder = AtomicFile::folderOf(path);
    const std::string stem = prefix.substr(prefix.rfind('/') + 1);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == stem || (name.size() > stem.size() + 1 &&
                             name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '-')) {
            found.push_back(folder == "." && path.find('/') == std::string::npos
                                ? name
                                : folder + (folder == "/" ? "" : "/") + name);
        }
    }
    return found;
}

std::vector<std::string> AtomicFile::removeTemporaryLeftovers(const std::string& path) {
    std::vector<std::string> notes;
    for (const std::string& leftover : temporaryLeftovers(path)) {
        struct stat st {};
        if (::lstat(leftover.c_str(), &st) != 0) continue;
        std::error_code ec;
        // remove_all takes a link away without following it, and a folder with its contents.
        std::filesystem::remove_all(leftover, ec);
        if (!S_ISREG(st.st_mode)) {
            notes.push_back("'" + leftover + "' (" + kindOf(st.st_mode) + ")" +
                            (ec ? ", which cannot be removed: " + ec.message() : std::string()));
        }
    }
    return notes;
}

}  // namespace engine
