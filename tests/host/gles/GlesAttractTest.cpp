// The attract run (scripts/attract.script) played headless, with every screen it
// takes drawn twice from the same draw list: by the software renderer and by the
// GL ES 2 renderer in a context without a window. Each pair must agree within a
// mean of one level. The pairs are left side by side (software left) in
// <build>/gles-attract/ to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/gles/GlesRenderer.h"
#include "host/desktop/HeadlessRunner.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/render/gles/HeadlessEgl.h"
#include "tests/engine/render/gles/ImageDifference.h"

using namespace spotdiff;

namespace {

TEST(GlesAttractTest, EveryScreenMatchesTheSoftwareRenderer) {
    glestest::HeadlessEgl egl(1024, 768);
    if (!egl.ok()) GTEST_SKIP() << "GL ES renderer not tested: " << egl.why();
    engine::GlesRenderer gles;
    ASSERT_TRUE(gles.ready());

    ScriptParseResult script;
    ASSERT_EQ(loadScript(SPOTDIFF_SOURCE_DIR "/scripts/attract.script", script), 0);
    std::vector<ScriptCommand> commands;
    for (const ScriptCommand& c : script.commands)
        if (c.op != ScriptOp::Dump) commands.push_back(c);  // the pictures are what counts here

    const std::filesystem::path out = std::filesystem::path(SPOTDIFF_BINARY_DIR) / "gles-attract";
    std::filesystem::create_directories(out);
    engine::test::TempDir writable;
    Options options;
    options.headless = true;
    options.resources = SPOTDIFF_SOURCE_DIR "/Resources";
    options.writable = writable.path();
    options.language = "en";
    Session session(options, false);
    ASSERT_TRUE(session.launch());

    int screens = 0, largest = 0;
    double worstMean = 0;
    HeadlessRunner runner(session);
    runner.setCapture([&](const std::string& path) {
        const engine::DrawList list = engine::Director::getInstance()->buildDrawList();
        engine::SoftwareRenderer software(1024, 768);
        software.clear({0, 0, 0, 255});
        software.draw(list);
        gles.setOutputSize(1024, 768);
        gles.clear({0, 0, 0, 255});
        gles.draw(list);
        const engine::Image a = software.readImage(), b = gles.readImage();
        const std::string name = std::filesystem::path(path).filename().string();
        // Software on the left, GL ES on the right.
        engine::Image pair(2048, 768);
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                pair.setPixel(x, y, a.pixel(x, y));
                pair.setPixel(1024 + x, y, b.pixel(x, y));
            }
        }
        EXPECT_TRUE(pair.savePng((out / name).string(), false)) << (out / name);
        const glestest::ImageDifference d = glestest::difference(a, b);
        std::printf("%-16s %4zu quads in %3zu draw calls: mean %.3f, largest %d\n", name.c_str(),
                    list.size(), gles.stats().batches, d.mean, d.largest);
        EXPECT_LE(d.mean, 1.0) << name;
        ++screens;
        largest = std::max(largest, d.largest);
        worstMean = std::max(worstMean, d.mean);
        return true;
    });
    EXPECT_EQ(runner.run(commands), 0);
    session.shutdown();
    EXPECT_EQ(screens, 6);
    std::printf(
        "GL ES (%s) against software over %d screens: largest mean %.3f, largest "
        "channel difference %d\n",
        glestest::HeadlessEgl::rendererName().c_str(), screens, worstMean, largest);
}

}  // namespace
