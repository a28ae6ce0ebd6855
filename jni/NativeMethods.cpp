// The native methods of the Java host classes (package com.spotdiff.game),
// exported under the names the Java native interface forms. The host calls
// them on a thread of its own: each one only hands its effect to the engine
// thread (jni/HostCallbacks.h) and returns.
#include <string>
#include <vector>

#include "Classes/demoClass.h"
#include "engine/jni/JniHelper.h"  // also JNI's own types and JNIEXPORT
#include "jni/HeadlessRunner.h"
#include "jni/HostCallbacks.h"
#include "jni/NativeEntry.h"

using engine::JniHelper;

extern "C" {

JNIEXPORT void JNICALL Java_com_spotdiff_game_AndroidJNI_ScaleMyView(JNIEnv* env, jclass,
                                                                     jstring pixels) {
    callNativeHostCallback("ScaleMyView", JniHelper::toString(env, pixels));
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_AndroidJNI_getMountFilePath(JNIEnv* env, jclass,
                                                                          jstring path) {
    callNativeHostCallback("getMountFilePath", JniHelper::toString(env, path));
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    callNativeHostCallback("saveShareCallback");
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    callNativeHostCallback("isAdColonyAdAvailable");
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    callNativeHostCallback("AdColonyVideoShown");
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_AndroidJNI_chartBoostClosed(JNIEnv*, jclass) {
    callNativeHostCallback("chartBoostClosed");
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_AndroidJNI_chartBoostFailed(JNIEnv*, jclass) {
    callNativeHostCallback("chartBoostFailed");
}

JNIEXPORT void JNICALL Java_com_spotdiff_game_AndroidJNI_interstialAdClosed(JNIEnv*, jclass) {
    callNativeHostCallback("interstialAdClosed");
}

// A constant of the build, so it is answered on the caller's thread.
JNIEXPORT jstring JNICALL Java_com_spotdiff_game_AsyncExtractor_getKeyValue(JNIEnv* env, jobject) {
    return env->NewStringUTF(demoClass::getKeyValue().c_str());
}

// Runs the headless runner on the calling thread, which becomes the engine
// thread. args is the whole command line, program name first.
JNIEXPORT jint JNICALL Java_com_spotdiff_game_Launcher_runHeadless(JNIEnv* env, jclass,
                                                                   jobjectArray args) {
    std::vector<std::string> texts;
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto arg = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        texts.push_back(JniHelper::toString(env, arg));
        env->DeleteLocalRef(arg);
    }
    std::vector<char*> argv;
    if (texts.empty()) texts.emplace_back("spotdiff-jvm");
    // The runner makes its own application object, exactly as "spotdiff --headless" does.
    loadedDelegate().reset();
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    return runHeadlessMain(static_cast<int>(texts.size()), argv.data());
}

}  // extern "C"
