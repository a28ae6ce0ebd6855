#include "host/web/WebHost.h"

#include <emscripten.h>  // EM_JS: the share sheet lives in the page

#include <string>
#include <vector>

#include "Classes/HostClasses.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/jni/HostBridge.h"

// Shares the picture through the Web Share API where the browser offers file sharing (phones
// mostly), otherwise hands it over as a download. The bytes are copied out of the in-memory
// file system first: the game may overwrite the file with its next picture.
// clang-format off
EM_JS(void, spotdiff_share_picture, (const char* path, const char* name), {
    const file = UTF8ToString(path);
    const title = UTF8ToString(name);
    let bytes;
    try {
        bytes = FS.readFile(file);
    } catch (e) {
        console.warn("spotdiff: no picture to share at " + file);
        return;
    }
    const blob = new Blob([bytes], {type: "image/png"});
    const picture = new File([blob], title, {type: "image/png"});
    if (navigator.canShare && navigator.canShare({files: [picture]})) {
        navigator.share({files: [picture], title: "Spot the Difference"}).catch(() => {});
        return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = title;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});
// clang-format on

namespace spotdiff {

void WebHost::install() {
    engine::HostBridge::setDesktopHandler(
        host::kAndroidJNI, "SaveImageAndroidJNI", host::kStringToVoid,
        [](const std::vector<std::string>& args) {
            const std::string name = args.empty() ? std::string() : args.front();
            const std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
            engine::Log::write("Share sheet (web): " + path);
            spotdiff_share_picture(path.c_str(), name.c_str());
        });
    engine::HostBridge::setLoggingHandler(host::kAndroidJNI, "taskbarRemoveCallback",
                                          host::kVoidToVoid, "Host (web): taskbar remove callback");
    engine::HostBridge::setLoggingHandler(host::kAppActivity, "call_multilang", host::kStringToVoid,
                                          "Host (web): language");
    engine::HostBridge::setLoggingHandler(host::kAppActivity, "getInstance", host::kGetInstance,
                                          "Host (web): activity instance");
    engine::HostBridge::setLoggingHandler(host::kInterstitialActivity, "showInterstitialAd",
                                          host::kVoidToVoid, "Host (web): full-screen ad");
    engine::HostBridge::setLoggingHandler(host::kAnalyticsHelper, "sendScreen", host::kStringToVoid,
                                          "Host (web): analytics screen");
}

}  // namespace spotdiff
