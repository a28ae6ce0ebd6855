// The embedding calls as a GL view makes them, with the game and its pack, in a context
// without a window: what they refuse, and a whole life (launch, frames, pause, stop) twice in
// one process, each drawing what the software renderer draws.
#include "engine/embed/Embedding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <limits>
#include <string>
#include <thread>

#include "Classes/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/render/gles/HeadlessEgl.h"
#include "tests/engine/render/gles/ImageDifference.h"

namespace {

constexpr const char* kPack = SPOTDIFF_SOURCE_DIR "/Resources";

// The class of the running screen's layer ("Main_Screen"), "" without one.
std::string screen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return "";
    const char* name = scene->getChildren().front()->gameClassName();
    return name ? name : "";
}

TEST(EmbeddingTest, RefusesToStartWithoutBothFoldersOrTwice) {
    AppDelegate app;
    engine::Embedding embedding(app);
    engine::test::TempDir writable;
    EXPECT_FALSE(embedding.start("", writable.path()));
    EXPECT_FALSE(embedding.start(kPack, ""));
    EXPECT_FALSE(embedding.started());
    embedding.surfaceCreated();  // before start: nothing to launch
    EXPECT_FALSE(embedding.launched());
    ASSERT_TRUE(embedding.start(kPack, writable.path()));
    EXPECT_FALSE(embedding.start(kPack, writable.path()));
    embedding.stop();
    EXPECT_FALSE(embedding.started());
}

TEST(EmbeddingTest, ALifeTwiceInOneProcessDrawsAsTheSoftwareRenderer) {
    glestest::HeadlessEgl egl(640, 480);
    if (!egl.ok()) GTEST_SKIP() << "GL ES renderer not tested: " << egl.why();
    AppDelegate app;
    engine::Embedding embedding(app);
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        engine::test::TempDir writable;
        ASSERT_TRUE(embedding.start(kPack, writable.path()));
        embedding.surfaceCreated();
        embedding.surfaceChanged(640, 480);
        ASSERT_TRUE(embedding.launched());
        for (int i = 0; i < 120; ++i) embedding.frame(1.0 / 60.0);
        EXPECT_EQ(screen(), "Main_Screen");

        engine::SoftwareRenderer software(640, 480);
        software.clear({0, 0, 0, 255});
        software.draw(engine::Director::getInstance()->buildDrawList());
        const glestest::ImageDifference d =
            glestest::difference(software.readImage(), embedding.renderer()->readImage());
        EXPECT_LE(d.mean, 1.0);

        embedding.pause();
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        EXPECT_TRUE(std::filesystem::exists(writable.file("UserDefault.xml")));
        embedding.resume();
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        embedding.stop();
        EXPECT_EQ(embedding.renderer(), nullptr);
    }
}

// An activity made again brings a new view, whose render thread and context are new: the
// running game goes on there (debug builds stop at once on an engine call from a thread that
// is not the engine's).
TEST(EmbeddingTest, ANewViewsRenderThreadTakesTheRunningGameOver) {
    AppDelegate app;
    engine::Embedding embedding(app);
    engine::test::TempDir writable;
    std::string skipped;
    std::string firstScreen, secondScreen;
    double firstTime = 0, secondTime = 0;
    // The old view's thread lives on until the new one is done (as a GL view's thread may), so
    // the new thread cannot be given the old one's id.
    std::promise<void> oldViewDone, newViewDone;
    std::thread first([&] {
        {
            glestest::HeadlessEgl egl(64, 48);
            if (egl.ok()) {
                ASSERT_TRUE(embedding.start(kPack, writable.path()));
                embedding.surfaceCreated();
                embedding.surfaceChanged(64, 48);
                for (int i = 0; i < 30; ++i) embedding.frame(1.0 / 60.0);
                embedding.pause();
                firstScreen = screen();
                firstTime = engine::Director::getInstance()->getTotalTime();
            } else {
                skipped = egl.why();
            }
        }
        oldViewDone.set_value();
        newViewDone.get_future().wait();
    });
    oldViewDone.get_future().wait();
    if (!skipped.empty()) {
        newViewDone.set_value();
        first.join();
        GTEST_SKIP() << "GL ES renderer not tested: " << skipped;
    }
    std::thread second([&] {
        glestest::HeadlessEgl egl(64, 48);
        ASSERT_TRUE(egl.ok());
        embedding.surfaceCreated();
        embedding.surfaceChanged(64, 48);
        embedding.resume();
        for (int i = 0; i < 30; ++i) embedding.frame(1.0 / 60.0);
        secondScreen = screen();
        secondTime = engine::Director::getInstance()->getTotalTime();
        embedding.stop();
    });
    second.join();
    newViewDone.set_value();
    first.join();
    EXPECT_EQ(firstScreen, "Main_Screen");
    EXPECT_EQ(secondScreen, "Main_Screen");
    EXPECT_NEAR(secondTime - firstTime, 30 / 60.0, 1e-9);
}

// A host's frame times pass as they are, except what would fast-forward or rewind the game.
TEST(EmbeddingTest, AStallCountsOneFrameAndNoTimeGoesBack) {
    glestest::HeadlessEgl egl(64, 48);
    if (!egl.ok()) GTEST_SKIP() << "GL ES renderer not tested: " << egl.why();
    AppDelegate app;
    engine::Embedding embedding(app);
    engine::test::TempDir writable;
    ASSERT_TRUE(embedding.start(kPack, writable.path()));
    embedding.surfaceCreated();
    const struct {
        double dt, counted;
    } cases[] = {
        {1.0 / 60.0, 1.0 / 60.0},
        {0.1, 0.1},
        {0.25, 1.0 / 60.0},  // a stall, or the first frame after a long pause
        {30.0, 1.0 / 60.0},
        {-0.5, 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        const double before = engine::Director::getInstance()->getTotalTime();
        embedding.frame(c.dt);
        EXPECT_NEAR(engine::Director::getInstance()->getTotalTime() - before, c.counted, 1e-9);
    }
    embedding.stop();
}

}  // namespace
