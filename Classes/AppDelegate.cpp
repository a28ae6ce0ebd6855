#include "Classes/AppDelegate.h"

#include <string>

#include "Classes/GlobalVariables.h"
#include "Classes/Main_Screen.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/ScreenPictures.h"
#include "Classes/demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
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
    // The title screen's pictures and those of the screens after it start decoding on worker
    // threads now, so that no screen's first visit waits for them.
    ScreenPictures::warmAhead(ScreenPictures::Screen::Title);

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
