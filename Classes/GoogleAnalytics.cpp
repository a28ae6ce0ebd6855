/*
 * Passes a screen name to the host's static sendScreen over the bridge; when that call fails, the
 * failure is logged and the report is dropped without a retry.
 */
#include "Classes/GoogleAnalytics.h"

#include "Classes/HostClasses.h"
#include "engine/base/Log.h"
#include "engine/jni/HostBridge.h"

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    engine::Log::write("called", kTag);
    if (!engine::HostBridge::callStatic(host::kAnalyticsHelper, "sendScreen", host::kStringToVoid,
                                        {screenName}))
        engine::Log::write("Failed to find static method of sendScreen", kTag);
}
