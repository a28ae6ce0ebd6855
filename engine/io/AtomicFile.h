// Replacing a file so that a crash, a kill or a power cut at any moment leaves
// either the complete old content or the complete new content, never a mix.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
  public:
    // Writes bytes to path + ".tmp", syncs it, renames it over path and syncs the
    // folder. On failure the old file is untouched, the temporary file is removed
    // and error holds "what: reason" (the caller logs it). mode is the permission
    // of a newly created file.
    static bool write(const std::string& path, std::string_view bytes, std::string& error,
                      unsigned mode = 0644);
    static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
};

}  // namespace engine
