#include "Classes/AppDelegate.h"

#include <algorithm>
#include <filesystem>  // the pack's pictures, to decode ahead
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "Classes/GlobalVariables.h"
#include "Classes/Main_Screen.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace {

AppDelegate::SceneFactory& firstSceneFactory() {
    static AppDelegate::SceneFactory factory;
    return factory;
}

// The title screen, unless a host or test asked for another first scene.
engine::Scene* makeFirstScene() {
    if (firstSceneFactory()) return firstSceneFactory()();
    return Main_Screen::scene();
}

// The pack's pictures start decoding on worker threads at the launch, so no screen's first
// visit waits for them. A level's own pictures are left out (twenty levels' worth, and a
// session plays a few), and so are the other languages' titles; so is a pack that is not a
// folder (an archive on a phone).
void warmPictures() {
    namespace fs = std::filesystem;
    static const std::regex levelPicture(R"((PlayArea\d+_BG|View\d+_\w+)\.png)");
    std::vector<std::string> names;
    std::error_code ec;
    const std::string root = engine::FileUtils::getInstance().getDefaultResourceRoot();
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->path().extension() == ".png" && !std::regex_match(name, levelPicture))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& title : Main_Screen::otherLanguagesTitles(LanguageID))
        names.erase(std::remove(names.begin(), names.end(), title), names.end());
    engine::TextureCache::shared().warmInBackground(names);
}

}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    // The host owns the window and its view; the engine only needs its director.
    engine::Director* director = engine::Director::getInstance();
    engine::KeyValueStore& store = engine::KeyValueStore::shared();

    // What the host called in before the launch (a phone mounts its resource archive and asks
    // for its view scale then) counts for everything the launch loads: run it now, not a frame
    // after the title screen was built from the default pack.
    director->getMainThreadQueue().runPending();

    chooseLanguageID();
    demoClass::My_LanguageCodeIs(LanguageID);
    warmPictures();

    store.setFloat("Scale_Ratio", 1.0f);
    store.flush();
    store.setBool("Ad_Gravity_Bottom", true);
    store.flush();

    // Every device gets the same layout: the exact-fit design below makes them alike.
    isIphone5 = true;
    I5_Width = 44;
    I5_Height = 44;

    demoClass::Small_Ad_Succesfully_Loaded(false);

    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    // Every later scene takes the host's vertical view scale.
    director->setSceneReplacedHook([](engine::Scene* incoming, engine::Scene* outgoing) {
        demoClass::onSceneReplaced(outgoing, incoming);
    });

    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.playBackgroundMusic("Screen 1.mp3", true);
    audio.setBackgroundMusicVolume(1.0f);

    director->runWithScene(makeFirstScene());

    demoClass::Small_Ad_Succesfully_Loaded(false);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.pauseAllEffects();
    audio.setEffectsVolume(0.0f);
    audio.setBackgroundMusicVolume(0.0f);
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.resumeAllEffects();
    if (music == 1) audio.setBackgroundMusicVolume(1.0f);
    if (sound_flag == 1) audio.setEffectsVolume(1.0f);
}

void AppDelegate::initGLContextAttrs() {
    glContextAttrs_ = kGLContextAttrs;
}

void AppDelegate::setFirstSceneFactory(SceneFactory factory) {
    firstSceneFactory() = std::move(factory);
}
