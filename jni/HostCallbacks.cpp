#include "jni/HostCallbacks.h"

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
    // After the engine's teardown the call is dropped (one log line), never run on what is gone.
    engine::Engine::post([effect = callback->effect, arg = std::string(argument)] { effect(arg); },
                         callback->name);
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
