// The natives of com.spotdiff.game.GameRenderer: a GL view's calls, each one of the engine's
// embedding calls (engine/embed/Embedding.h) on the view's render thread, which is the engine
// thread from nativeStart on. Only the frame's time is this file's own: a GL view says when to
// draw, not how long it has been.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/embed/Embedding.h"
#include "engine/jni/JniHelper.h"  // also JNI's own types and JNIEXPORT
#include "jni/NativeEntry.h"

using engine::JniHelper;

namespace {

using Clock = std::chrono::steady_clock;

// The phone's sound: the default OpenAL device, or silence (with one log line) without one. The
// desktop's build plays only when its test asks (SPOTDIFF_SHELL_SOUND=openal), so the JVM shell
// opens no sound device otherwise.
std::unique_ptr<engine::AudioBackend> phoneAudio() {
#if SPOTDIFF_PHONE_AUDIO
    return engine::OpenAlAudioBackend::create();
#else
    const char* sound = std::getenv("SPOTDIFF_SHELL_SOUND");
    if (sound && std::string_view(sound) == "openal") return engine::OpenAlAudioBackend::create();
    return nullptr;
#endif
}

struct GlView {
    std::unique_ptr<engine::Embedding> embedding;
    std::optional<Clock::time_point> lastFrame;  // none: the next frame is a first one
};

GlView& view() {
    static GlView v;  // render thread only
    return v;
}

// The embedding while started; null (with one log line per call) before nativeStart and after
// nativeStop.
engine::Embedding* running(const char* call) {
    engine::Embedding* e = view().embedding.get();
    if (e && e->started()) return e;
    engine::Log::format("GameRenderer.%s while the game is not started (nativeStart): ignored",
                        call);
    return nullptr;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_spotdiff_game_GameRenderer_nativeStart(JNIEnv* env, jclass,
                                                                           jstring resourceRoot,
                                                                           jstring filesFolder) {
    GlView& v = view();
    if (!v.embedding) {
        AppDelegate* app = loadedDelegate().get();
        if (!app) {
            engine::Log::write(
                "GameRenderer.nativeStart: no application object (the headless "
                "runner took this library over)");
            return JNI_FALSE;
        }
        v.embedding = std::make_unique<engine::Embedding>(*app);
    }
    v.lastFrame.reset();
    // A view made again for the running game (a recreated activity): the game goes on.
    if (v.embedding->started()) return JNI_TRUE;
    return v.embedding->start(JniHelper::toString(env, resourceRoot),
                              JniHelper::toString(env, filesFolder), phoneAudio())
               ? JNI_TRUE
               : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeSurfaceCreated(JNIEnv*, jclass) {
    if (engine::Embedding* e = running("nativeSurfaceCreated")) {
        view().lastFrame.reset();
        e->surfaceCreated();
    }
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                jint width,
                                                                                jint height) {
    if (engine::Embedding* e = running("nativeSurfaceChanged")) e->surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeDrawFrame(JNIEnv*, jclass) {
    engine::Embedding* e = running("nativeDrawFrame");
    if (!e) return;
    GlView& v = view();
    const Clock::time_point now = Clock::now();
    const double dt =
        v.lastFrame ? std::chrono::duration<double>(now - *v.lastFrame).count() : 1.0 / 60.0;
    v.lastFrame = now;
    e->frame(dt);
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeTouchDown(JNIEnv*, jclass, jint id,
                                                                           jfloat x, jfloat y) {
    if (engine::Embedding* e = running("nativeTouchDown")) e->pointerDown(id, x, y);
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeTouchMove(JNIEnv*, jclass, jint id,
                                                                           jfloat x, jfloat y) {
    if (engine::Embedding* e = running("nativeTouchMove")) e->pointerMove(id, x, y);
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeTouchUp(JNIEnv*, jclass, jint id,
                                                                         jfloat x, jfloat y) {
    if (engine::Embedding* e = running("nativeTouchUp")) e->pointerUp(id, x, y);
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeTouchCancel(JNIEnv*, jclass,
                                                                             jint id, jfloat x,
                                                                             jfloat y) {
    if (engine::Embedding* e = running("nativeTouchCancel")) e->pointerCancel(id, x, y);
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeBackPressed(JNIEnv*, jclass) {
    if (engine::Embedding* e = running("nativeBackPressed")) e->backKey();
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativePause(JNIEnv*, jclass) {
    if (engine::Embedding* e = running("nativePause")) e->pause();
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeResume(JNIEnv*, jclass) {
    if (engine::Embedding* e = running("nativeResume")) {
        view().lastFrame.reset();  // the time in the background is no frame's
        e->resume();
    }
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeLowMemory(JNIEnv*, jclass) {
    if (engine::Embedding* e = running("nativeLowMemory")) e->lowMemory();
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_GameRenderer_nativeStop(JNIEnv*, jclass) {
    if (engine::Embedding* e = running("nativeStop")) e->stop();
}

}  // extern "C"
