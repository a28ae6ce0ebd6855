// Textures loaded from picture files, kept by full path so that every sprite
// naming the same picture shares one texture. One picture pixel is one design
// point. A missing or undecodable picture gives nullptr and one log line naming
// the file; the same name is not logged again (sprites are often rebuilt).
// Engine thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
  public:
    // Maps a file name as the game gives it to a full path; "" when not found.
    // The host wires this to the file search paths.
    using Resolver = std::function<std::string(const std::string& fileName)>;

    // Without a resolver, file names are used as paths as they stand.
    explicit TextureCache(Resolver resolver = {});

    // The cache the engine's sprites use; it finds files through FileUtils' search paths.
    static TextureCache& shared();

    void setResolver(Resolver resolver);

    // The texture for a picture file, loading it on first use; nullptr on failure.
    // The returned texture stays valid as long as the caller holds it, even after removeAll().
    TexturePtr addImage(const std::string& fileName);
    // Puts an image under a key of the caller's choosing (for example a saved screenshot),
    // replacing what was there.
    TexturePtr addImage(const Image& image, const std::string& key);

    // The cached texture for a full path or key, or nullptr.
    TexturePtr find(const std::string& fullPathOrKey) const;
    // Forgets one entry; holders of the texture keep it.
    void remove(const std::string& fullPathOrKey);
    // Forgets every texture and every remembered failure.
    void removeAll();
    // Textures held by the cache.
    std::size_t count() const { return textures_.size(); }

  private:
    void reportOnce(const std::string& fileName, const std::string& message);

    Resolver resolver_;
    std::unordered_map<std::string, TexturePtr> textures_;
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
