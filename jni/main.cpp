// The native entry point: the Java VM loads libspotdiff_jni and calls
// JNI_OnLoad before anything else, long before the engine has a view.
#include <memory>

#include "Classes/AppDelegate.h"
#include "engine/core/Application.h"
#include "engine/jni/JniHelper.h"  // also JNI's own types and JNIEXPORT
#include "jni/NativeEntry.h"

namespace {

// The device's language, from the VM's default locale, for the language rule
// of the launch. Left as it is when the VM cannot say.
void reportDeviceLanguage(JNIEnv* env) {
    if (env->PushLocalFrame(8) != 0) {
        env->ExceptionClear();
        return;
    }
    // Each call is checked before the next: nothing else may run with an exception pending.
    auto failed = [env] {
        if (!env->ExceptionCheck()) return false;
        env->ExceptionClear();
        return true;
    };
    jclass locale = env->FindClass("java/util/Locale");
    jmethodID getDefault = nullptr, getLanguage = nullptr;
    if (!failed() && locale) {
        getDefault = env->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;");
        if (!failed())
            getLanguage = env->GetMethodID(locale, "getLanguage", "()Ljava/lang/String;");
        failed();
    }
    jobject current = nullptr, code = nullptr;
    if (getDefault && getLanguage) {
        current = env->CallStaticObjectMethod(locale, getDefault);
        if (failed()) current = nullptr;
    }
    if (current) {
        code = env->CallObjectMethod(current, getLanguage);
        if (failed()) code = nullptr;
    }
    if (code) {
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
