#include "Classes/GoogleAnalytics.h"

#include "Classes/DesktopHost.h"
#include "tests/game/GameTestSupport.h"

namespace {

using gametest::GameTest;
using GoogleAnalyticsTest = GameTest;

constexpr const char* kClass = "com/spotdiff/game/AnalyticsHelper";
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
    DesktopHost::install();
    engine::HostBridge::setDesktopHandler(kClass, "sendScreen", kSignature, nullptr);
    GoogleAnalytics::sendScreen("Vantorra_LevelCompleted");
    EXPECT_TRUE(hasLogLine("GoogleAnalyticsJni: Failed to find static method of sendScreen"));
    // Put the stand-in back for the tests that follow. DesktopHost::install registers it once
    // a process and the bridge cannot hand a handler back, so this is the same logging one.
    engine::HostBridge::setDesktopHandler(kClass, "sendScreen", kSignature,
                                          [](const std::vector<std::string>& args) {
                                              std::string line = "Host (desktop): analytics screen";
                                              if (!args.empty()) line += ": " + args.front();
                                              engine::Log::write(line);
                                          });
    engine::Log::clear();
    GoogleAnalytics::sendScreen("Vantorra_LevelCompleted");
    EXPECT_TRUE(hasLogLine(kStandInLine));
}

}  // namespace
