#include "engine/io/AtomicFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>   // open
#include <unistd.h>  // write, fsync, close, unlink
#include <cstdio>    // rename

namespace engine {
namespace {

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool fail(std::string& error, const char* what, const std::string& path) {
    error = std::string(what) + " '" + path + "': " + std::strerror(errno);
    return false;
}

}  // namespace

bool AtomicFile::write(const std::string& path, std::string_view bytes, std::string& error,
                       unsigned mode) {
    const std::string tmp = temporaryPath(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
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
    if (::fsync(fd) != 0) return abandon("cannot sync");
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
    // Sync the folder so that the rename itself survives a power cut.
    std::string folder = folderOf(path);
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);  // the new file is in place either way; nothing to undo on failure
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
