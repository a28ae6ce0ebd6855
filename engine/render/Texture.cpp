/*
 * Makes textures whose pixel count matches their size whenever they are read, and lets reloadable
 * ones drop and regain their pixels. The constructor checks the count; releasePixels() frees and
 * marks, and the next pixels() call goes through restorePixels(), which checks again. The id and
 * live counters are atomics shared by the whole process.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> gNextId{1};
std::atomic<std::size_t> gLive{0};
}  // namespace

Texture::LiveCounter::LiveCounter() {
    gLive.fetch_add(1);
}
// A copy needs its own increment because its destructor will subtract one too.
Texture::LiveCounter::LiveCounter(const LiveCounter&) {
    gLive.fetch_add(1);
}
Texture::LiveCounter::~LiveCounter() {
    gLive.fetch_sub(1);
}

std::size_t Texture::liveCount() {
    return gLive.load();
}

Texture::Texture(int width, int height, std::vector<uint32_t> pixels, std::string name)
    : width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      name_(std::move(name)),
      id_(gNextId.fetch_add(1)) {
    // Every reader (both renderers, Image::fromTexture) takes width * height texels as given.
    if (width_ < 0 || height_ < 0 || pixels_.size() != std::size_t(width_) * std::size_t(height_)) {
        Log::format("Texture \"%s\": %zu pixels do not make %dx%d; it is left empty", name_.c_str(),
                    pixels_.size(), width_, height_);
        width_ = height_ = 0;
        pixels_ = {};
    }
}

Texture::Texture(int width, int height, std::vector<uint32_t> pixels, std::string name,
                 Reload reload)
    : Texture(width, height, std::move(pixels), std::move(name)) {
    // A texture without texels gets no reload, so releasePixels() leaves it alone.
    if (width_ > 0 && height_ > 0) reload_ = std::move(reload);
}

void Texture::releasePixels() const {
    if (!reload_ || released_) return;
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    std::vector<uint32_t>().swap(pixels_);
    released_ = true;
}

void Texture::restorePixels() const {
    released_ = false;
    pixels_ = reload_();
    if (pixels_.size() != std::size_t(width_) * std::size_t(height_)) {
        // The file changed or went since: draw it clear rather than read past the pixels.
        Log::format("Texture \"%s\": its pixels could not be read again; it draws clear",
                    name_.c_str());
        // released_ is already false, so later reads take these clear pixels without trying the
        // reload again.
        pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
    }
}

}  // namespace engine
