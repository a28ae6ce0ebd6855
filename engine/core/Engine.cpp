/*
 * Takes the engine's singletons through start, reset and shutdown. Each path begins with
 * Director::reset, so the scene's exit callbacks still find the files, store and audio backend of
 * the run that is ending.
 */
#include "engine/core/Engine.h"

#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Media.h"

namespace engine {

void Engine::start(EngineSetup setup) {
    reset(setup.posted);
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({});
    if (!setup.resourceRoot.empty()) files.setDefaultResourceRoot(setup.resourceRoot);
    if (!setup.writablePath.empty()) files.setWritablePath(setup.writablePath);
    FileUtils::createDirectories(files.getWritablePath());
    // Opened after the writable path is set, because an empty storePath falls back to a file in
    // that folder.
    KeyValueStore::resetShared(setup.storePath, setup.storeOptions);

    if (setup.seed) Random::seed(*setup.seed);
    if (!setup.languageCode.empty()) Application::setDeviceLanguageCode(setup.languageCode);
    installMediaLoaders();
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setBackend(std::move(setup.audio));
    // Asks the director at each call, so the audio engine sees the count return to zero after a
    // reset.
    audio.setFrameCounter([] { return Director::getInstance()->getTotalFrames(); });
}

void Engine::reset(Director::Posted posted) {
    Director::getInstance()->reset(posted);
    AudioEngine::getInstance().reset();
}

void Engine::shutdown() {
    // The default argument drops posted functions as well.
    Director::getInstance()->reset();
    AudioEngine& audio = AudioEngine::getInstance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.setBackend(nullptr);
    TextureCache::shared().removeAll();
    KeyValueStore::resetShared();
}

}  // namespace engine
