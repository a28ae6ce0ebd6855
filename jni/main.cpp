// The native entry point: the Java VM loads libspotdiff_jni and calls
// JNI_OnLoad before anything else, long before the engine has a view.
#include <jni.h>

#include <memory>

#include "Classes/AppDelegate.h"
#include "engine/core/Application.h"
#include "engine/jni/JniHelper.h"
#include "jni/NativeEntry.h"

namespace {

// The device's language, from the VM's default locale, for the language rule
// of the launch. Left as it is when the VM cannot say.
void reportDeviceLanguage(JNIEnv* env) {
    if (env->PushLocalFrame(8) != 0) {
        env->ExceptionClear();
        return;
    }
    jclass locale = env->FindClass("java/util/Locale");
    jmethodID getDefault =
        locale ? env->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;") : nullptr;
    jmethodID getLanguage =
        locale ? env->GetMethodID(locale, "getLanguage", "()Ljava/lang/String;") : nullptr;
    jobject current = getDefault ? env->CallStaticObjectMethod(locale, getDefault) : nullptr;
    jobject code = current && getLanguage ? env->CallObjectMethod(current, getLanguage) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (code) {
        std::string text = engine::JniHelper::toString(env, static_cast<jstring>(code));
        if (!text.empty()) engine::Application::setDeviceLanguageCode(text);
    }
    env->PopLocalFrame(nullptr);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // The loader of the host classes is captured here, on the VM's own thread:
    // threads attached later see only the system loader.
    engine::JniHelper::onLoad(vm, "com/spotdiff/game/AndroidJNI");
    if (JNIEnv* env = engine::JniHelper::env()) reportDeviceLanguage(env);
    if (!loadedDelegate()) loadedDelegate() = std::make_unique<AppDelegate>();
    return JNI_VERSION_1_6;
}

std::unique_ptr<AppDelegate>& loadedDelegate() {
    // The application object of a VM host; it lives until the process ends,
    // unless the headless runner takes over (it brings its own).
    static std::unique_ptr<AppDelegate> delegate;
    return delegate;
}
