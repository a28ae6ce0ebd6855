#include "engine/render/Texture.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {
std::atomic<uint64_t> gNextId{1};
std::atomic<std::size_t> gLive{0};
}  // namespace

Texture::LiveCounter::LiveCounter() {
    gLive.fetch_add(1);
}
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
      id_(gNextId.fetch_add(1)) {}

}  // namespace engine
