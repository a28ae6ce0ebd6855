/*
 * Carries messages both ways between the game and its host application. Outgoing requests pass
 * through callHost; incoming ones update the key-value store, the file search path or the running
 * scene. For view scaling, ScaleMyView sets ScalePixels, applyViewScale animates the running scene
 * to it and stores "Scale_Ratio", and applyStoredScale gives that ratio to scenes shown later.
 * Stored values are flushed right after they are set.
 */
#include "Classes/demoClass.h"

#include <charconv>
#include <climits>
#include <string_view>

#include "Classes/GlobalVariables.h"
#include "Classes/HostClasses.h"
#include "engine/action/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/jni/HostBridge.h"

#ifndef SPOTDIFF_ARCHIVE_KEY
#error "SPOTDIFF_ARCHIVE_KEY must come from the build (CMake cache variable of the same name)"
#endif

namespace {

bool callHost(const char* cls, const char* method, const char* signature,
              const std::vector<std::string>& args = {}) {
    // The result is handed back, but the callers below ignore it: a request to the host may go
    // unanswered.
    return engine::HostBridge::callStatic(cls, method, signature, args);
}

// Promotion hooks have nothing behind them on a phone; on the desktop a line
// shows that the screen asked.
void promotionHook(std::string_view what) {
    if (!engine::HostBridge::hasJavaVM())
        engine::Log::write(std::string("Promotion (desktop): ") + std::string(what));
}

// The engine has no dialog of its own on the desktop; the host's message box is a
// log line there.
void messageBox(const char* text, const char* title) {
    engine::Log::write(std::string("MessageBox ") + title + ": " + text);
}

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// A plain non-negative decimal int ("89"); nothing else is a view scale.
bool parseViewScale(const std::string& text, int& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first < '0' || *first > '9') return false;  // no sign, no blank
    // from_chars reports an error above INT_MAX, and the end test refuses trailing text. For
    // "89px" value is already 89 when false is returned, so callers must go by the result alone.
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

}  // namespace

void demoClass::My_LanguageCodeIs(int languageId) {
    // The host must hear the language actually chosen, not a fixed "13".
    callHost(host::kAppActivity, "call_multilang", host::kStringToVoid,
             {std::to_string(languageId)});
}

void demoClass::Open_Share_Sheet() {
    callHost(host::kAndroidJNI, "SaveImageAndroidJNI", host::kStringToVoid, {"Image_Save.png"});
}

void demoClass::ShowFullScreenAd() {
    callHost(host::kInterstitialActivity, "showInterstitialAd", host::kVoidToVoid);
}

void demoClass::getInstance() {
    callHost(host::kAppActivity, "getInstance", host::kGetInstance);
}

void demoClass::Small_Ad_Succesfully_Loaded(bool loaded) {
    store().setBool("isSmallAdLoaded", loaded);
    store().flush();
}

void demoClass::QelPromotion_ShowMoreButton() {
    promotionHook("show more button");
}

void demoClass::QelPromotion_HideMoreButton() {
    promotionHook("hide more button");
}

void demoClass::QelPromotion_ShowHomeScreenPopup(bool show) {
    promotionHook(show ? "show home screen popup" : "hide home screen popup");
}

void demoClass::ScaleMyView(const std::string& pixels) {
    int n = 0;
    if (!parseViewScale(pixels, n)) {
        // Parsed as 0 this would shrink the view to 1% of its height.
        engine::Log::write("ScaleMyView: ignored \"" + pixels +
                           "\" (expected a decimal integer from 0 to 2147483647)");
        return;
    }
    // "89" gives 90 here, which applyViewScale turns into a factor of 0.9. The 1 is added after
    // the conversion to float, so the largest int cannot overflow.
    ScalePixels = static_cast<float>(n) + 1.0f;
    // ScalePixels is already set at this point, so the value is kept even when no scene is
    // running; in that case only the host is called.
    if (runningScene())
        applyViewScale();
    else
        callHost(host::kAndroidJNI, "taskbarRemoveCallback", host::kVoidToVoid);
    engine::Log::format("%d View Scale", n);
}

void demoClass::getMountFilePath(const std::string& path) {
    const std::string mounted = path + "/QEL";
    // From here on a name may resolve to a different file. QelMultiLanguageString compares
    // resolved paths and so reads its texts afresh.
    engine::FileUtils::getInstance().setSearchPaths({mounted});
    engine::Log::format("getMountFilePath  1: %s", mounted.c_str());
    store().setBool("isObbLoaded", true);
    store().flush();
    engine::Log::format("getMountFilePath : %s", mounted.c_str());
}

std::string demoClass::getKeyValue() {
    return SPOTDIFF_ARCHIVE_KEY;
}

void demoClass::saveShareCallback() {
    engine::Log::write("Sharing Done");
}

// A report from the host, not a question, despite its name: it stores true under this key, and
// AdColonyVideoShown stores false again.
void demoClass::isAdColonyAdAvailable() {
    messageBox("AdColony ad Available", "AdColony ad Available");
    store().setBool("isAdColonyAdAvailable", true);
    store().flush();
}

void demoClass::AdColonyVideoShown() {
    messageBox("AdColony Video Compelte", "AdColony Video Compelte");
    store().setBool("isAdColonyAdAvailable", false);
    store().flush();
}

void demoClass::chartBoostClosed() {
    engine::Log::write("Chartboost Ad Is Closed From democlass");
}

void demoClass::chartBoostFailed() {
    engine::Log::write("Chartboost Ad Is Failed From democlass");
    // A failed ad is replaced by a request for the host's interstitial; the callbacks for closed
    // ads only log.
    ShowFullScreenAd();
}

void demoClass::interstialAdClosed() {
    engine::Log::write("Admob Interstial Ad Closed From democlass");
}

void demoClass::applyViewScale() {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    // The launch always stores true; shrinking toward the bottom edge has no use yet.
    if (!store().getBool("Ad_Gravity_Bottom")) return;
    // Anchored at the middle of the top edge, the scene keeps its top in place while its height
    // shrinks.
    scene->setAnchorPoint({0.5f, 1.0f});
    const float target = ScalePixels / 100.0f;
    engine::Log::format("Scale : %f", target);
    // A scene already at the target is left alone, so a repeated host message does not replay the
    // animation.
    if (scene->getScaleY() == target) return;
    // The animation starts from full height whatever the scale was: going from 0.9 to 0.8, the
    // scene first jumps to 1.0 and then shrinks for half a second.
    scene->setScaleY(1.0f);
    scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, target));
    // Stored at once rather than when the action ends, so a scene opened during that half second
    // already takes the final scale.
    store().setFloat("Scale_Ratio", target);
    store().flush();
}

void demoClass::onSceneReplaced(engine::Scene* outgoing, engine::Scene* incoming) {
    if (outgoing) {
        // Actions stop before the scale is reset; a ScaleTo still running from applyViewScale
        // would otherwise change it again.
        outgoing->stopAllActions();
        outgoing->setScaleY(1.0f);
    }
    applyStoredScale(incoming);
}

void demoClass::applyStoredScale(engine::Scene* scene) {
    if (!scene) return;
    const float ratio = store().getFloat("Scale_Ratio");
    // Never written (the launch writes 1.0 first): a scale of 0 would hide the scene.
    if (ratio <= 0.0f) return;
    // After a RoundFadeTransition the incoming scene already has the ratio, so the scene-switch
    // hook's second call changes nothing. The scale is set directly, without an action.
    if (scene->getScaleY() != ratio) {
        scene->setScaleY(1.0f);
        scene->setScaleY(ratio);
    }
}
