// The engine's Java native interface plumbing: the Java VM captured when the
// library is loaded, threads attached on demand (and detached when they end),
// and host classes found through the class loader captured at load time, so a
// lookup works from any thread, not only from those the VM started.
// Only the native entry points (jni/) include this; game code uses HostBridge.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JniHelper {
  public:
    // Captures `vm` and a class loader that sees the host classes: the loader of
    // `anchorClass` (slash form) when the VM finds it, else the current thread's
    // context loader, else the system loader. Call from JNI_OnLoad.
    static void onLoad(JavaVM* vm, const char* anchorClass);
    // Drops the VM and the loader (JNI_OnUnload, tests).
    static void onUnload();

    static JavaVM* javaVM();
    // The calling thread's environment, attaching the thread when it is not yet
    // attached (it is then detached when the thread exits). Null without a VM.
    static JNIEnv* env();

    // The host class named in slash form, as a new local reference, or null when
    // it does not exist (the pending exception is cleared).
    static jclass findClass(JNIEnv* env, std::string_view className);

    // Calls a static method; arguments are converted from text as the signature
    // says. Returns false, with any exception cleared, when the class or method is
    // missing or a signature type is not supported. Releases every local reference.
    static bool callStatic(std::string_view className, std::string_view method,
                           std::string_view signature, const std::vector<std::string>& args);

    // UTF-8 copy of a Java string; empty for null.
    static std::string toString(JNIEnv* env, jstring text);
};

}  // namespace engine
