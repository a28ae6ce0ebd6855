/*
 * Keeps a cache of open font faces keyed by path and size, and turns a primary font plus the
 * fallback paths into an ordered list of faces. Both public lookups make room first and then go
 * through one shared opening routine, which consults the cache, the set of paths that failed and a
 * one-time file check before it asks FreeType. Pointers handed out belong to the cache, so
 * emptying it ends their life. The FreeType handle must outlive the faces made from it.
 */
#include "engine/text/FontLibrary.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/base/Current.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/text/FontFace.h"

namespace engine {

// Ties the FreeType handle to this object's lifetime. The handle stays null when start-up fails,
// and the destructor then has nothing to release.
struct FontLibrary::FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            Log::write("FreeType failed to start; text will not draw", "text");
        }
    }
    ~FreeTypeLibrary() {
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// Shifts in one byte at a time, most significant first: 00 01 00 00 gives 0x00010000. More than 4
// bytes would push the first ones out of the result.
uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// FreeType opens a font that was cut short without a word and quietly drops the tables that
// run past the end (with the glyph table gone, every glyph is blank), so the table directory
// is held against the file's length. Empty when it fits, or
// when the file is not a single TrueType/OpenType font (FreeType judges those itself).
std::string cutShortTable(const std::string& path) {
    // Opened at the end so that tellg gives the file's length; the seek below goes back for the
    // header.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const auto size = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
    const uint32_t version = bigEndian(head, 4);
    if (version != 0x00010000 && version != 0x4F54544F && version != 0x74727565) return {};
    const uint32_t tables = bigEndian(head + 4, 2);
    for (uint32_t i = 0; i < tables; ++i) {
        unsigned char record[16];
        if (!in.read(reinterpret_cast<char*>(record), sizeof record))
            return "its table directory runs past the end of the file";
        // Offset plus length is added in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits
        // and seem to fit.
        const uint64_t end = uint64_t(bigEndian(record + 8, 4)) + bigEndian(record + 12, 4);
        if (end > size) {
            std::string tag(reinterpret_cast<const char*>(record), 4);
            // The tag comes raw from the file, so bytes outside printable ASCII become '?' before
            // they reach the log.
            for (char& c : tag)
                if (c < 0x20 || c > 0x7E) c = '?';
            return "table '" + tag + "' runs past the end of the file";
        }
    }
    return {};
}

std::string trimmed(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

FontLibrary::FontLibrary() : ft_(std::make_unique<FreeTypeLibrary>()) {}

// Faces must close before the FreeType library that made them.
FontLibrary::~FontLibrary() {
    // Members are destroyed in reverse order of declaration and ft_ is declared last, so without
    // this it would go before the faces.
    faces_.clear();
}

FontLibrary& FontLibrary::shared() {
    EngineThread::check("FontLibrary::shared");
    return Current<FontLibrary>::require("FontLibrary::shared");
}

void FontLibrary::setFallbacks(std::vector<std::string> paths) {
    fallbacks_ = std::move(paths);
}

// The old chain is dropped first, so each early return leaves no fallbacks rather than stale ones.
std::size_t FontLibrary::loadFallbacks(const Resolver& resolve) {
    fallbacks_.clear();
    if (!resolve) return 0;
    const std::string listPath = resolve(kFallbackListName);
    if (listPath.empty()) return 0;
    std::string text, why;
    if (!FileUtils::readFile(listPath, text, why, kMaxFallbackListBytes)) {
        Log::format("%s: %s; labels get no fallback fonts", listPath.c_str(), why.c_str());
        return 0;
    }
    std::vector<std::string> missing, refused;
    std::size_t named = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::string name = trimmed(line);
        // Blank lines don't count, but refused and missing names do. Counting goes on past the
        // limit so the summary can tell how many were left out: 35 names give 3.
        if (name.empty() || ++named > kMaxFallbacks) continue;
        // Tested before resolve, so a refused name never reaches the resolver.
        if (!FileUtils::isPackName(name)) {
            refused.push_back(std::move(name));
            continue;
        }
        std::string full = resolve(name);
        if (full.empty()) {
            missing.push_back(std::move(name));
            continue;
        }
        fallbacks_.push_back(std::move(full));
    }
    if (!missing.empty() || !refused.empty() || named > kMaxFallbacks) {
        // One line however long the list: a few names of each kind and how many in all.
        auto some = [](const std::vector<std::string>& names) {
            std::string out;
            for (std::size_t i = 0; i < names.size() && i < 3; ++i)
                out += (i ? ", " : "") + names[i];
            return names.size() > 3 ? out + ", ..." : out;
        };
        std::string summary;
        if (!missing.empty())
            summary += std::to_string(missing.size()) + " not found (" + some(missing) + ")";
        if (!refused.empty())
            summary += std::string(summary.empty() ? "" : "; ") + std::to_string(refused.size()) +
                       " refused, outside the pack (" + some(refused) + ")";
        if (named > kMaxFallbacks)
            summary += std::string(summary.empty() ? "" : "; ") +
                       std::to_string(named - kMaxFallbacks) + " past the first " +
                       std::to_string(kMaxFallbacks) + " left out";
        Log::format("%s: fallback fonts skipped: %s", listPath.c_str(), summary.c_str());
    }
    return fallbacks_.size();
}

FontFace* FontLibrary::face(const std::string& path, float sizePoints) {
    evictIfFull();
    return openFace(path, sizePoints);
}

// The limit is tested only between lookups, so one chain() that starts at 127 faces can end above
// 128. failed_ and checked_ are kept, which spares reopened fonts a second check and log line.
void FontLibrary::evictIfFull() {
    // Every size of every font is a face with an open file; a label whose size
    // keeps changing must not collect them forever.
    if (faces_.size() >= kMaxFaces) faces_.clear();
}

FontFace* FontLibrary::openFace(const std::string& path, float sizePoints) {
    // Written as a negation so that NaN is turned away too.
    if (path.empty() || !(sizePoints > 0.0f) || sizePoints > 1024.0f) return nullptr;
    // Size in 64ths of a pixel: 12.5 becomes 800. Sizes that round to the same 64th share one
    // face.
    const long size26_6 = std::lround(sizePoints * 64.0f);
    const auto key = std::make_pair(path, size26_6);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    // Failure is remembered by path alone, so after one failed size no new size of that file is
    // tried until clear(). Faces already open are still found above.
    if (failed_.count(path)) return nullptr;
    // insert reports true only the first time, so the file is read for this check once per path,
    // not once per size. The result is only logged; opening goes ahead either way.
    if (checked_.insert(path).second) {
        if (std::string cut = cutShortTable(path); !cut.empty())
            Log::format("Font '%s': %s (cut short?); what that table holds is left out",
                        path.c_str(), cut.c_str());
    }

    std::string error;
    auto opened = FontFace::open(ft_->library, path, size26_6, &error);
    if (!opened) {
        Log::format("Font '%s': %s", path.c_str(), error.c_str());
        failed_.insert(path);
        return nullptr;
    }
    return faces_.emplace(key, std::move(opened)).first->second.get();
}

std::vector<FontFace*> FontLibrary::chain(const std::string& primaryPath, float sizePoints) {
    // Evict before opening, never between, so every face returned stays valid.
    evictIfFull();
    std::vector<FontFace*> out;
    if (FontFace* f = openFace(primaryPath, sizePoints)) out.push_back(f);
    for (const std::string& path : fallbacks_) {
        // The primary is already in front if it opened, and if it failed there is no point in
        // asking again. In that case the first fallback that opens leads the chain.
        if (path == primaryPath) continue;
        if (FontFace* f = openFace(path, sizePoints)) out.push_back(f);
    }
    return out;
}

// Forgetting failures and checks as well lets a font file that was replaced or repaired be tried
// and reported afresh.
void FontLibrary::clear() {
    faces_.clear();
    failed_.clear();
    checked_.clear();
}

}  // namespace engine
