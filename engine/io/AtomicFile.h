// Replacing a file so that a crash, a kill or a power cut at any moment leaves
// either the complete old content or the complete new content, never a mix.
// The temporary file is always made fresh under a name of its own, so nothing
// planted in the folder (a link, a folder, a pipe) can be written through.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
  public:
    // Writes bytes to a new temporary file beside path (temporaryPrefix(path) and a
    // unique ending; never an existing name, never through a link), syncs it, renames
    // it over path and syncs the folder; durable = false leaves out both syncs (a
    // screenshot need not survive a power cut). On failure the old file is untouched,
    // the temporary file is removed and error holds "what 'file': reason" (the caller
    // logs it). A path that exists and is neither a regular file nor a link (a folder,
    // a pipe, a device) is refused. mode is the permission of the new file. sync, when
    // set, stands in for fsync of the temporary file (tests make the disk slow with it).
    [[nodiscard]] static bool write(const std::string& path, std::string_view bytes,
                                    std::string& error, unsigned mode = 0644, bool durable = true,
                                    const std::function<int(int fd)>& sync = {});
    // Every temporary name of path starts with this.
    static std::string temporaryPrefix(const std::string& path) { return path + ".tmp"; }
    // The folder `path` is in: "." for a bare name, "/" for a file at the root.
    static std::string folderOf(const std::string& path);
    // What an interrupted write of path left behind: every entry of its folder named
    // temporaryPrefix(path) or temporaryPrefix(path) + "-" + anything, of any kind.
    static std::vector<std::string> temporaryLeftovers(const std::string& path);
    // Removes those leftovers (a folder with what is in it; a link itself, never its
    // target). Returns "'name' (a folder)"-style notes for the ones that were not
    // regular files - nothing of ours makes those, so they are worth a log line.
    static std::vector<std::string> removeTemporaryLeftovers(const std::string& path);
};

}  // namespace engine
