// The native methods of the Java host classes (package com.spotdiff.game),
// exported under the names the Java native interface forms. The host calls
// them on a thread of its own: each one only hands its effect to the engine
// thread (jni/HostCallbacks.h) and returns.
#include <string>

#include "Classes/demoClass.h"
#include "engine/jni/JniHelper.h"  // also JNI's own types and JNIEXPORT
#include "jni/HostCallbacks.h"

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

}  // extern "C"
