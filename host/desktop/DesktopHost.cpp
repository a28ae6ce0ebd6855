/*
 * Answers the calls the game makes into its Android host when it runs on a desktop. Saving a
 * picture gets a handler of its own, which puts the picture's path on standard output and in the
 * log; the other calls get a fixed log text. Each registration names a Java class, a method and a
 * signature.
 */
#include "host/desktop/DesktopHost.h"

#include <cstdio>
#include <string>

#include "Classes/HostClasses.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/jni/HostBridge.h"

namespace spotdiff {

void DesktopHost::install() {
    // There is no share sheet on the desktop: say where the picture is instead.
    engine::HostBridge::setDesktopHandler(
        host::kAndroidJNI, "SaveImageAndroidJNI", host::kStringToVoid,
        [](const std::vector<std::string>& args) {
            // With no argument the line shows the writable folder alone. The lambda captures
            // nothing, so it can run long after install() has returned.
            std::string path = engine::FileUtils::getInstance().getWritablePath() +
                               (args.empty() ? std::string() : args.front());
            std::string line = "Share sheet (desktop): " + path;
            std::printf("%s\n", line.c_str());
            // Flushed at once, so a program reading through a pipe sees the line while the game
            // still runs.
            std::fflush(stdout);
            engine::Log::write(line);
        });
    engine::HostBridge::setLoggingHandler(host::kAndroidJNI, "taskbarRemoveCallback",
                                          host::kVoidToVoid,
                                          "Host (desktop): taskbar remove callback");
    engine::HostBridge::setLoggingHandler(host::kAppActivity, "call_multilang", host::kStringToVoid,
                                          "Host (desktop): language");
    engine::HostBridge::setLoggingHandler(host::kAppActivity, "getInstance", host::kGetInstance,
                                          "Host (desktop): activity instance");
    engine::HostBridge::setLoggingHandler(host::kInterstitialActivity, "showInterstitialAd",
                                          host::kVoidToVoid, "Host (desktop): full-screen ad");
    engine::HostBridge::setLoggingHandler(host::kAnalyticsHelper, "sendScreen", host::kStringToVoid,
                                          "Host (desktop): analytics screen");
}

}  // namespace spotdiff
