// Opens font files at pixel sizes and keeps them open, and knows the fallback
// chain: the fonts tried, in order, for characters the primary font lacks.
// Engine thread only; faces live until clear() or the library's destruction.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FontFace;

class FontLibrary {
  public:
    // Maps a resource name ("fonts/x.otf") to a full path; empty when not found.
    using Resolver = std::function<std::string(const std::string&)>;

    // Name of the fallback list inside the resources.
    static constexpr const char* kFallbackListName = "fonts/fallbacks.txt";
    // Ours names four fonts in under 300 bytes; a list is a few lines, never megabytes.
    static constexpr std::size_t kMaxFallbackListBytes = std::size_t(64) << 10;
    static constexpr std::size_t kMaxFallbacks = 32;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The running engine's library, the one its labels use. Engine thread only.
    static FontLibrary& shared();

    // Replaces the fallback chain with these full paths, tried in order.
    void setFallbacks(std::vector<std::string> paths);
    const std::vector<std::string>& fallbacks() const { return fallbacks_; }

    // Reads "fonts/fallbacks.txt" through resolve: one font resource name per line,
    // '#' starts a comment, blank lines are skipped; each name is resolved to a full
    // path. A missing list means no fallbacks. The list is read whole only up to
    // kMaxFallbackListBytes (a longer one is refused), and only its first kMaxFallbacks
    // names count; a name not found, one outside the pack (absolute, or with a ".." part)
    // and the names past the first are skipped, all said in one log line. Replaces the
    // chain and returns how many fonts it now holds.
    std::size_t loadFallbacks(const Resolver& resolve);

    // At most this many faces (file and size pairs) stay open; past it they are all
    // closed and reopened on demand.
    static constexpr std::size_t kMaxFaces = 128;

    // The face of the font at path for a size in points (= pixels), or null when the
    // file cannot be opened (logged once per path). A font whose tables run past the end
    // of its file still opens (FreeType leaves those tables out), after one log line.
    // Owned by the library; valid until the next face(), chain() or clear().
    FontFace* face(const std::string& path, float sizePoints);

    // The primary face followed by every fallback face that opens, at one size.
    // Valid until the next face(), chain() or clear().
    std::vector<FontFace*> chain(const std::string& primaryPath, float sizePoints);

    // How many faces are open now.
    std::size_t openFaces() const { return faces_.size(); }

    // Closes every face (their glyph caches go with them). The chain is kept.
    void clear();

  private:
    void evictIfFull();
    FontFace* openFace(const std::string& path, float sizePoints);

    std::vector<std::string> fallbacks_;
    std::map<std::pair<std::string, long>, std::unique_ptr<FontFace>> faces_;
    std::set<std::string> failed_;
    std::set<std::string> checked_;  // paths whose tables were held against their length
    struct FreeTypeLibrary;
    std::unique_ptr<FreeTypeLibrary> ft_;
};

}  // namespace engine
