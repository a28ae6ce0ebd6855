// A picture in memory, ready to draw: premultiplied ARGB32 pixels in the
// native-endian layout pixman calls a8r8g8b8, rows top to bottom.
// Textures are shared (the cache, sprites and draw lists hold them), so they
// live in std::shared_ptr and never change after creation. One made from a
// picture file may let its pixels go while a backend holds its own copy (the
// window renderer's upload); whoever reads them next gets them decoded again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
  public:
    // pixels.size() must be width * height; otherwise one log line names the texture and it
    // is made 0 x 0 (draws nothing).
    Texture(int width, int height, std::vector<uint32_t> pixels, std::string name = {});
    // The same pixels again, width * height of them, for a texture that can let them go.
    using Reload = std::function<std::vector<uint32_t>()>;
    Texture(int width, int height, std::vector<uint32_t> pixels, std::string name, Reload reload);

    int width() const { return width_; }
    int height() const { return height_; }
    // Valid until the texture dies or releasePixels() is called.
    const uint32_t* data() const { return pixels().data(); }
    const std::vector<uint32_t>& pixels() const {
        if (released_) restorePixels();
        return pixels_;
    }
    // Frees the pixels of a texture that can reload them (else does nothing); the next read
    // decodes them again. For a backend that holds its own copy. Engine thread only.
    void releasePixels() const;
    // Whether the pixels are in memory now (tests).
    bool holdsPixels() const { return !released_; }
    // The full path or label it was made from, for logs and dumps.
    const std::string& name() const { return name_; }
    // Unique for the process; backends key their uploaded copies on it.
    uint64_t id() const { return id_; }
    // Textures alive in the process right now (leak checks in soak tests).
    static std::size_t liveCount();

  private:
    // Counts construction and destruction, copies included, for liveCount().
    struct LiveCounter {
        LiveCounter();
        LiveCounter(const LiveCounter&);
        LiveCounter& operator=(const LiveCounter&) = default;
        ~LiveCounter();
    };
    LiveCounter counter_;
    int width_;
    int height_;
    void restorePixels() const;

    mutable std::vector<uint32_t> pixels_;
    mutable bool released_ = false;
    std::string name_;
    uint64_t id_;
    Reload reload_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
