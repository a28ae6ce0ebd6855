// A picture in memory, ready to draw: premultiplied ARGB32 pixels in the
// native-endian layout pixman calls a8r8g8b8, rows top to bottom.
// Textures are shared (the cache, sprites and draw lists hold them), so they
// live in std::shared_ptr and never change after creation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
  public:
    // pixels.size() must be width * height; otherwise one log line names the texture and it
    // is made 0 x 0 (draws nothing).
    Texture(int width, int height, std::vector<uint32_t> pixels, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* data() const { return pixels_.data(); }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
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
    std::vector<uint32_t> pixels_;
    std::string name_;
    uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
