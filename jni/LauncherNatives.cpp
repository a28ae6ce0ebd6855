// The desktop JVM launcher's native (Launcher.runHeadless): the headless runner
// inside a VM. Only the desktop build has it; a phone's library exports the host
// bridge's natives alone.
#include <string>
#include <vector>

#include "engine/jni/JniHelper.h"  // also JNI's own types and JNIEXPORT
#include "jni/HeadlessRunner.h"
#include "jni/NativeEntry.h"

using engine::JniHelper;

extern "C" {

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
    argv.reserve(texts.size() + 2);
    if (texts.empty()) texts.emplace_back("spotdiff-jvm");
    // The runner makes its own application object, exactly as "spotdiff --headless" does.
    loadedDelegate().reset();
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    return runHeadlessMain(static_cast<int>(texts.size()), argv.data());
}

}  // extern "C"
