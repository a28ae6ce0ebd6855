#include "jni/HostCallbacks.h"

#include <atomic>
#include <functional>
#include <string>

#include "Classes/demoClass.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/jni/HostBridge.h"

namespace {

using Effect = void (*)(const std::string& argument);

struct Callback {
    std::string_view name;
    Effect effect;
};

// Effects run on the engine thread; the host's thread only queues them.
constexpr Callback kCallbacks[] = {
    {"ScaleMyView", [](const std::string& a) { demoClass::ScaleMyView(a); }},
    {"getMountFilePath", [](const std::string& a) { demoClass::getMountFilePath(a); }},
    // The key goes back to a Java caller directly; a script only learns that it was asked
    // (the key itself stays out of logs and dumps).
    {"getKeyValue", [](const std::string&) { engine::Log::write("getKeyValue: key handed out"); }},
    {"saveShareCallback", [](const std::string&) { demoClass::saveShareCallback(); }},
    {"isAdColonyAdAvailable", [](const std::string&) { demoClass::isAdColonyAdAvailable(); }},
    {"AdColonyVideoShown", [](const std::string&) { demoClass::AdColonyVideoShown(); }},
    {"chartBoostClosed", [](const std::string&) { demoClass::chartBoostClosed(); }},
    {"chartBoostFailed", [](const std::string&) { demoClass::chartBoostFailed(); }},
    {"interstialAdClosed", [](const std::string&) { demoClass::interstialAdClosed(); }},
};

// No argument a callback takes is longer than a path (PATH_MAX); anything longer is cut here,
// at the boundary, before it is copied into the queue.
constexpr std::size_t kMaxArgumentBytes = 4096;

// Cut on a character boundary, so a long UTF-8 path does not end in half a character.
std::string_view cutArgument(std::string_view name, std::string_view argument) {
    if (argument.size() <= kMaxArgumentBytes) return argument;
    std::size_t end = kMaxArgumentBytes;
    while (end > 0 && (static_cast<unsigned char>(argument[end]) & 0xC0) == 0x80) --end;
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        engine::Log::format("%.*s: a host argument of %zu bytes is cut to %zu (said once)",
                            int(name.size()), name.data(), argument.size(), end);
    return argument.substr(0, end);
}

const Callback* find(std::string_view name) {
    for (const Callback& c : kCallbacks)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

bool isNativeHostCallback(std::string_view name) {
    return find(name) != nullptr;
}

bool callNativeHostCallback(std::string_view name, std::string_view argument) {
    const Callback* callback = find(name);
    if (!callback) return false;
    std::string arg(cutArgument(name, argument));
    const std::size_t bytes = arg.size();
    // After the engine's teardown the call is dropped (one log line), never run on what is gone.
    engine::Engine::post([effect = callback->effect, arg = std::move(arg)] { effect(arg); },
                         callback->name, bytes);
    return true;
}

bool deliverHostCallback(std::string_view name, std::string_view argument) {
    if (!isNativeHostCallback(name)) return false;
    if (engine::HostBridge::hasJavaVM() &&
        engine::HostBridge::callJavaStatic("com/spotdiff/game/Launcher", "hostCall",
                                           "(Ljava/lang/String;Ljava/lang/String;)Z",
                                           {std::string(name), std::string(argument)})) {
        // Java keeps the key to itself; the log line still says it was asked, so a script
        // leaves the same trace in both runners.
        if (name == "getKeyValue") callNativeHostCallback(name, argument);
        return true;
    }
    return callNativeHostCallback(name, argument);
}
