// The share capture drawn by the host's renderer: with a GL ES 2 renderer handed to the
// director, the pause popup's share draws the play scene into a GL ES target (a framebuffer
// object), not the software one, and saves what a software capture of the same frame saves,
// within a mean of one level.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/gles/GlesRenderTarget.h"
#include "engine/render/gles/GlesRenderer.h"
#include "host/desktop/HeadlessRunner.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/render/gles/HeadlessEgl.h"
#include "tests/engine/render/gles/ImageDifference.h"

using namespace spotdiff;

namespace {

// Counts the targets it hands out and what kind they are.
class CountingGles : public engine::GlesRenderer {
  public:
    std::unique_ptr<Target> newTarget(int width, int height) override {
        std::unique_ptr<Target> target = GlesRenderer::newTarget(width, height);
        ++made;
        if (dynamic_cast<engine::GlesRenderTarget*>(target.get())) ++onGpu;
        return target;
    }
    int made = 0;
    int onGpu = 0;
};

// Level 4 paused, then the popup's share button; the picture the share saved.
std::optional<engine::Image> share(engine::Renderer* renderer) {
    engine::test::TempDir writable;
    Options options;
    options.headless = true;
    options.resources = SPOTDIFF_SOURCE_DIR "/Resources";
    options.writable = writable.path();
    options.language = "en";
    options.level = 4;
    options.seed = 11;
    Session session(options, false);
    engine::Director::getInstance()->setRenderer(renderer);
    if (!session.launch()) return std::nullopt;
    ScriptParseResult script =
        parseScript("wait 2.3\ntap 950 725\nwait 0.4\ntap 346 380\nwait 0.2\n");
    HeadlessRunner runner(session);
    const int status = runner.run(script.commands);
    session.shutdown();
    if (status != 0) return std::nullopt;
    return engine::Image::loadPng(writable.path() + "/Image_Save.png");
}

TEST(GlesShareTest, TheShareCaptureDrawsThroughTheGlesTarget) {
    glestest::HeadlessEgl egl(1024, 768);
    if (!egl.ok()) GTEST_SKIP() << "GL ES renderer not tested: " << egl.why();
    CountingGles gles;
    ASSERT_TRUE(gles.ready());

    const std::optional<engine::Image> software = share(nullptr);
    const std::optional<engine::Image> gpu = share(&gles);
    ASSERT_TRUE(software && gpu);
    EXPECT_EQ(gles.made, 1);
    EXPECT_EQ(gles.onGpu, 1);
    ASSERT_EQ(gpu->width(), software->width());
    ASSERT_EQ(gpu->height(), software->height());
    const glestest::ImageDifference d = glestest::difference(*software, *gpu);
    EXPECT_LE(d.mean, 1.0);
}

}  // namespace
