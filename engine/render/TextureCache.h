// Textures loaded from picture files, kept by full path so that every sprite
// naming the same picture shares one texture. One picture pixel is one design
// point. A missing or undecodable picture gives nullptr and one log line naming
// the file; the same name is not logged again (sprites are often rebuilt).
// Pictures can be decoded ahead of need on worker threads (warmInBackground);
// the textures are still made here, on first use. Engine thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureWarmer;

class TextureCache {
  public:
    // Maps a file name as the game gives it to a full path; "" when not found.
    // The host wires this to the file search paths.
    using Resolver = std::function<std::string(const std::string& fileName)>;

    // Without a resolver, file names are used as paths as they stand.
    explicit TextureCache(Resolver resolver = {});
    ~TextureCache();

    // The running engine's cache, the one its sprites use; the engine wires it to FileUtils'
    // search paths.
    static TextureCache& shared();

    void setResolver(Resolver resolver);

    // The texture for a picture file, loading it on first use; nullptr on failure.
    // The returned texture stays valid as long as the caller holds it, even after removeAll().
    TexturePtr addImage(const std::string& fileName);
    // Starts decoding these picture files on worker threads, in order, so that addImage finds
    // them decoded; names resolve now, and ones already cached or not found are skipped
    // (addImage reports them when they are asked for).
    void warmInBackground(const std::vector<std::string>& fileNames);
    // Puts an image under a key of the caller's choosing (for example a saved screenshot),
    // replacing what was there.
    TexturePtr addImage(const Image& image, const std::string& key);

    // The cached texture for a full path or key, or nullptr.
    TexturePtr find(const std::string& fullPathOrKey) const;
    // Forgets one entry; holders of the texture keep it.
    void remove(const std::string& fullPathOrKey);
    // Forgets every texture, every remembered failure and every picture decoded ahead.
    void removeAll();
    // Memory is short (a phone's low-memory call): forgets the textures nobody but the cache
    // holds, so that they go now; what a scene shows stays, and the rest loads again on next
    // use. Returns how many went.
    std::size_t removeUnused();
    // Textures held by the cache.
    std::size_t count() const { return textures_.size(); }

  private:
    void reportOnce(const std::string& fileName, const std::string& message);

    Resolver resolver_;
    std::unordered_map<std::string, TexturePtr> textures_;
    std::unordered_set<std::string> reported_;
    std::unique_ptr<TextureWarmer> warmer_;  // made by the first warmInBackground
};

}  // namespace engine
