#include "engine/render/gles/GlesRenderer.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/gles/GlesRenderTarget.h"
#include "tests/engine/render/GoldenImage.h"
#include "tests/engine/render/GoldenScenes.h"
#include "tests/engine/render/gles/HeadlessEgl.h"
#include "tests/engine/render/gles/ImageDifference.h"

using namespace engine;
using namespace renderscenes;

namespace {

// Has to stay the background the golden images were drawn on, otherwise every uncovered pixel
// would count as a difference.
constexpr Color4B kBackground{40, 40, 48, 255};

// Every test draws 1:1 into a 128 x 96 framebuffer of a context without a window; where no
// EGL display can be had (no Mesa, no GPU driver), the tests are skipped and say why.
class GlesRendererTest : public ::testing::Test {
  protected:
    // GTEST_SKIP returns from here before a renderer exists. TearDown still runs then, and
    // resetting the empty pointer does nothing.
    void SetUp() override {
        egl_ = std::make_unique<glestest::HeadlessEgl>(128, 96);
        if (!egl_->ok()) GTEST_SKIP() << "GL ES renderer not tested: " << egl_->why();
        renderer_ = std::make_unique<GlesRenderer>(Rect(0, 0, 128, 96));
        ASSERT_TRUE(renderer_->ready());
        renderer_->setOutputSize(128, 96);
    }
    void TearDown() override {
        renderer_.reset();  // while its context is current
        egl_.reset();
    }
    Image render(const DrawList& list) {
        renderer_->clear(kBackground);
        renderer_->draw(list);
        return renderer_->readImage();
    }
    static Image software(const DrawList& list) {
        SoftwareRenderer renderer(128, 96, Rect(0, 0, 128, 96));
        renderer.clear(kBackground);
        renderer.draw(list);
        return renderer.readImage();
    }

    std::unique_ptr<glestest::HeadlessEgl> egl_;
    std::unique_ptr<GlesRenderer> renderer_;
};

// Within a mean of one level of the software renderer's goldens (GL filters and rounds its
// own way, and does not smooth the edges of turned quads).
TEST_F(GlesRendererTest, GoldenScenesMatchTheSoftwareRenderer) {
    int largest = 0;
    for (const GoldenScene& scene : goldenScenes()) {
        SCOPED_TRACE(scene.golden);
        const Image actual = render(scene.list);
        auto expected = Image::loadPng(golden::goldenPath(scene.golden));
        ASSERT_TRUE(expected);
        const glestest::ImageDifference d = glestest::difference(actual, *expected);
        std::printf("%-22s mean %.3f largest %d\n", scene.golden, d.mean, d.largest);
        EXPECT_LE(d.mean, 1.0);
        if (d.mean > 1.0)
            std::printf("%s\n",
                        golden::keepActual(actual, std::string("gles_") + scene.golden).c_str());
        largest = std::max(largest, d.largest);
    }
    std::printf("GL ES renderer (%s): largest channel difference %d\n",
                glestest::HeadlessEgl::rendererName().c_str(), largest);
}

TEST_F(GlesRendererTest, ConsecutiveQuadsOfOneTextureAndBlendShareADrawCall) {
    // Two calls give two separate textures, even though the pictures look alike, so going from a
    // to b has to start a new batch.
    TexturePtr a = testPicture(), b = testPicture();
    DrawQuad glow = place(b, {60, 40});
    glow.blend = BlendMode::Additive;
    DrawQuad invisible = place(a, {0, 0}, 1, 0, {0, 0}, 0);
    const struct {
        const char* what;
        DrawList list;
        // The second case has 4 quads in 3 batches: a alone, b with normal blending, then b twice
        // with additive blending. Skipped quads count in neither quads nor batches.
        std::size_t quads, skipped, batches;
    } cases[] = {
        {"one texture", {place(a, {0, 0}), place(a, {20, 20}), place(a, {40, 40})}, 3, 0, 1},
        {"texture, other, blend", {place(a, {0, 0}), place(b, {20, 20}), glow, glow}, 4, 0, 3},
        {"solids share the white texel",
         {solid(Rect(0, 0, 5, 5), {255, 0, 0, 255}), solid(Rect(9, 9, 5, 5), {0, 255, 0, 128})},
         2,
         0,
         1},
        {"nothing to show", {invisible, place(a, {0, 0}, 0)}, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        render(c.list);
        EXPECT_EQ(renderer_->stats().quads, c.quads);
        EXPECT_EQ(renderer_->stats().skipped, c.skipped);
        EXPECT_EQ(renderer_->stats().batches, c.batches);
    }
}

TEST_F(GlesRendererTest, TexturesUploadOnceAndGoAfterTheEngineDropsThem) {
    TexturePtr kept = testPicture();
    TexturePtr dropped = testPicture();
    render({place(kept, {0, 0}), place(dropped, {40, 0}), place(kept, {80, 0})});
    EXPECT_EQ(renderer_->cachedTextureCount(), 2u);
    dropped.reset();
    render({place(kept, {0, 0})});
    EXPECT_EQ(renderer_->cachedTextureCount(), 1u);

    // Larger than GL takes: one log line, no retry, the quad left out.
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    std::vector<uint32_t> hugeTexels(std::size_t(side) + 1);
    hugeTexels[1] = 0xFFFFFFFFu;  // not one colour, which would need no upload
    auto huge = std::make_shared<const Texture>(side + 1, 1, hugeTexels, "huge picture");
    const std::size_t lines = Log::count();
    render({place(huge, {0, 0})});
    render({place(huge, {0, 0})});
    EXPECT_EQ(Log::count() - lines, 1u);
    EXPECT_EQ(renderer_->stats().skipped, 1u);
}

// The window keeps one copy of each picture: once GL holds it, a picture file's pixels go (and
// come back if anyone reads them), and a picture of one colour, such as a popup's dimmer, is not
// uploaded at all but drawn as a solid quad (it shares the solids' draw call) that looks the same.
TEST_F(GlesRendererTest, OnePictureCopyAfterUploadAndOneColourDrawsSolid) {
    const TexturePtr source = testPicture();
    const std::vector<uint32_t> texels = source->pixels();
    auto fromFile = std::make_shared<const Texture>(source->width(), source->height(), texels,
                                                    "file.png", [texels] { return texels; });
    const Image first = render({place(fromFile, {10, 10})});
    EXPECT_FALSE(fromFile->holdsPixels());
    EXPECT_EQ(glestest::difference(render({place(fromFile, {10, 10})}), first).largest, 0);
    EXPECT_EQ(fromFile->pixels(), texels);

    const uint32_t dim = 0x80201008u;  // premultiplied: half-transparent dark blue-grey
    auto dimmer =
        std::make_shared<const Texture>(64, 36, std::vector<uint32_t>(64 * 36, dim), "dimmer.png",
                                        [] { return std::vector<uint32_t>(64 * 36, 0x80201008u); });
    DrawQuad tinted = place(dimmer, {20, 30}, 1.5f);
    tinted.color = {200, 255, 100, 230};
    const DrawList list = {solid(Rect(0, 0, 8, 8), {255, 0, 0, 255}), place(dimmer, {4, 4}),
                           tinted};
    const Image gl = render(list);
    EXPECT_EQ(renderer_->stats().batches, 1u);
    EXPECT_FALSE(dimmer->holdsPixels());
    EXPECT_LE(glestest::difference(gl, software(list)).largest, 2);
}

TEST_F(GlesRendererTest, SourceRectDoesNotBleedFromTheRestOfTheTexture) {
    Image atlas(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            atlas.setPixel(x, y, x < 4 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255));
    // Four texels magnified 5 times cover x 3.3 to 23.3, which takes in the pixel centres 3.5 to
    // 22.5, 20 columns. The same holds for the rows, from 2.7 to 22.7.
    DrawQuad q = place(atlas.toTexture(), {3.3f, 2.7f}, 5, 0);
    q.source = Rect(4, 0, 4, 4);
    q.size = Size(4, 4);
    const Image image = render({q});
    int painted = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 128; ++x) {
            const Color4B p = image.pixel(x, y);
            // Exact equality is meant here: filtering across the atlas seam would mix red into the
            // green, and a softened edge would match neither colour.
            ASSERT_TRUE(p == kBackground || p == Color4B(0, 255, 0, 255)) << x << "," << y;
            painted += p.g == 255;
        }
    }
    EXPECT_EQ(painted, 20 * 20);
}

// The share capture's road: a target of its own, drawn and read back, then the screen's
// framebuffer and mapping as they were.
TEST_F(GlesRendererTest, RenderTargetMatchesTheSoftwareOneAndGivesTheScreenBack) {
    // The binding is asked for instead of assumed to be 0, so the check holds whatever framebuffer
    // the context draws into.
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    // The size differs from the 128 x 96 screen on both sides, so a mapping left over from the
    // target would show in the viewport checks below.
    GlesRenderTarget target(*renderer_, 96, 64);
    ASSERT_TRUE(target.ok());
    RenderTarget reference(96, 64);
    target.beginWithClear({0, 0, 0, 0});
    reference.beginWithClear({0, 0, 0, 0});
    target.draw(transformsScene());
    reference.draw(transformsScene());
    target.end();
    reference.end();
    // Both targets start fully transparent, so alpha is compared along with colour, which the
    // opaque background of the golden scenes cannot show.
    const glestest::ImageDifference d = glestest::difference(target.toImage(), reference.toImage());
    EXPECT_LE(d.mean, 1.0) << "largest " << d.largest;

    GLint after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, screen);
    EXPECT_EQ(renderer_->viewport().width, 128);
    EXPECT_EQ(renderer_->viewport().view.size.height, 96);
}

}  // namespace
