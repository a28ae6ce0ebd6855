/*
 * Checks how quads are cut to an upright rectangle, first by calling clipQuad on single quads,
 * then through a ClipNode in a running scene. clipQuad changes the quad it is given, so the table
 * test reads the result back from that quad: where it lies in the world and which texels it shows.
 * The scene test builds the draw list of one tree before and after the rectangle is set, so that
 * the clip alone accounts for the difference.
 */
#include "engine/scene/ClipNode.h"

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "tests/engine/core/EngineTestFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class ClipNodeTest : public EngineTest {};

// A 100 x 50 quad of a 200 x 100 texture (every texel shown at half size), placed by `t`.
DrawQuad quadAt(const AffineTransform& t, bool flipY = false) {
    DrawQuad q;
    q.texture = std::make_shared<Texture>(200, 100, std::vector<uint32_t>(200 * 100, 0xffffffffu));
    // Two texels to a point both ways, so every point cut from the quad must take two texels from
    // the source.
    q.source = Rect(0, 0, 200, 100);
    q.size = Size(100, 50);
    q.transform = t;
    q.flipY = flipY;
    return q;
}

// The mirrored case traced: local x lands at 120 - x, so the quad covers 20 to 120. Cutting at 100
// removes local 0 to 20, the first 40 texels, and leaves the source at 40 with a width of 160.
TEST_F(ClipNodeTest, QuadsAreCutToTheRectangleTexelsWithThem) {
    const Rect clip(0, 0, 100, 100);
    struct Case {
        const char* what;
        AffineTransform transform;
        bool flipY;
        bool kept;
        Rect world;   // where what is left lies
        Rect source;  // and the texels it shows
    } cases[] = {
        {"inside",
         AffineTransform::translation(0, 10),
         false,
         true,
         {0, 10, 100, 50},
         {0, 0, 200, 100}},
        {"over the right edge",
         AffineTransform::translation(50, 10),
         false,
         true,
         {50, 10, 50, 50},
         {0, 0, 100, 100}},
        // Its top 20 points are cut: the texels' top rows (y down) go.
        {"over the top edge",
         AffineTransform::translation(0, 70),
         false,
         true,
         {0, 70, 100, 30},
         {0, 40, 200, 60}},
        {"over the top edge, flipped",
         AffineTransform::translation(0, 70),
         true,
         true,
         {0, 70, 100, 30},
         {0, 0, 200, 60}},
        // Zoomed twice about the origin and moved: 200 x 100 in the world, a quarter left.
        {"zoomed",
         AffineTransform::translation(-100, 50) * AffineTransform::scale(2, 2),
         false,
         true,
         {0, 50, 100, 50},
         {100, 50, 100, 50}},
        {"mirrored",
         AffineTransform::translation(120, 0) * AffineTransform::scale(-1, 1),
         false,
         true,
         {20, 0, 80, 50},
         {40, 0, 160, 100}},
        {"outside", AffineTransform::translation(150, 10), false, false, {}, {}},
        {"only touching", AffineTransform::translation(100, 10), false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawQuad q = quadAt(c.transform, c.flipY);
        ASSERT_EQ(ClipNode::clipQuad(q, clip), c.kept);
        // A rejected quad is not looked at further; only the false result is pinned.
        if (!c.kept) continue;
        // Comparing the world rectangle leaves clipQuad free to record a cut in the size, the
        // transform or both.
        const Rect world = q.transform.applyToRect(Rect(0, 0, q.size.width, q.size.height));
        EXPECT_NEAR(world.minX(), c.world.minX(), 1e-3);
        EXPECT_NEAR(world.minY(), c.world.minY(), 1e-3);
        EXPECT_NEAR(world.size.width, c.world.size.width, 1e-3);
        EXPECT_NEAR(world.size.height, c.world.size.height, 1e-3);
        EXPECT_NEAR(q.source.minX(), c.source.minX(), 1e-3);
        EXPECT_NEAR(q.source.minY(), c.source.minY(), 1e-3);
        EXPECT_NEAR(q.source.size.width, c.source.size.width, 1e-3);
        EXPECT_NEAR(q.source.size.height, c.source.size.height, 1e-3);
    }
    // A turned quad stays whole while it touches the rectangle.
    const AffineTransform turned{0.7071f, 0.7071f, -0.7071f, 0.7071f, 90, 10};
    // Its corners span about x 55 to 161 and y 10 to 116, so it sticks out of the clip, yet its
    // size must stay as it was.
    DrawQuad t = quadAt(turned);
    EXPECT_TRUE(ClipNode::clipQuad(t, clip));
    EXPECT_EQ(t.size, Size(100, 50));
    // The same turn moved right: its leftmost corner is near x 365, far beyond the clip's edge at
    // 100.
    DrawQuad away = quadAt(AffineTransform{0.7071f, 0.7071f, -0.7071f, 0.7071f, 400, 10});
    EXPECT_FALSE(ClipNode::clipQuad(away, clip));
}

TEST_F(ClipNodeTest, OnlyTheSubtreeIsCutAndNoRectangleCutsNothing) {
    Scene* scene = runScene();
    struct Solid : Node {
        void draw(DrawList& out, const AffineTransform& world) override {
            DrawQuad q;
            q.size = Size(100, 100);
            q.transform = world;
            out.push_back(q);
        }
    };
    ClipNode* clip = ClipNode::create();
    auto* inner = createNode<Solid>();
    // The square covers 50 to 150 both ways, so a clip of 100 x 120 leaves 50 x 70 of it.
    inner->setPosition(50, 50);
    clip->addChild(inner);
    auto* beside = createNode<Solid>();
    beside->setPosition(50, 50);
    scene->addChild(clip);
    scene->addChild(beside);
    DrawList whole = director()->buildDrawList();
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].size, Size(100, 100));
    clip->setClipRect(Rect(0, 0, 100, 120));
    DrawList cut = director()->buildDrawList();
    // The clip node was added before the sibling, so its square comes first in the list.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].size, Size(50, 70));
    EXPECT_EQ(cut[1].size, Size(100, 100)) << "a sibling is not cut";
}

}  // namespace
