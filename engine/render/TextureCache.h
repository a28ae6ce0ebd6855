// Textures loaded from picture files, kept by full path so that every sprite
// naming the same picture shares one texture. One picture pixel is one design
// point. A missing or undecodable picture gives nullptr and one log line naming
// the file; the same name is not logged again (sprites are often rebuilt).
// Pictures can be decoded ahead of need on worker threads (warmInBackground);
// the textures are still made here, on first use. Pictures take memory under one
// budget: the cache's textures (width * height * 4 bytes each, wherever a backend
// keeps its copy) and what waits decoded ahead. Past it, textures of picture files
// that nobody but the cache holds go, least recently asked for first; a later ask
// loads them again. Engine thread only.
#pragma once

#include <cstddef>
#include <cstdint>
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

    // Above what our whole pack takes decoded (61 MiB for every picture of every level), so
    // with it nothing is ever evicted; a bigger pack (a phone's sharper pictures) is held to it.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t(96) << 20;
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
    // (addImage reports them when they are asked for). Replaces the last call's list: what
    // was decoded for it and is not on this one is dropped. What is decoded ahead stays within
    // the budget beside the cache's textures; to make room, textures nobody holds go first.
    void warmInBackground(const std::vector<std::string>& fileNames);
    // Decoding ahead on (the default) or off: a fuzzer wants every decode on the thread whose
    // coverage it counts. Off drops what was decoded ahead.
    void setWarming(bool on);
    // The bytes pictures may take (kDefaultBudgetBytes unless set); evicts at once if past it.
    void setBudget(std::size_t bytes);
    std::size_t budget() const { return budget_; }
    // Bytes of the cache's textures, and of pictures decoded ahead (decoded or being decoded).
    std::size_t textureBytes() const { return bytes_; }
    std::size_t warmedBytes() const;
    // Tests: waits until the workers have decoded what they will of the last list.
    void finishWarming();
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
    // The full paths and keys of what the cache holds, sorted (tests).
    std::vector<std::string> keys() const;

  private:
    struct Cached {
        TexturePtr texture;
        uint64_t lastAsked = 0;
        bool reloadable = false;  // made from a picture file, so it can be loaded again
    };
    void reportOnce(const std::string& fileName, const std::string& message);
    TexturePtr keep(const std::string& key, TexturePtr texture, bool reloadable);
    void erase(std::unordered_map<std::string, Cached>::iterator it);
    // Evicts what nobody else holds, least recently asked for first, while the textures take
    // more than the budget less `room` (what is about to be decoded ahead); `keep` are spared.
    void trim(std::size_t room = 0, const std::unordered_set<std::string>* keep = nullptr);

    Resolver resolver_;
    std::unordered_map<std::string, Cached> textures_;
    std::size_t budget_ = kDefaultBudgetBytes;
    bool warming_ = true;
    std::size_t bytes_ = 0;
    uint64_t asks_ = 0;
    std::unordered_set<std::string> reported_;
    std::unique_ptr<TextureWarmer> warmer_;  // made by the first warmInBackground
};

}  // namespace engine
