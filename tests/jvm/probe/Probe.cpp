// Test-only native methods of com.spotdiff.game.tests.Probe: they let a Java
// test drive the engine (launch, frames) and make the game's outgoing calls,
// inside a library that holds the very same JNI code as libspotdiff_jni.
#include <jni.h>

#include <memory>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/GlobalVariables.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/demoClass.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Scene.h"

using engine::JniHelper;

namespace {

// The engine the probe's calls drive, on the thread that makes them. Made by the first call
// that needs it (host calls made before then wait for it) and made afresh by the launch.
std::unique_ptr<engine::Engine>& probeEngine() {
    static std::unique_ptr<engine::Engine> running;
    return running;
}

engine::Engine& runningEngine() {
    if (!probeEngine()) probeEngine() = std::make_unique<engine::Engine>();
    return *probeEngine();
}

std::string text(JNIEnv* env, jstring s) {
    return JniHelper::toString(env, s);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_spotdiff_game_tests_Probe_launch(JNIEnv* env, jclass,
                                                                 jstring writable) {
    const std::string dir = text(env, writable);
    engine::Log::setEchoToStderr(false);
    engine::EngineSetup setup;
    setup.writablePath = dir;
    setup.storeOptions.backgroundWrites = false;
    probeEngine().reset();
    probeEngine() = std::make_unique<engine::Engine>(std::move(setup));
    // The launch itself is under test, not the title screen.
    AppDelegate::setFirstSceneFactory([] { return engine::Scene::create(); });
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationDidFinishLaunching();
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_tests_Probe_runFrames(JNIEnv*, jclass, jint n) {
    for (jint i = 0; i < n; ++i) runningEngine().director().mainLoop(1.0 / 60.0);
}

// Makes one of the game's outgoing calls on this (the engine's) thread.
JNIEXPORT jboolean JNICALL Java_com_spotdiff_game_tests_Probe_callGame(JNIEnv* env, jclass,
                                                                       jstring call,
                                                                       jstring argument) {
    runningEngine();
    const std::string name = text(env, call), arg = text(env, argument);
    if (name == "My_LanguageCodeIs")
        demoClass::My_LanguageCodeIs(std::stoi(arg));
    else if (name == "Open_Share_Sheet")
        demoClass::Open_Share_Sheet();
    else if (name == "ShowFullScreenAd")
        demoClass::ShowFullScreenAd();
    else if (name == "getInstance")
        demoClass::getInstance();
    else if (name == "sendScreen")
        GoogleAnalytics::sendScreen(arg);
    else
        return JNI_FALSE;
    return JNI_TRUE;
}

// A piece of engine state as text: "ScalePixels", "sceneScaleY", "searchPath",
// "store:KEY" (the stored text), "log:TEXT" (how many log lines contain TEXT).
JNIEXPORT jstring JNICALL Java_com_spotdiff_game_tests_Probe_state(JNIEnv* env, jclass,
                                                                   jstring what) {
    runningEngine();
    const std::string w = text(env, what);
    std::string answer;
    if (w == "ScalePixels") {
        answer = std::to_string(static_cast<int>(ScalePixels));
    } else if (w == "sceneScaleY") {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        answer = scene ? std::to_string(scene->getScaleY()) : "none";
    } else if (w == "searchPath") {
        auto paths = engine::FileUtils::getInstance().getSearchPaths();
        answer = paths.empty() ? "" : paths.front();
    } else if (w.rfind("store:", 0) == 0) {
        answer = engine::KeyValueStore::shared().getString(w.substr(6));
    } else if (w.rfind("log:", 0) == 0) {
        int count = 0;
        for (const std::string& line : engine::Log::lines())
            if (line.find(w.substr(4)) != std::string::npos) ++count;
        answer = std::to_string(count);
    }
    return env->NewStringUTF(answer.c_str());
}

}  // extern "C"
