/*
 * Turns a class name, a method name, a JNI signature and text arguments into a static Java call.
 * onLoad must run first: it stores the VM and a class loader in shared state that the other calls
 * read. callStatic parses the signature, gets the thread's environment from env, resolves the
 * class through findClass, converts each text to a jvalue and picks the JNI function that fits the
 * result type. Failed lookups and conversions clear their Java exception and come back as null or
 * false.
 */
#if __has_include(<jni.h>)  // built without a JDK, the desktop handlers are all there is

#include "engine/jni/JniHelper.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "engine/base/NumberText.h"

namespace engine {
namespace {

// vm is atomic so that javaVM can read it without the mutex; loader and loadClass are read and
// written as a pair under it.
struct JniState {
    std::mutex mutex;
    std::atomic<JavaVM*> vm{nullptr};
    jobject loader = nullptr;       // global reference
    jmethodID loadClass = nullptr;  // ClassLoader.loadClass(String)
};

JniState& state() {
    static JniState* s = new JniState;  // outlives every thread that may still call in
    return *s;
}

// Returns whether an exception was pending, so it serves both as the failure test and as the
// cleanup that makes further JNI calls legal. In a condition it has to come before the null test,
// or a null result would short-circuit past the clearing.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Detaches, at thread exit, a thread that env() attached; threads the VM
// started (or attached itself) are left alone.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

// Returns a local reference, valid only until onLoad pops its frame, or null when all three
// sources fail. Each source is tried only if the one before gave no loader.
jobject findLoader(JNIEnv* env, const char* anchorClass) {
    // Every call is checked at once: the VM allows nothing but cleanup while an
    // exception is pending.
    jobject loader = nullptr;
    if (anchorClass) {
        jclass anchor = env->FindClass(anchorClass);
        if (clearException(env)) anchor = nullptr;
        if (anchor) {
            jclass classClass = env->FindClass("java/lang/Class");
            jmethodID getLoader =
                env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
            if (!clearException(env) && getLoader) {
                loader = env->CallObjectMethod(anchor, getLoader);
                if (clearException(env)) loader = nullptr;
            }
        }
    }
    if (!loader) {
        jclass threadClass = env->FindClass("java/lang/Thread");
        jmethodID current =
            env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
        jmethodID context =
            env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
        if (!clearException(env) && current && context) {
            jobject thread = env->CallStaticObjectMethod(threadClass, current);
            if (!clearException(env) && thread) {
                loader = env->CallObjectMethod(thread, context);
                if (clearException(env)) loader = nullptr;
            }
        }
    }
    if (!loader) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader",
                                                  "()Ljava/lang/ClassLoader;");
        if (!clearException(env) && system) {
            loader = env->CallStaticObjectMethod(loaderClass, system);
            if (clearException(env)) loader = nullptr;
        }
    }
    return loader;
}

// One parameter or result type of a JNI signature: its first character, with
// objects and arrays reduced to 'L' and '['.
bool parseSignature(std::string_view signature, std::vector<char>& params, char& result) {
    if (signature.empty() || signature[0] != '(') return false;
    std::size_t i = 1;
    auto readType = [&](char& type) {
        if (i >= signature.size()) return false;
        type = signature[i];
        // An array of any depth becomes a single '[', but its element type is still read so that i
        // moves past it: "[[I" gives '[' and advances three characters.
        while (signature[i] == '[') {
            if (++i >= signature.size()) return false;
            type = '[';
        }
        if (signature[i] == 'L') {
            // An object type runs to its ';'. Outside an array, java/lang/String becomes 'T', the
            // one object type toJValue can build from text.
            std::size_t end = signature.find(';', i);
            if (end == std::string_view::npos) return false;
            if (type != '[')
                type = signature.substr(i, end - i + 1) == "Ljava/lang/String;" ? 'T' : 'L';
            i = end + 1;
        } else {
            ++i;
        }
        return true;
    };
    // For "(Ljava/lang/String;I)V" this loop stores 'T' and 'I' and stops at ')', leaving 'V' for
    // the result. Unknown letters pass here and are turned down by toJValue.
    while (i < signature.size() && signature[i] != ')') {
        char type = 0;
        if (!readType(type)) return false;
        params.push_back(type);
    }
    if (i >= signature.size()) return false;
    ++i;  // ')'
    if (!readType(result)) return false;
    // A returned string needs no special handling, as results are dropped, so it joins the other
    // objects.
    if (result == 'T') result = 'L';
    return i == signature.size();
}

// Numbers in host call arguments are read the same under any process locale (the VM sets
// it from the environment); text that is not a number passes 0.
long long integerOrZero(const std::string& text) {
    long long n = 0;
    return parseInteger(text, n) ? n : 0;
}

double realOrZero(const std::string& text) {
    double d = 0;
    return parseReal(text, d) ? d : 0.0;
}

// As strtof would: past a float's range is infinite (a plain cast would be undefined).
jfloat floatOf(double d) {
    // 1e39 becomes infinity; an infinite or NaN input skips this branch and goes through the cast
    // unchanged.
    if (std::fabs(d) > std::numeric_limits<float>::max() && std::isfinite(d))
        return d > 0 ? std::numeric_limits<float>::infinity()
                     : -std::numeric_limits<float>::infinity();
    return static_cast<jfloat>(d);
}

bool isTrue(const std::string& text) {
    return text == "true" || text == "1";
}

// Fills the union member that type selects. On false, callStatic makes no call. A string becomes a
// local reference that the caller's frame releases.
bool toJValue(JNIEnv* env, char type, const std::string& text, jvalue& value) {
    switch (type) {
        case 'T':
            value.l = env->NewStringUTF(text.c_str());
            return value.l != nullptr;
        case 'Z':
            value.z = isTrue(text) ? JNI_TRUE : JNI_FALSE;
            return true;
        case 'I':
            value.i = static_cast<jint>(integerOrZero(text));
            return true;
        case 'J':
            value.j = static_cast<jlong>(integerOrZero(text));
            return true;
        case 'S':
            value.s = static_cast<jshort>(integerOrZero(text));
            return true;
        case 'B':
            value.b = static_cast<jbyte>(integerOrZero(text));
            return true;
        case 'C':
            value.c = text.empty() ? 0 : static_cast<jchar>(text[0]);
            return true;
        case 'F':
            value.f = floatOf(realOrZero(text));
            return true;
        case 'D':
            value.d = realOrZero(text);
            return true;
        default:
            return false;  // objects other than strings cannot be made from text
    }
}

// JNI has one call function per result type, and the one used must match the method's signature.
// The default covers 'L' and '['.
void callWithResult(JNIEnv* env, jclass cls, jmethodID id, char result, const jvalue* args) {
    switch (result) {
        case 'V':
            env->CallStaticVoidMethodA(cls, id, args);
            break;
        case 'Z':
            env->CallStaticBooleanMethodA(cls, id, args);
            break;
        case 'I':
            env->CallStaticIntMethodA(cls, id, args);
            break;
        case 'J':
            env->CallStaticLongMethodA(cls, id, args);
            break;
        case 'S':
            env->CallStaticShortMethodA(cls, id, args);
            break;
        case 'B':
            env->CallStaticByteMethodA(cls, id, args);
            break;
        case 'C':
            env->CallStaticCharMethodA(cls, id, args);
            break;
        case 'F':
            env->CallStaticFloatMethodA(cls, id, args);
            break;
        case 'D':
            env->CallStaticDoubleMethodA(cls, id, args);
            break;
        default:
            env->CallStaticObjectMethodA(cls, id, args);
            break;  // dropped with the frame
    }
}

}  // namespace

void JniHelper::onLoad(JavaVM* vm, const char* anchorClass) {
    JniState& s = state();
    JNIEnv* env = nullptr;
    // A null VM, or a thread without a JNI 1.6 environment, leaves the state as it was.
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    std::lock_guard lock(s.mutex);
    if (env->PushLocalFrame(16) != 0) {
        clearException(env);
        return;
    }
    jobject loader = findLoader(env, anchorClass);
    if (loader) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        jmethodID loadClass = nullptr;
        if (!clearException(env) && loaderClass)
            loadClass =
                env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        if (clearException(env)) loadClass = nullptr;
        if (loadClass) {
            if (s.loader) env->DeleteGlobalRef(s.loader);
            s.loader = env->NewGlobalRef(loader);
            s.loadClass = loadClass;
        }
    }
    env->PopLocalFrame(nullptr);
    // The VM is stored even when no loader was found; findClass then uses plain FindClass.
    s.vm.store(vm);
}

void JniHelper::onUnload() {
    JniState& s = state();
    std::lock_guard lock(s.mutex);
    JavaVM* vm = s.vm.exchange(nullptr);
    JNIEnv* env = nullptr;
    if (vm && s.loader && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(s.loader);
    s.loader = nullptr;
    s.loadClass = nullptr;
}

JavaVM* JniHelper::javaVM() {
    return state().vm.load();
}

JNIEnv* JniHelper::env() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // GetEnv succeeds on threads the VM started and on those attached earlier, so a thread is not
    // attached twice. Only JNI_EDETACHED leads to an attach; another failure, such as an
    // unsupported version, gives null.
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Set only after a successful attach, so the destructor detaches just the threads attached
    // here.
    attachedThread.vm = vm;
    return env;
}

jclass JniHelper::findClass(JNIEnv* env, std::string_view className) {
    if (!env) return nullptr;
    std::string name(className);
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        JniState& s = state();
        std::lock_guard lock(s.mutex);
        // A local reference taken under the lock keeps the loader usable after the unlock, even if
        // onUnload deletes the global one meanwhile. The lock is not held while loadClass runs,
        // since that can execute Java code.
        if (s.loader) loader = env->NewLocalRef(s.loader);
        loadClass = s.loadClass;
    }
    jclass found = nullptr;
    if (loader && loadClass) {
        // ClassLoader.loadClass expects dots where JNI uses slashes:
        // "com/spotdiff/game/AndroidJNI" is asked for as "com.spotdiff.game.AndroidJNI".
        std::string dotted = name;
        for (char& c : dotted)
            if (c == '/') c = '.';
        jstring text = env->NewStringUTF(dotted.c_str());
        if (text) {
            found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, text));
            env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(loader);
    } else {
        // On a natively attached thread FindClass searches the system loader, which may not see
        // the host classes; hence the captured loader is preferred.
        found = env->FindClass(name.c_str());
    }
    if (clearException(env)) {
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

bool JniHelper::callStatic(std::string_view className, std::string_view method,
                           std::string_view signature, const std::vector<std::string>& args) {
    std::vector<char> params;
    char result = 0;
    if (!parseSignature(signature, params, result) || params.size() != args.size()) return false;
    JNIEnv* env = JniHelper::env();
    if (!env) return false;
    // A local frame releases every reference this call makes, whatever path it leaves by.
    if (env->PushLocalFrame(static_cast<jint>(args.size() + 8)) != 0) {
        clearException(env);
        return false;
    }
    bool called = false;
    if (jclass cls = findClass(env, className)) {
        std::string name(method), sig(signature);
        jmethodID id = env->GetStaticMethodID(cls, name.c_str(), sig.c_str());
        if (clearException(env)) id = nullptr;
        std::vector<jvalue> values(args.size());
        bool converted = true;
        // Stops at the first text that cannot be converted. Either that or a missing method skips
        // the call and leaves called false.
        for (std::size_t i = 0; i < args.size() && converted; ++i)
            converted = toJValue(env, params[i], args[i], values[i]);
        if (id && converted) {
            callWithResult(env, cls, id, result, values.data());
            // An exception thrown by the host method is its own business; it must
            // not stay pending in our thread.
            clearException(env);
            // Stays true when the Java method threw: the result says that the method was called,
            // not that it succeeded.
            called = true;
        }
    }
    // Catches what a failed string conversion left pending, which the clear after the call does
    // not reach.
    clearException(env);
    env->PopLocalFrame(nullptr);
    return called;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

}  // namespace engine

#endif
