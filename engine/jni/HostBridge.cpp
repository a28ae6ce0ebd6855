/*
 * Records each call made through callStatic, then passes it to Java when a VM is present, or else
 * to a desktop handler looked up by class, method and signature. Handlers, records and the frame
 * counter share one state object behind one mutex. Code supplied by the host, meaning the counter
 * and the handlers, is copied out under the lock and run after it is released, so it may call back
 * into the bridge.
 */
#include "engine/jni/HostBridge.h"

#include <deque>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/base/Current.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#if SPOTDIFF_JAVA
#include "engine/jni/JniHelper.h"
#endif

namespace engine {
namespace {

constexpr std::size_t kMaxRecordedCalls = 20000;

using HandlerKey = std::tuple<std::string, std::string, std::string>;

// The mutex guards the three fields below it and is not recursive, so nothing that may re-enter
// the bridge can run while it is held.
struct BridgeState {
    std::mutex mutex;
    std::map<HandlerKey, DesktopHostHandler> handlers;
    std::deque<HostCallRecord> calls;  // oldest first
    std::function<std::uint64_t()> frameCounter;
};

BridgeState& state() {
    static BridgeState* s = new BridgeState;  // host calls may come during exit
    return *s;
}

HandlerKey keyOf(std::string_view cls, std::string_view method, std::string_view signature) {
    return {std::string(cls), std::string(method), std::string(signature)};
}

}  // namespace

bool HostBridge::callStatic(std::string_view className, std::string_view method,
                            std::string_view signature, const std::vector<std::string>& args) {
    BridgeState& s = state();
    DesktopHostHandler handler;
    std::function<std::uint64_t()> counter;
    {
        // Working on a copy lets another thread replace the counter through setFrameCounter while
        // this call still uses the old one.
        std::lock_guard lock(s.mutex);
        counter = s.frameCounter;
    }
    // The counter runs outside the lock: it may be any code the host installed.
    Director* director = Current<Director>::get();  // none between engines
    // An installed counter wins over the director; with neither, the frame is 0.
    HostCallRecord record{counter    ? counter()
                          : director ? director->getTotalFrames()
                                     : 0,
                          std::string(className), std::string(method), std::string(signature),
                          args};
    {
        std::lock_guard lock(s.mutex);
        // Recorded before any target is looked up, so a call that returns false is listed as well.
        s.calls.push_back(std::move(record));
        // A run that loops for hours must not grow without bound; the oldest go first.
        if (s.calls.size() > kMaxRecordedCalls) s.calls.pop_front();
        if (!hasJavaVM()) {
            auto it = s.handlers.find(keyOf(className, method, signature));
            // The copy stays callable even if the handler removes or replaces itself while it
            // runs.
            if (it != s.handlers.end()) handler = it->second;
        }
    }
    // With a VM present, a failed Java call does not fall back to a desktop handler.
    if (hasJavaVM()) return callJavaStatic(className, method, signature, args);
    if (!handler) return false;
    handler(args);
    return true;
}

bool HostBridge::callJavaStatic(std::string_view className, std::string_view method,
                                std::string_view signature, const std::vector<std::string>& args) {
#if SPOTDIFF_JAVA
    return JniHelper::callStatic(className, method, signature, args);
#else
    return false;
#endif
}

void HostBridge::setDesktopHandler(std::string_view className, std::string_view method,
                                   std::string_view signature, DesktopHostHandler handler) {
    BridgeState& s = state();
    std::lock_guard lock(s.mutex);
    // Empty handlers are erased, not stored, so hasDesktopHandler answers true only for one that
    // can be called.
    if (handler)
        s.handlers[keyOf(className, method, signature)] = std::move(handler);
    else
        s.handlers.erase(keyOf(className, method, signature));
}

void HostBridge::setLoggingHandler(std::string_view className, std::string_view method,
                                   std::string_view signature, std::string what) {
    setDesktopHandler(className, method, signature,
                      [what = std::move(what)](const std::vector<std::string>& args) {
                          // With what "ad" and the arguments "13" and "true", the line is "ad:
                          // 13"; later arguments are left out.
                          std::string line = what;
                          if (!args.empty()) line += ": " + args.front();
                          Log::write(line);
                      });
}

bool HostBridge::hasDesktopHandler(std::string_view className, std::string_view method,
                                   std::string_view signature) {
    BridgeState& s = state();
    std::lock_guard lock(s.mutex);
    return s.handlers.count(keyOf(className, method, signature)) != 0;
}

// Without SPOTDIFF_JAVA this is a constant false, which sends callStatic to the desktop handlers.
bool HostBridge::hasJavaVM() {
#if SPOTDIFF_JAVA
    return JniHelper::javaVM() != nullptr;
#else
    return false;
#endif
}

std::vector<HostCallRecord> HostBridge::recordedCalls() {
    BridgeState& s = state();
    std::lock_guard lock(s.mutex);
    // A copy taken under the lock, so the caller can walk it while other threads add calls.
    return {s.calls.begin(), s.calls.end()};
}

void HostBridge::clearRecordedCalls() {
    BridgeState& s = state();
    std::lock_guard lock(s.mutex);
    s.calls.clear();
}

void HostBridge::setFrameCounter(std::function<std::uint64_t()> counter) {
    BridgeState& s = state();
    std::lock_guard lock(s.mutex);
    // An empty counter brings back the director's frame count.
    s.frameCounter = std::move(counter);
}

}  // namespace engine
