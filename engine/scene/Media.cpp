#include "engine/scene/Media.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Current.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

MediaLoaders::MediaLoaders()
    : menuImages([](const std::string& file) -> Node* {
          Sprite* sprite = Sprite::create(file);
          // An item needs a real picture to be pressed; an empty sprite would be an invisible
          // trap.
          return sprite->getTexture() ? sprite : nullptr;
      }) {
    auto resolve = [](const std::string& name) {
        return FileUtils::getInstance().fullPathForFilename(name);
    };
    TextureCache::shared().setResolver(resolve);
    AudioEngine::getInstance().setPathResolver(resolve);
}

MediaLoaders& MediaLoaders::current() {
    return Current<MediaLoaders>::require("MediaLoaders::current");
}

}  // namespace engine
