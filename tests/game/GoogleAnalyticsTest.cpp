/*
 * Follows a screen name from GoogleAnalytics::sendScreen across the host bridge to the desktop
 * handler, checking both the recorded call and the log lines. The second test takes the handler
 * away to reach the failure line, then installs it again and sends once more.
 */
#include "Classes/GoogleAnalytics.h"

#include "host/desktop/DesktopHost.h"
#include "tests/game/GameTestSupport.h"

namespace {

using gametest::GameTest;
using GoogleAnalyticsTest = GameTest;

constexpr const char* kClass = "com/spotdiff/game/AnalyticsHelper";
// In JNI notation, one java.lang.String parameter and a void return.
constexpr const char* kSignature = "(Ljava/lang/String;)V";
// What the desktop stand-in logs for a screen.
constexpr const char* kStandInLine = "Host (desktop): analytics screen: Vantorra_LevelCompleted";

TEST_F(GoogleAnalyticsTest, SendScreenReachesTheAnalyticsClass) {
    GoogleAnalytics::sendScreen("Vantorra_LevelCompleted");
    auto calls = engine::HostBridge::recordedCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, kClass);
    EXPECT_EQ(calls[0].method, "sendScreen");
    EXPECT_EQ(calls[0].signature, kSignature);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"Vantorra_LevelCompleted"});
    EXPECT_TRUE(hasLogLine("GoogleAnalyticsJni: called"));
    EXPECT_TRUE(hasLogLine(kStandInLine));
    EXPECT_FALSE(hasLogLine("GoogleAnalyticsJni: Failed to find static method of sendScreen"));
}

TEST_F(GoogleAnalyticsTest, MissingHostMethodIsLogged) {
    // With a null handler, the lookup for this class, method and signature fails.
    engine::HostBridge::setDesktopHandler(kClass, "sendScreen", kSignature, nullptr);
    GoogleAnalytics::sendScreen("Vantorra_LevelCompleted");
    EXPECT_TRUE(hasLogLine("GoogleAnalyticsJni: Failed to find static method of sendScreen"));
    // The desktop host puts its stand-in back.
    spotdiff::DesktopHost::install();
    engine::Log::clear();
    GoogleAnalytics::sendScreen("Vantorra_LevelCompleted");
    EXPECT_TRUE(hasLogLine(kStandInLine));
}

}  // namespace
