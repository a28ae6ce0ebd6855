#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/SoftwareRenderer.h"

using namespace engine;

namespace {

constexpr int kW = 128, kH = 96;
const Color4B kBackground{40, 40, 48, 255};

// Opaque quarters, a transparent hole and a half-transparent ramp, so every road shows.
TexturePtr picture(uint8_t shade = 0) {
    Image image(24, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            Color4B c{uint8_t(x * 10 + shade), uint8_t(y * 15), uint8_t(200 - x * 5), 255};
            if (x >= 8 && x < 14 && y >= 5 && y < 10) c.a = 0;
            if (x >= 20) c.a = uint8_t(255 - y * 15);
            image.setPixel(x, y, c);
        }
    }
    return image.toTexture("frame damage picture");
}

TexturePtr flat() {
    Image image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, {10, 200, 90, 255});
    return image.toTexture("flat");
}

DrawQuad quad(TexturePtr texture, float x, float y, float scale = 1, float degrees = 0) {
    DrawQuad q;
    q.size = texture ? Size(float(texture->width()), float(texture->height())) : Size(30, 12);
    q.source = Rect(0, 0, q.size.width, q.size.height);
    q.texture = std::move(texture);
    const float r = degrees * 3.14159265f / 180.0f;
    q.transform = AffineTransform::translation(x, y) *
                  AffineTransform{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0} *
                  AffineTransform::scale(scale, scale) *
                  AffineTransform::translation(-q.size.width / 2, -q.size.height / 2);
    q.color = {255, 255, 255, 255};
    return q;
}

// One quad for each road: copied, run by run, filtered straight (half a pixel off, scaled),
// filtered turned, a one-colour fill, straight and turned solids, additive tinted light.
DrawList scene() {
    const TexturePtr t = picture();
    DrawQuad glow = quad(t, 90, 30, 0.8f, 25);
    glow.blend = BlendMode::Additive;
    glow.color = {255, 180, 60, 200};
    DrawQuad panel = quad(nullptr, 64, 48);
    panel.color = {200, 30, 30, 160};
    DrawQuad slab = quad(nullptr, 30, 70, 1, 35);
    slab.color = {30, 60, 230, 255};
    return {quad(t, 20, 20),
            quad(t, 52.5f, 20.5f),
            quad(t, 100.3f, 70, 1.37f),
            quad(t, 64, 60, 1, 40),
            quad(flat(), 20, 45, 2),
            panel,
            slab,
            glow,
            quad(t, 110.25f, 12, 0.6f)};
}

// A frame drawn with drawFrame() after the ones before, and the same frame drawn whole by a
// renderer that never drew before (so it has no pre-filtered copies either).
struct Pair {
    SoftwareRenderer damaged{kW, kH, Rect(0, 0, kW, kH)};

    // Draws the frame both ways; true when the bytes agree.
    bool frame(const DrawList& list, Color4B background = kBackground) {
        damaged.drawFrame(list, background);
        SoftwareRenderer whole(kW, kH, Rect(0, 0, kW, kH));
        whole.clear(background);
        whole.draw(list);
        return std::equal(damaged.pixels(), damaged.pixels() + kW * kH, whole.pixels());
    }
    int64_t repainted() const { return damaged.stats().repainted; }
};

}  // namespace

// Frame after frame, each changing the last one: the damage-tracked frame must hold the
// whole redraw's bytes, paint nothing when nothing changed and less than the target when
// a little did.
TEST(FrameDamage, FramesGiveTheBytesOfWholeRedraws) {
    Pair pair;
    DrawList list = scene();
    ASSERT_TRUE(pair.frame(list));
    EXPECT_EQ(pair.repainted(), kW * kH);  // the first frame is whole

    using Change = std::function<void(DrawList&)>;
    const struct {
        const char* what;
        Change change;
    } steps[] = {
        {"nothing", [](DrawList&) {}},
        {"moved half a pixel", [](DrawList& l) { l[0].transform.tx += 0.5f; }},
        {"scaled", [](DrawList& l) { l[2].transform.a *= 1.1f; }},
        {"turned further", [](DrawList& l) { l[3] = quad(l[3].texture, 64, 60, 1, 47); }},
        {"turned solid moved", [](DrawList& l) { l[6].transform.tx += 3.3f; }},
        {"tinted",
         [](DrawList& l) {
             l[1].color = {255, 120, 120, 255};
         }},
        {"fading", [](DrawList& l) { l[7].color.a = 90; }},
        {"gone transparent", [](DrawList& l) { l[5].color.a = 0; }},
        {"solid back", [](DrawList& l) { l[5].color.a = 255; }},
        {"removed from the middle", [](DrawList& l) { l.erase(l.begin() + 4); }},
        {"inserted", [](DrawList& l) { l.insert(l.begin() + 2, quad(picture(), 30, 30, 1.3f)); }},
        {"same picture, new texture", [](DrawList& l) { l[0].texture = picture(); }},
        {"other texels of the same size", [](DrawList& l) { l[0].texture = picture(90); }},
        {"source moved", [](DrawList& l) { l[1].source.origin.x = 4; }},
        {"flipped", [](DrawList& l) { l[1].flipY = true; }},
        {"blend", [](DrawList& l) { l[7].blend = BlendMode::Normal; }},
        {"two far corners",
         [](DrawList& l) {
             l.push_back(quad(nullptr, 5, 5));
             l.push_back(quad(nullptr, 122, 90));
         }},
        {"half off the target", [](DrawList& l) { l.back().transform.tx += 20; }},
        {"last quad dropped", [](DrawList& l) { l.pop_back(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(list);
        ASSERT_TRUE(pair.frame(list));
        if (std::string(step.what) == "nothing") {
            EXPECT_EQ(pair.repainted(), 0);
        } else {
            EXPECT_GT(pair.repainted(), 0);
            EXPECT_LT(pair.repainted(), kW * kH / 2);
        }
    }

    // A small mark moved over each quad in turn: the quad is painted again in part only,
    // and must give the bytes it gives whole.
    DrawQuad mark = quad(nullptr, 0, 0);
    mark.size = Size(5, 3);
    mark.color = {250, 250, 250, 255};
    list.push_back(mark);
    const DrawList quads = scene();
    for (const DrawQuad& q : quads) {
        for (float dx : {-7.3f, 0.0f, 6.6f}) {
            list.back().transform =
                AffineTransform::translation(q.transform.tx + dx, q.transform.ty + 0.4f * dx);
            ASSERT_TRUE(pair.frame(list)) << "mark at " << q.transform.tx + dx;
        }
    }
    list.pop_back();

    // A dimmer fading in over everything, step by step, then a new background.
    DrawQuad dimmer = quad(nullptr, 64, 48);
    dimmer.size = Size(kW, kH);
    dimmer.transform = AffineTransform::identity();
    list.push_back(dimmer);
    for (int a = 0; a <= 255; a += 17) {
        list.back().color = {0, 0, 0, uint8_t(a)};
        ASSERT_TRUE(pair.frame(list)) << "dimmer at " << a;
    }
    ASSERT_TRUE(pair.frame(list, {0, 0, 0, 0}));
    EXPECT_EQ(pair.repainted(), kW * kH);
}

// Quads that hold still are drawn from pre-filtered copies from their second frame on: the
// bytes must stay those of the first frame, for every filtered road, tint and blend.
TEST(FrameDamage, StillQuadsDrawnAgainKeepTheirBytes) {
    const DrawList list = scene();
    SoftwareRenderer renderer(kW, kH, Rect(0, 0, kW, kH));
    renderer.clear(kBackground);
    renderer.draw(list);
    const std::vector<uint32_t> first(renderer.pixels(), renderer.pixels() + kW * kH);
    for (int frame = 2; frame <= 4; ++frame) {
        renderer.clear(kBackground);
        renderer.draw(list);
        ASSERT_TRUE(std::equal(first.begin(), first.end(), renderer.pixels())) << frame;
    }
}

TEST(FrameDamage, PaintingOutsideFramesMakesTheNextFrameWhole) {
    const DrawList list = scene();
    const struct {
        const char* what;
        std::function<void(SoftwareRenderer&)> paint;
    } cases[] = {
        {"clear",
         [](SoftwareRenderer& r) {
             r.clear({255, 255, 255, 255});
         }},
        {"one quad", [](SoftwareRenderer& r) { r.draw(quad(nullptr, 64, 48)); }},
        {"a list", [](SoftwareRenderer& r) { r.draw(DrawList{quad(picture(), 10, 80)}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair pair;
        ASSERT_TRUE(pair.frame(list));
        c.paint(pair.damaged);
        ASSERT_TRUE(pair.frame(list));
        EXPECT_EQ(pair.repainted(), kW * kH);
    }
}

TEST(FrameDamage, ManyScatteredChangesJoinIntoFewBoxes) {
    FrameDamage damage;
    const PixelRect target{0, 0, 1000, 1000};
    DrawList list(40, quad(nullptr, 0, 0));
    std::vector<PixelRect> boxes;
    for (int i = 0; i < 40; ++i) boxes.push_back({i * 25, i * 25, i * 25 + 4, i * 25 + 4});
    damage.update(list, boxes, 0, target);
    for (DrawQuad& q : list) q.color.r = 7;
    const std::vector<PixelRect>& damaged = damage.update(list, boxes, 0, target);
    ASSERT_LE(damaged.size(), FrameDamage::kMaxBoxes);
    for (const PixelRect& b : boxes) {
        EXPECT_TRUE(std::any_of(damaged.begin(), damaged.end(),
                                [&](const PixelRect& d) { return d.clipped(b) == b; }));
    }
    for (std::size_t i = 0; i < damaged.size(); ++i)
        for (std::size_t j = i + 1; j < damaged.size(); ++j)
            EXPECT_FALSE(damaged[i].intersects(damaged[j]));
}

#ifndef NDEBUG
// A box list that does not match the draw list would index past it; a debug build says so.
TEST(FrameDamageDeathTest, BoxesThatDoNotMatchTheListStopADebugBuild) {
    FrameDamage damage;
    const DrawList list(3, quad(nullptr, 0, 0));
    const std::vector<PixelRect> boxes(2, PixelRect{0, 0, 4, 4});
    EXPECT_DEATH(damage.update(list, boxes, 0, {0, 0, 100, 100}),
                 "FrameDamage::update takes one box per quad of the list");
}
#endif
