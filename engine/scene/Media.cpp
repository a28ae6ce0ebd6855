#include "engine/scene/Media.h"

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace engine {

void installMediaLoaders() {
    auto resolve = [](const std::string& name) {
        return FileUtils::getInstance().fullPathForFilename(name);
    };
    TextureCache::shared().setResolver(resolve);
    AudioEngine::getInstance().setPathResolver(resolve);
    MenuItemImage::setImageLoader([](const std::string& file) -> Node* {
        Sprite* sprite = Sprite::create(file);
        // An item needs a real picture to be pressed; an empty sprite would be an invisible trap.
        return sprite->getTexture() ? sprite : nullptr;
    });
    Label::reloadFallbacks();
}

}  // namespace engine
