// Every screen of the game drawn frame after frame as a host draws it (SoftwareRenderer::
// drawFrame, which paints only what changed) must give, on every frame, the bytes of the
// same frame drawn whole: the title and its sparkles, the language popup, the round fade
// to level selection, a level being played, its pause, completed and failed popups.
#include <algorithm>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/Main_Screen.h"
#include "PlayTestSupport.h"
#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

using engine::Vec2;

class ScreenFramesTest : public gametest::PlayTest {
  protected:
    // Runs `seconds` of frames, drawing each both ways; counts the frames that differ.
    void play(double seconds, const char* where) {
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) {
            runFrames(1);
            const engine::DrawList list = engine::Director::getInstance()->buildDrawList();
            steady_.drawFrame(list, {0, 0, 0, 255});
            whole_.clear({0, 0, 0, 255});
            whole_.draw(list);
            ++frames_;
            repainted_ += steady_.stats().repainted;
            bool same =
                std::equal(steady_.pixels(), steady_.pixels() + 1024 * 768, whole_.pixels());
            // Now and then against a renderer with no history (no pre-filtered copies).
            if (frames_ % 40 == 0) {
                engine::SoftwareRenderer fresh(1024, 768);
                fresh.clear({0, 0, 0, 255});
                fresh.draw(list);
                same = same &&
                       std::equal(fresh.pixels(), fresh.pixels() + 1024 * 768, whole_.pixels());
            }
            if (!same && differing_++ == 0) {
                first_ = std::string(where) + ", frame " + std::to_string(i);
            }
        }
    }
    void tapAndPlay(Vec2 at, double seconds, const char* where) {
        tap(at);
        play(seconds, where);
    }

    engine::SoftwareRenderer steady_{1024, 768}, whole_{1024, 768};
    int frames_ = 0, differing_ = 0;
    int64_t repainted_ = 0;
    std::string first_;
};

TEST_F(ScreenFramesTest, EveryFrameOfEveryScreenHasTheWholeRedrawsBytes) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    play(2.0, "title");
    tapAndPlay(Main_Screen::kLanguageButtonPos, 1.0, "language popup");
    tapAndPlay({900, 681}, 0.5, "language popup closing");
    tapAndPlay(Main_Screen::kPlayButtonPos, 4.5, "round fade to level selection");
    tapAndPlay({341, 490}, 3.0, "level 1");
    tapAndPlay(gametest::kNowhere, 0.5, "a wrong tap");
    PlayArea* level = PlayArea::running();
    ASSERT_NE(level, nullptr);
    level->OpenPause();
    play(1.0, "pause popup");
    level->SkipLevel();
    play(3.0, "completed popup");

    whichLevel = 2;
    engine::Director::getInstance()->replaceScene(PlayArea::scene());
    runSeconds(103);  // the clock runs out, undrawn: the next frame differs from the last
    play(1.5, "failed popup");

    EXPECT_EQ(differing_, 0) << "first at " << first_;
    // Most frames change little: far less than every pixel of every frame was painted.
    EXPECT_LT(repainted_, int64_t(frames_) * 1024 * 768 / 2);
}

}  // namespace
