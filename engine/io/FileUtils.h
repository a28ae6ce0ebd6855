// Finding and reading the game's files: an ordered list of search folders in
// front of the default resource folder, and the per-user writable folder.
// File names are used exactly as given (blanks and parentheses included).
// Safe to call from any thread: the host changes the search paths from its own.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
  public:
    // The running engine's files.
    static FileUtils& getInstance();

    FileUtils() = default;
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Folders searched in this order before the default resource folder.
    // Relative folders are taken relative to the default resource folder.
    void setSearchPaths(std::vector<std::string> paths);
    // Appends a folder to the search list, or puts it first when front is true.
    void addSearchPath(std::string path, bool front = false);
    // The search folders as set, each ending in '/'.
    std::vector<std::string> getSearchPaths() const;

    // The folder searched last, after every search path; "" means the working
    // directory. The desktop host points it at the resource pack.
    void setDefaultResourceRoot(std::string path);
    std::string getDefaultResourceRoot() const;

    // Full path of the first regular file called name in the search folders,
    // then the default folder. An absolute name is returned as it is when the
    // file exists. "" when nothing matches; the caller decides whether to log.
    std::string fullPathForFilename(std::string_view name) const;
    // Whether a name read from a pack file (a particle definition's picture, a line of the
    // fallback font list) stays inside the pack or the mount: relative, with no ".." part.
    // Those names are checked before they are resolved; the game's own names are not.
    static bool isPackName(std::string_view name);
    // Whether fullPathForFilename(name) finds a file.
    bool isFileExist(std::string_view name) const;

    // Every byte of the file found for name; empty when missing or unreadable.
    std::vector<unsigned char> getDataFromFile(std::string_view name) const;
    std::string getStringFromFile(std::string_view name) const;

    // Files larger than this are not read by default: no file of a pack comes near it,
    // and a bigger one is a mistake or an attack, not something to load into memory.
    static constexpr std::size_t kMaxReadBytes = std::size_t(256) << 20;
    // Reads every byte of the regular file at path (no search). On failure returns
    // false and sets error to a short reason ("No such file or directory", "is a
    // pipe, not a regular file", "is larger than 16777216 bytes"). Never waits: a
    // pipe or device at path is refused without being read.
    [[nodiscard]] static bool readFile(const std::string& path, std::string& out,
                                       std::string& error, std::size_t maxBytes = kMaxReadBytes);
    static bool isAbsolutePath(std::string_view path) { return !path.empty() && path[0] == '/'; }
    // Whether a regular file / a folder exists at path (no search).
    static bool regularFileExists(const std::string& path);
    static bool directoryExists(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    [[nodiscard]] static bool createDirectories(const std::string& path);

    // The per-user data folder, ending in '/': the host's choice if it set one,
    // else $XDG_DATA_HOME/spotdiff/ or ~/.local/share/spotdiff/. Created on first
    // use; when it cannot be created one log line says so and the path is still
    // returned (writes there then fail and are reported by the writer).
    std::string getWritablePath() const;
    // The host's writable folder; "" goes back to the per-user default.
    void setWritablePath(std::string path);

  private:
    static std::string withSlash(std::string path);
    std::string resolveSearchPath(const std::string& path) const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string defaultRoot_;
    mutable std::string writablePath_;
    mutable bool writableReady_ = false;
};

}  // namespace engine
