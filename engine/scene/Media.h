// What the engine's media nodes load through, owned by the running engine: pictures, sounds and
// fonts found through the file search paths, menu pictures made as sprites, and whether the
// labels have read their fallback fonts yet.
#pragma once

#include "engine/scene/MenuItemImage.h"

namespace engine {

class MediaLoaders {
  public:
    // Wires the running engine's texture cache and audio engine to its file search paths and
    // makes menu pictures sprites. Build it after those services.
    MediaLoaders();
    MediaLoaders(const MediaLoaders&) = delete;
    MediaLoaders& operator=(const MediaLoaders&) = delete;

    // The running engine's loaders.
    static MediaLoaders& current();

    MenuItemImage::ImageLoader menuImages;
    bool fallbacksLoaded = false;  // read by the first label that needs them
};

}  // namespace engine
