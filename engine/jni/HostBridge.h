// Outgoing calls from the game to its host application. When a Java VM loaded
// us, a call goes to a static Java method; without one (the SDL program, the
// headless runner, tests) it goes to a desktop handler registered under the
// same class, method and signature. Either way the call is recorded, so the
// headless runner can list what the game asked of its host.
// This header carries no JNI types: game code includes it freely.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One outgoing call as it was made.
struct HostCallRecord {
    std::uint64_t frame = 0;        // the engine frame during which the call was made
    std::string className;          // slash form, "com/spotdiff/game/AndroidJNI"
    std::string method;             // "SaveImageAndroidJNI"
    std::string signature;          // JNI form, "(Ljava/lang/String;)V"
    std::vector<std::string> args;  // every argument as text ("13", "true", "Image_Save.png")

    bool operator==(const HostCallRecord&) const = default;
};

// Receives the arguments of a call, as texts, in the order of the signature.
using DesktopHostHandler = std::function<void(const std::vector<std::string>& args)>;

class HostBridge {
  public:
    // Calls the static method `method` of host class `className` (slash form) with
    // the JNI `signature`; each argument is given as text and converted to the type
    // the signature names (String, int, long, bool as "true"/"1", float, double).
    // Returns true when the method was found and called; a missing class, method or
    // desktop handler is skipped silently and returns false. Any result is dropped.
    static bool callStatic(std::string_view className, std::string_view method,
                           std::string_view signature, const std::vector<std::string>& args = {});

    // The same call without recording it: for host plumbing (the JVM launcher's
    // own hooks) that is not part of what the game asks of its host. Java only:
    // returns false when no VM is present.
    static bool callJavaStatic(std::string_view className, std::string_view method,
                               std::string_view signature,
                               const std::vector<std::string>& args = {});

    // Registers (or replaces, or with an empty handler removes) the desktop handler
    // used when no Java VM is present.
    static void setDesktopHandler(std::string_view className, std::string_view method,
                                  std::string_view signature, DesktopHostHandler handler);
    // A handler that only logs `what`, followed by ": " and the first argument when there is
    // one: how a desktop or web host answers a call it has nothing to do for (ads, analytics).
    static void setLoggingHandler(std::string_view className, std::string_view method,
                                  std::string_view signature, std::string what);
    static bool hasDesktopHandler(std::string_view className, std::string_view method,
                                  std::string_view signature);

    // True once a Java VM has loaded the library (JniHelper::onLoad).
    static bool hasJavaVM();

    // Every call made since start (or since clearRecordedCalls), oldest first.
    // Safe from any thread.
    static std::vector<HostCallRecord> recordedCalls();
    static void clearRecordedCalls();

    // Where the frame number of a record comes from; the director's frame count by default
    // (calls are made on the engine thread, so reading it there is safe).
    static void setFrameCounter(std::function<std::uint64_t()> counter);
};

}  // namespace engine
