/*
 * Finds resource files by name, reads them whole and manages the folder for writable data. A
 * lookup turns a name into a full path by trying the search paths in order and then the default
 * root, and the string and data readers build on that lookup. The search paths, default root and
 * writable folder share one mutex, which is held only to copy or change them, not during file
 * checks, reads or folder creation. The writable folder is chosen and created on first request.
 */
#include "engine/io/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>     // open
#include <pwd.h>       // getpwuid: home folder when $HOME is unset
#include <sys/stat.h>  // stat, mkdir
#include <unistd.h>    // read, close

#include "engine/base/Current.h"
#include "engine/base/Log.h"

namespace engine {

FileUtils& FileUtils::getInstance() {
    return Current<FileUtils>::require("FileUtils::getInstance");
}

// An empty path stays empty: adding a slash would turn it into "/", the root of the file system.
std::string FileUtils::withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    for (auto& p : paths) p = withSlash(std::move(p));
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(paths);
}

void FileUtils::addSearchPath(std::string path, bool front) {
    path = withSlash(std::move(path));
    std::lock_guard lock(mutex_);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), std::move(path));
    } else {
        searchPaths_.push_back(std::move(path));
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setDefaultResourceRoot(std::string path) {
    path = withSlash(std::move(path));
    std::lock_guard lock(mutex_);
    defaultRoot_ = std::move(path);
}

std::string FileUtils::getDefaultResourceRoot() const {
    std::lock_guard lock(mutex_);
    return defaultRoot_;
}

// Call with mutex_ held.
std::string FileUtils::resolveSearchPath(const std::string& path) const {
    // Joined at lookup time rather than when the path is added, so a later setDefaultResourceRoot
    // also moves the relative search paths.
    return isAbsolutePath(path) ? path : defaultRoot_ + path;
}

// The first regular file found wins, so earlier search paths override later ones. With search path
// "hd/" and default root "/res/", "a.png" is tried as "/res/hd/a.png", then "/res/a.png". An
// absolute name skips the search; an empty result means not found.
std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty()) return {};
    std::string wanted(name);
    if (isAbsolutePath(wanted)) return regularFileExists(wanted) ? wanted : std::string();

    std::vector<std::string> folders;
    {
        // Copies the folders under the lock so that the disk checks below run without holding up
        // other threads.
        std::lock_guard lock(mutex_);
        folders.reserve(searchPaths_.size() + 1);
        for (const auto& p : searchPaths_) folders.push_back(resolveSearchPath(p));
        folders.push_back(defaultRoot_);
    }
    for (const auto& folder : folders) {
        std::string candidate = folder + wanted;
        if (regularFileExists(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isPackName(std::string_view name) {
    if (name.empty() || isAbsolutePath(name) || name.find('\0') != std::string_view::npos)
        return false;
    // Checks whole components between slashes: "a/../b" splits into "a", ".." and "b" and is
    // refused, while "a..b" is one component and passes. With a trailing slash, start reaches
    // name.size(), where substr still gives a valid empty piece.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool FileUtils::isFileExist(std::string_view name) const {
    return !fullPathForFilename(name).empty();
}

std::vector<unsigned char> FileUtils::getDataFromFile(std::string_view name) const {
    std::string text = getStringFromFile(name);
    return {text.begin(), text.end()};
}

// A missing file, a failed read and an empty file all give an empty string; call readFile to tell
// them apart.
std::string FileUtils::getStringFromFile(std::string_view name) const {
    std::string path = fullPathForFilename(name);
    std::string out, error;
    if (path.empty() || !readFile(path, out, error)) return {};
    return out;
}

bool FileUtils::readFile(const std::string& path, std::string& out, std::string& error,
                         std::size_t maxBytes) {
    out.clear();
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Checks the opened descriptor rather than the path, so the type and size belong to the very
    // file that is read.
    struct stat st {};
    const int statted = ::fstat(fd, &st);
    if (statted != 0 || !S_ISREG(st.st_mode)) {
        // The message is built before close, which could overwrite errno.
        error = statted != 0           ? std::strerror(errno)
                : S_ISDIR(st.st_mode)  ? "is a folder"
                : S_ISFIFO(st.st_mode) ? "is a pipe, not a regular file"
                                       : "is not a regular file";
        ::close(fd);
        return false;
    }
    auto tooLarge = [&] {
        ::close(fd);
        out.clear();
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        // A read may return fewer bytes than asked, so only 0 counts as the end; EINTR falls
        // through every branch and tries again.
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            // The size can grow while we read (or be 0 for files the kernel makes up).
            if (out.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
            out.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            ::close(fd);
            out.clear();
            return false;
        }
    }
    ::close(fd);
    return true;
}

// stat follows links, so a link to a regular file counts and a dangling one does not.
bool FileUtils::regularFileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::directoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash. "/a/b" gives "/a", then "/a/b" when find
        // returns npos, which also ends the loop.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || directoryExists(partial)) continue;
        // EEXIST is let through because another process may have just made the folder; the final
        // check catches a plain file of that name.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return directoryExists(path);
}

namespace {

std::string defaultWritableFolder() {
#ifdef __ANDROID__
    // An app's folders are the host's to give (Embedding::start); a phone's HOME or XDG
    // variables name nothing the app owns, so there is no folder until the host says one.
    return {};
#else
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative $XDG_DATA_HOME is invalid and must be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/spotdiff/";
    const char* home = std::getenv("HOME");
    std::string homeDir = home && home[0] == '/' ? home : "";
    if (homeDir.empty()) {
        // The password entry lives in storage owned by the C library, so its folder is copied into
        // homeDir at once.
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    }
    if (homeDir.empty()) return "./spotdiff/";
    return homeDir + "/.local/share/spotdiff/";
#endif
}

}  // namespace

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        if (writablePath_.empty()) writablePath_ = defaultWritableFolder();
        if (writableReady_) return writablePath_;
        // Set before the attempt, so a failed creation is not retried until setWritablePath clears
        // the flag.
        writableReady_ = true;  // try (and report) once per folder
        path = writablePath_;
    }
    if (!createDirectories(path.substr(0, path.size() - 1))) {
        Log::format("FileUtils: cannot create the writable folder '%s': %s", path.c_str(),
                    std::strerror(errno));
    }
    return path;
}

// The folder is created by the next getWritablePath, not here; an empty path brings back the
// default folder.
void FileUtils::setWritablePath(std::string path) {
    std::lock_guard lock(mutex_);
    writablePath_ = withSlash(std::move(path));
    writableReady_ = false;
}

}  // namespace engine
