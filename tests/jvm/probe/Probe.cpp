// Test-only native methods of com.spotdiff.game.tests.Probe: they let a Java
// test drive the engine (launch, frames) and make the game's outgoing calls,
// inside a library that holds the very same JNI code as libspotdiff_jni.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/GlobalVariables.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/PlayArea.h"
#include "Classes/demoClass.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/jni/JniHelper.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Scene.h"
#include "host/desktop/Dump.h"

#ifdef SPOTDIFF_PROBE_EGL
#include <GLES2/gl2.h>

#include "tests/engine/render/gles/HeadlessEgl.h"
#include "tests/engine/render/gles/ImageDifference.h"
#endif

using engine::JniHelper;

namespace {

// The probe's own engine, for tests that drive the game through the probe alone: made by the
// first call that needs an engine while none runs (host calls made before then wait for it),
// and made afresh by the launch. A test that runs the phone's embedding uses that one's.
std::unique_ptr<engine::Engine>& probeEngine() {
    static std::unique_ptr<engine::Engine> running;
    return running;
}

engine::Engine& runningEngine() {
    if (engine::Engine* running = engine::Engine::current()) return *running;
    probeEngine() = std::make_unique<engine::Engine>();
    return *probeEngine();
}

std::string text(JNIEnv* env, jstring s) {
    return JniHelper::toString(env, s);
}

#ifdef SPOTDIFF_PROBE_EGL
// The phone shell's GL ES 2 context: a context without a window, drawn into a framebuffer
// object of the view's size. Render thread only.
std::unique_ptr<glestest::HeadlessEgl>& shellContext() {
    static std::unique_ptr<glestest::HeadlessEgl> context;
    return context;
}
engine::Image lastFrame;  // what the last frameAgainstSoftware read back

// The bound framebuffer as drawn, upright.
engine::Image readBack(int w, int h) {
    std::vector<uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba.data() + std::size_t(h - 1 - y) * std::size_t(w) * 4;
        for (int x = 0; x < w; ++x, row += 4)
            image.setPixel(x, y, {row[0], row[1], row[2], row[3]});
    }
    return image;
}
#endif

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
// "store:KEY" (the stored text), "log:TEXT" (how many log lines contain TEXT), "time" (the
// game's seconds), "renderer" (the director's backend), "dump" (the headless runner's state
// dump). Engine thread.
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
    } else if (w == "time") {
        answer = std::to_string(engine::Director::getInstance()->getTotalTime());
    } else if (w == "renderer") {
        const engine::Renderer* r = engine::Director::getInstance()->getRenderer();
        answer = r ? r->name() : "none";
    } else if (w == "dump") {
        answer = spotdiff::dumpState();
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

// The phone shell's context: made current on this thread with a width x height framebuffer;
// null when that worked, else why not.
JNIEXPORT jstring JNICALL Java_com_spotdiff_game_tests_Probe_makeContext(JNIEnv* env, jclass,
                                                                         jint width, jint height) {
#ifdef SPOTDIFF_PROBE_EGL
    shellContext() = std::make_unique<glestest::HeadlessEgl>(width, height);
    if (shellContext()->ok()) return nullptr;
    const std::string why = shellContext()->why();
    shellContext().reset();
    return env->NewStringUTF(why.c_str());
#else
    (void)width;
    (void)height;
    return env->NewStringUTF("the test library was built without EGL");
#endif
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_tests_Probe_dropContext(JNIEnv*, jclass) {
#ifdef SPOTDIFF_PROBE_EGL
    shellContext().reset();
#endif
}

// The frame the GL view drew (glReadPixels), against the software renderer drawing the running
// scene's list as it stands (between frames, the very list drawn): {mean, largest} over
// premultiplied channels, then the same against the frame read by the call before ({-1, -1} the
// first time). The pair, software left, goes to pairPath.
JNIEXPORT jdoubleArray JNICALL Java_com_spotdiff_game_tests_Probe_frameAgainstSoftware(
    JNIEnv* env, jclass, jint width, jint height, jstring pairPath) {
    double answer[4] = {255, 255, -1, -1};
#ifdef SPOTDIFF_PROBE_EGL
    const engine::Image gles = readBack(width, height);
    engine::SoftwareRenderer software(width, height);
    software.clear({0, 0, 0, 255});
    software.draw(engine::Director::getInstance()->buildDrawList());
    const engine::Image soft = software.readImage();
    const glestest::ImageDifference d = glestest::difference(soft, gles);
    answer[0] = d.mean;
    answer[1] = d.largest;
    if (!lastFrame.empty()) {
        const glestest::ImageDifference p = glestest::difference(lastFrame, gles);
        answer[2] = p.mean;
        answer[3] = p.largest;
    }
    engine::Image pair(2 * width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pair.setPixel(x, y, soft.pixel(x, y));
            pair.setPixel(width + x, y, gles.pixel(x, y));
        }
    }
    (void)pair.savePng(text(env, pairPath), false);
    lastFrame = gles;
#else
    (void)width;
    (void)height;
    (void)pairPath;
#endif
    jdoubleArray out = env->NewDoubleArray(4);
    env->SetDoubleArrayRegion(out, 0, 4, answer);
    return out;
}

// The launch's first scene: level n's play scene instead of the title (before the first surface).
JNIEXPORT void JNICALL Java_com_spotdiff_game_tests_Probe_firstLevel(JNIEnv*, jclass, jint n) {
    AppDelegate::setFirstSceneFactory([n] {
        whichLevel = n;
        return PlayArea::scene();
    });
}

// Holds the game's time where it is (the director paused) or lets it go on; engine thread.
JNIEXPORT void JNICALL Java_com_spotdiff_game_tests_Probe_holdTime(JNIEnv*, jclass, jboolean hold) {
    if (hold)
        engine::Director::getInstance()->pause();
    else
        engine::Director::getInstance()->resume();
}

}  // extern "C"
