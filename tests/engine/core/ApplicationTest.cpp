/*
 * Checks that the application instance is registered for just as long as the object lives, and
 * that the device language code is reduced to two lower-case letters or left as it was.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

// The smallest concrete application: it fills in the launch and background callbacks so that the
// class can be created.
class TestApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, SingletonAndDeviceLanguageCode) {
    engine::Log::setEchoToStderr(false);
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
        struct Case {
            const char* given;
            const char* kept;
        };
        // Bad input keeps the previous code; locales are cut to their language.
        for (Case c : {Case{"fr", "fr"}, Case{"pt_BR", "pt"}, Case{"DE-de", "de"}, Case{"", "de"},
                       Case{"x", "de"}, Case{"eng", "de"}, Case{"1a", "de"}, Case{"en", "en"}}) {
            // The code carries over from row to row, so their order matters: "DE-de" sets "de",
            // and the next four rows are refused and must still show it.
            engine::Application::setDeviceLanguageCode(c.given);
            EXPECT_EQ(app.getCurrentLanguageCode(), c.kept) << c.given;
        }
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
