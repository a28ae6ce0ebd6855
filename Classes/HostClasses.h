// Names of the host application's classes and of the calls the game makes into
// them, shared by the bridge and by the desktop stand-ins for the host.
#pragma once

namespace host {

inline constexpr const char* kAndroidJNI = "com/spotdiff/game/AndroidJNI";
inline constexpr const char* kAppActivity = "com/spotdiff/game/AppActivity";
inline constexpr const char* kInterstitialActivity = "com/spotdiff/game/InterstitialActivity";
inline constexpr const char* kAnalyticsHelper = "com/spotdiff/game/AnalyticsHelper";
inline constexpr const char* kAsyncExtractor = "com/spotdiff/game/AsyncExtractor";

inline constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
inline constexpr const char* kVoidToVoid = "()V";
inline constexpr const char* kGetInstance = "()Lcom/spotdiff/game/AppActivity;";

}  // namespace host
