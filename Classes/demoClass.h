// The game's side of its host application: the calls the game makes into the
// host (share sheet, full-screen ad, language, ...) and what the game does when
// the host calls back (view scaling, the mounted resource archive, ad news).
// No state of its own. The callbacks below run on the engine thread: the
// native entry points queue them there (jni/HostCallbacks.h).
#pragma once

#include <string>

namespace engine {
class Scene;
}

class demoClass {
  public:
    // --- Calls into the host. Fire-and-forget; a host without the method is skipped.

    // Tells the host the game's language id (as decimal text).
    static void My_LanguageCodeIs(int languageId);
    // Shares "Image_Save.png", which the caller has just saved in the writable folder.
    static void Open_Share_Sheet();
    static void ShowFullScreenAd();
    // Asks the host for its activity; the answer is not used.
    static void getInstance();
    // Stores whether a small ad is loaded ("isSmallAdLoaded") and flushes.
    static void Small_Ad_Succesfully_Loaded(bool loaded);
    // Promotion hooks: nothing on a phone; a log line on the desktop.
    static void QelPromotion_ShowMoreButton();
    static void QelPromotion_HideMoreButton();
    static void QelPromotion_ShowHomeScreenPopup(bool show);

    // --- Host callbacks, engine thread.

    // pixels: decimal text N >= 0; the view is scaled vertically to (N + 1) percent
    // toward its top edge. Anything else is ignored with one log line.
    static void ScaleMyView(const std::string& pixels);
    // The resource archive is mounted at path: path + "/QEL" becomes the first search folder.
    static void getMountFilePath(const std::string& path);
    // The key the host opens the resource archive with (a build setting).
    static std::string getKeyValue();
    static void saveShareCallback();
    static void isAdColonyAdAvailable();
    static void AdColonyVideoShown();
    static void chartBoostClosed();
    static void chartBoostFailed();
    static void interstialAdClosed();

    // --- View scaling.

    // Scales the running scene to the host's vertical scale (ScalePixels).
    static void applyViewScale();
    // The scene-switch hook: the outgoing scene drops its actions and its vertical
    // scale; the incoming one takes the stored "Scale_Ratio". Either may be null.
    static void onSceneReplaced(engine::Scene* outgoing, engine::Scene* incoming);
    // The incoming half of that hook: `scene` takes the stored "Scale_Ratio" (nothing when
    // none was stored). A transition calls it when it starts, so its incoming scene is shown
    // at the host's scale from its first frame rather than snapping to it at the end.
    static void applyStoredScale(engine::Scene* scene);
};
